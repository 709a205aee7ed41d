#pragma once
#include <QImage>

namespace kordavo {

// The three pictures the charts start from, drawn from the chart geometry.
// The build writes them as "Vorlage.bmp", "GewichtVorlage.bmp" and
// "Header.bmp" into the program folder; the program draws them itself when
// a file is missing.

// 570 × 464: white, grid lines at the y of every multiple of 10 mmHg
// (61 … 461), 16-pixel day columns from x 41 with their day numbers above.
QImage MakeChartTemplate();
// 570 × 136: one line per kilogram from y 7 to 112 (stronger every 5 kg),
// the same day columns, room for the mean text at y 122.
QImage MakeWeightTemplate();
// 572 × 21 light cyan strip with the words of the four curves beside the
// places of their sample lines.
QImage MakeLegendStrip();

} // namespace kordavo
