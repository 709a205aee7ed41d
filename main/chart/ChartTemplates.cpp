/*
 * Draws the three starting pictures, each on a fresh ChartCanvas with a one-pixel pen: the blood
 * pressure grid with its day columns and day numbers, the weight grid with the same columns, and
 * the legend strip with the four curve names. Every vertical and horizontal line runs one pixel
 * past its last wanted pixel, because lineTo leaves its end point undrawn. Each function returns
 * its canvas's picture.
 */
#include "chart/ChartTemplates.h"

#include "chart/ChartCanvas.h"
#include "chart/ChartGeometry.h"

namespace kordavo {
namespace {

constexpr BgrColor kFrame = 0x00808080;
constexpr BgrColor kStrongLine = 0x00B0B0B0;
constexpr BgrColor kLightLine = 0x00DDDDDD;
constexpr BgrColor kColumnLine = 0x00E6E6E6;
constexpr BgrColor kShade = 0x00F7F7F7;
constexpr BgrColor kDayNumber = 0x00404040;

// Day columns: 16 pixels wide from x 41, so day d covers x(d) … x(d) + 15
// and its four readings (offsets 0, 4, 8, 12) stand in its own column.
int columnLeft(int day)
{
    return dayX(day);
}

void line(ChartCanvas &c, BgrColor color, int x0, int y0, int x1, int y1)
{
    c.setPenColor(color);
    c.moveTo(x0, y0);
    c.lineTo(x1, y1);
}

// Every second day column lightly shaded, then the column boundaries.
void dayColumns(ChartCanvas &c, int top, int bottom)
{
    for (int day = 2; day <= 31; day += 2) {
        // Shading starts just right of a column's left boundary and stops before the next one, and
        // the boundary lines are drawn afterwards over the shading; each vertical ends at bottom +
        // 1 so bottom itself is covered.
        for (int x = columnLeft(day) + 1; x < columnLeft(day + 1); ++x)
            line(c, kShade, x, top, x, bottom + 1);
    }
    // Day 32 gives the right edge of day 31's column. The outer two boundaries take the frame
    // colour.
    for (int day = 1; day <= 32; ++day) {
        const bool edge = day == 1 || day == 32;
        line(c, edge ? kFrame : kColumnLine, columnLeft(day), top, columnLeft(day), bottom + 1);
    }
}

void fill(ChartCanvas &c, BgrColor color)
{
    // Ending each row at width rather than width - 1 puts the undrawn end pixel outside the
    // picture, so the whole row is filled.
    for (int y = 0; y < c.height(); ++y)
        line(c, color, 0, y, c.width(), y);
}

} // namespace

QImage MakeChartTemplate()
{
    ChartCanvas c;
    c.clearPicture(kChartWidth, kChartHeight);
    c.setPenWidth(1);
    // From valueY, top is 61 and bottom is 461; the grid lines begin 3 pixels left of the first
    // column.
    const int top = valueY(220);
    const int bottom = valueY(20);
    const int left = columnLeft(1);
    const int right = columnLeft(32);
    dayColumns(c, top, bottom);
    for (int v = 20; v <= 220; v += 10) {
        // The frame colour goes to 20 and 220, stronger lines to 50, 100, 150 and 200, and light
        // lines to the other tens.
        const BgrColor color = (v == 20 || v == 220) ? kFrame : v % 50 == 0 ? kStrongLine : kLightLine;
        line(c, color, left - 3, valueY(v), right + 1, valueY(v));
    }

    c.setBrushColor(0x00FFFFFF);
    c.setFontName(QStringLiteral("Verdana"));
    c.setFontSize(7);
    c.setFontBold(true);
    c.setFontColor(kDayNumber);
    const int numbersTop = 22;
    c.textOut(8, numbersTop, QStringLiteral("Tag"));
    for (int day = 1; day <= 31; ++day) {
        const QString text = QString::number(day);
        const int centre = columnLeft(day) + 8;
        // Each number is centred on its 16-pixel column: 8 pixels in, less half the text width.
        c.textOut(centre - c.textExtent(text).width() / 2, numbersTop, text);
    }
    // A frame line at y 36 underlines the day numbers.
    line(c, kFrame, left, numbersTop + 14, right + 1, numbersTop + 14);
    return c.picture();
}

QImage MakeWeightTemplate()
{
    ChartCanvas c;
    c.clearPicture(kWeightChartWidth, kWeightChartHeight);
    c.setPenWidth(1);
    const int top = 7;
    const int bottom = 112;
    const int left = columnLeft(1);
    const int right = columnLeft(32);
    dayColumns(c, top, bottom);
    for (int kg = 0; kg <= 15; ++kg) {
        // Seven pixels per kilogram, so kg 15 lands on y 7, the top of the curve area.
        const int y = bottom - 7 * kg;
        const BgrColor color = (kg == 0 || kg == 15) ? kFrame : kg % 5 == 0 ? kStrongLine : kLightLine;
        line(c, color, left - 3, y, right + 1, y);
    }
    return c.picture();
}

QImage MakeLegendStrip()
{
    ChartCanvas c;
    c.clearPicture(kLegendWidth, kLegendHeight);
    c.setPenWidth(1);
    fill(c, kLegendBackground);
    c.setBrushColor(kLegendBackground);
    c.setFontName(QStringLiteral("Verdana"));
    c.setFontSize(8);
    c.setFontBold(true);
    c.setFontColor(0);
    // The height of any word is the font height, so this centres every word vertically in the
    // 21-pixel strip.
    const int y = (kLegendHeight - c.textExtent(QStringLiteral("Gewicht")).height()) / 2;
    // Each word stands 6 pixels right of the end of its sample line.
    c.textOut(61, y, QStringLiteral("systolisch"));
    c.textOut(196, y, QStringLiteral("diastolisch"));
    c.textOut(336, y, QStringLiteral("Puls/Minute"));
    c.textOut(486, y, QStringLiteral("Gewicht"));
    return c.picture();
}

} // namespace kordavo
