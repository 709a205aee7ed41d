#pragma once
#include "common/Numbers.h"
#include "data/Reading.h"

namespace kordavo {

// The fixed pixel geometry of the charts.
inline constexpr int kChartWidth = 570;
inline constexpr int kChartHeight = 464;
inline constexpr int kWeightChartWidth = 570;
// Curve from y 7 to 112, the mean text at y 122 below it.
inline constexpr int kWeightChartHeight = 136;
inline constexpr int kLegendWidth = 572;
inline constexpr int kLegendHeight = 21;
inline constexpr BgrColor kLegendBackground = 0x00FFFFAE;

// The column of a reading on both charts: day column plus the slot's offset.
int readingX(int day, ReadingSlot slot);

// A pressure or pulse value on the blood pressure chart: two pixels per
// unit from 20 (y 461) to 220 (y 61); below 20 (negatives too) at 461,
// above 220 at 40.
int valueY(int value);

// The lowest kilogram of weight band k (5k); the band spans 15 kg above it.
inline int bandBase(int band)
{
    return 5 * band;
}
// A weight in band k: 7 pixels per kilogram, 5k at y 112, 5k + 15 at y 7.
int weightY(long long kg, int band);

// The colour moved towards white by percent (or towards black for a
// negative percent); halves round to the even neighbour.
BgrColor Lighten(BgrColor color, int percent);

} // namespace kordavo
