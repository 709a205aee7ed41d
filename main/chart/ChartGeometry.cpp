/*
 * Maps days, reading slots, pressures and weights to pixel positions on the charts, and moves BGR
 * colours towards white or black.
 */
#include "chart/ChartGeometry.h"

#include <algorithm>
#include <cmath>

namespace kordavo {

int readingX(int day, ReadingSlot slot)
{
    return dayX(day) + slotOffset(slot);
}

int valueY(int value)
{
    if (value < 20)
        return 461;
    if (value > 220)
        return 40;
    // For example, 120 gives 501 - 240 = 261.
    return 501 - 2 * value;
}

int weightY(long long kg, int band)
{
    return static_cast<int>(112 - 7 * (kg - bandBase(band)));
}

BgrColor Lighten(BgrColor color, int percent)
{
    // With percent 30, a channel of 100 becomes 100 + 155 × 0.3 = 146.5, rounded to the even 146.
    // A negative percent truncates instead. The result is clamped to 0..255, and the low byte is
    // treated as red.
    auto channel = [percent](int c) {
        Real v;
        if (percent >= 0)
            v = static_cast<Real>(RoundHalfEven(c + (255 - c) * static_cast<Real>(percent) / 100));
        else
            v = std::trunc(c + c * static_cast<Real>(percent) / 100);
        return static_cast<BgrColor>(std::clamp<Real>(v, 0, 255));
    };
    const BgrColor r = channel(static_cast<int>(color & 0xFF));
    const BgrColor g = channel(static_cast<int>((color >> 8) & 0xFF));
    const BgrColor b = channel(static_cast<int>((color >> 16) & 0xFF));
    return r | (g << 8) | (b << 16);
}

} // namespace kordavo
