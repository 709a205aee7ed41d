/*
 * Tests ChartCanvas, the pixel picture the month chart draws on, together with the ChartGeometry
 * mapping of days, reading slots and values to pixel positions and the built-in template pictures.
 * Colours are BgrColor numbers with blue in the high byte and red in the low one, and pixel()
 * returns them in that form. Drawn marks are found by comparing pixels with white. The template
 * tests compare the built pictures pixel by pixel with the staged files, and with what MonthChart
 * loads when its configured paths are missing or empty.
 */
#include "app/AppState.h"
#include "chart/ChartCanvas.h"
#include "chart/ChartGeometry.h"
#include "chart/ChartTemplates.h"
#include "chart/MonthChart.h"
#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kordavo {
namespace {

constexpr BgrColor kWhite = 0x00FFFFFF;
constexpr BgrColor kRedBgr = 0x000000FF;

// The tests find every drawn mark by comparing with white, so the cleared picture must be white.
ChartCanvas blankCanvas(int w = 60, int h = 40)
{
    ChartCanvas c;
    c.clearPicture(w, h);
    c.setPenColor(kRedBgr);
    return c;
}

// The x positions of coloured pixels in row y.
QList<int> colouredXs(const ChartCanvas &c, int y)
{
    QList<int> xs;
    for (int x = 0; x < c.width(); ++x) {
        if (c.pixel(x, y) != kWhite)
            xs << x;
    }
    return xs;
}

QList<int> colouredYs(const ChartCanvas &c, int x)
{
    QList<int> ys;
    for (int y = 0; y < c.height(); ++y) {
        if (c.pixel(x, y) != kWhite)
            ys << y;
    }
    return ys;
}

TEST(ChartCanvas, LineDrawsItsStartButNotItsEndInEitherDirection)
{
    ChartCanvas right = blankCanvas();
    right.moveTo(10, 10);
    right.lineTo(20, 10);
    EXPECT_EQ(colouredXs(right, 10), QList<int>({10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(right.currentPosition(), QPoint(20, 10));

    ChartCanvas left = blankCanvas();
    left.moveTo(20, 10);
    left.lineTo(10, 10);
    EXPECT_EQ(colouredXs(left, 10), QList<int>({11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));

    ChartCanvas diagonal = blankCanvas();
    diagonal.moveTo(5, 5);
    diagonal.lineTo(0, 0);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(diagonal.pixel(i, i), kRedBgr) << i;
    EXPECT_EQ(diagonal.pixel(0, 0), kWhite);
}

// Width 2 on a horizontal line adds the row above (9 and 10), while width 3 on a vertical line
// spreads to both sides (29..31). The length keeps the start-not-end rule, so 30 down to 5 covers
// 30..6.
TEST(ChartCanvas, WidePenWidensAcrossTheDirection)
{
    ChartCanvas flat = blankCanvas();
    flat.setPenWidth(2);
    flat.moveTo(10, 10);
    flat.lineTo(20, 10);
    EXPECT_EQ(colouredYs(flat, 15), QList<int>({9, 10}));
    EXPECT_EQ(colouredXs(flat, 10).first(), 10);
    EXPECT_EQ(colouredXs(flat, 10).last(), 19);

    ChartCanvas steep = blankCanvas();
    steep.setPenWidth(3);
    steep.moveTo(30, 30);
    steep.lineTo(30, 5);
    EXPECT_EQ(colouredXs(steep, 20), QList<int>({29, 30, 31}));
    EXPECT_EQ(colouredYs(steep, 30).first(), 6);
    EXPECT_EQ(colouredYs(steep, 30).last(), 30);
}

// The clear pen style leaves every pixel white but still moves the current position to the end
// point.
TEST(ChartCanvas, ClearPenDrawsNothingButMoves)
{
    ChartCanvas c = blankCanvas();
    c.setPenStyle(ChartCanvas::PenStyle::Clear);
    c.moveTo(1, 1);
    c.lineTo(30, 1);
    EXPECT_TRUE(colouredXs(c, 1).isEmpty());
    EXPECT_EQ(c.currentPosition(), QPoint(30, 1));
}

// 0x00FF0000 is blue as a BgrColor, while the stored picture is RGB888; pixel() converts back to
// the same number.
TEST(ChartCanvas, ColourNumbersAreBgr)
{
    ChartCanvas c = blankCanvas();
    c.setPenColor(0x00FF0000); // blue in the platform's layout
    c.moveTo(0, 0);
    c.lineTo(3, 0);
    EXPECT_EQ(QColor(c.picture().pixel(0, 0)), QColor(0, 0, 255));
    EXPECT_EQ(c.pixel(0, 0), 0x00FF0000u);
    EXPECT_EQ(c.picture().format(), QImage::Format_RGB888);
}

// textOut fills the whole textExtent cell with the brush colour from (x,y) and draws the glyphs in
// the font colour without antialiasing, so only those two colours appear. Each call is also
// appended to the recorder list.
TEST(ChartCanvas, TextFillsItsCellWithTheBrushAndIsRecorded)
{
    ChartCanvas c = blankCanvas(200, 40);
    QList<TextCall> calls;
    c.setTextRecorder(&calls);
    c.setFontName(QStringLiteral("Verdana"));
    c.setFontSize(8);
    c.setFontBold(true);
    c.setFontColor(0x00008000);
    c.setBrushColor(0x00DFDFDF);
    const QSize cell = c.textExtent(QStringLiteral("Mittelwerte:"));
    c.textOut(10, 5, QStringLiteral("Mittelwerte:"));

    EXPECT_GT(cell.width(), 40);
    EXPECT_GE(cell.height(), 11);
    EXPECT_EQ(c.pixel(10, 5), 0x00DFDFDFu);
    EXPECT_EQ(c.pixel(10 + cell.width() - 1, 5 + cell.height() - 1), 0x00DFDFDFu);
    EXPECT_EQ(c.pixel(10 + cell.width(), 5), kWhite);
    EXPECT_EQ(c.pixel(9, 5), kWhite);
    int textPixels = 0;
    for (int y = 5; y < 5 + cell.height(); ++y) {
        for (int x = 10; x < 10 + cell.width(); ++x) {
            const BgrColor p = c.pixel(x, y);
            EXPECT_TRUE(p == 0x00008000u || p == 0x00DFDFDFu) << "antialiased pixel at " << x << "," << y;
            textPixels += p == 0x00008000u;
        }
    }
    EXPECT_GT(textPixels, 30);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first(), (TextCall{QStringLiteral("Mittelwerte:"), 10, 5, QStringLiteral("Verdana"), 8, true,
                                       0x00008000, 0x00DFDFDF}));
    // The extent grows with the text, so a longer text needs a wider cell.
    EXPECT_GT(c.textExtent(QStringLiteral("Mittelwerte: 123")).width(), cell.width());
}

// Point sizes become pixels at 96 dpi, rounded to nearest: 7·96/72 = 9,33 gives 9, 8 gives 10,67 →
// 11, 10 gives 13,33 → 13, and 14 gives 18,67 → 19.
TEST(ChartCanvas, PointSizesAreFor96Dpi)
{
    EXPECT_EQ(ChartCanvas::pixelSizeOf(7), 9);
    EXPECT_EQ(ChartCanvas::pixelSizeOf(8), 11);
    EXPECT_EQ(ChartCanvas::pixelSizeOf(10), 13);
    EXPECT_EQ(ChartCanvas::pixelSizeOf(14), 19);
}

// A failed load, from a missing file or an empty path, returns false and keeps the old picture. A
// successful load replaces the picture with the file's size, and clearPicture() without sizes
// leaves a null picture.
TEST(ChartCanvas, LoadingAMissingFileKeepsThePicture)
{
    test::TestEnv env;
    ChartCanvas c = blankCanvas(30, 20);
    EXPECT_FALSE(c.loadPicture(env.path("nichts.bmp")));
    EXPECT_FALSE(c.loadPicture(QString()));
    EXPECT_EQ(c.picture().size(), QSize(30, 20));

    const QString file = env.path("bild.bmp");
    ASSERT_TRUE(MakeLegendStrip().save(file, "BMP"));
    EXPECT_TRUE(c.loadPicture(file));
    EXPECT_EQ(c.picture().size(), QSize(572, 21));
    c.clearPicture();
    EXPECT_TRUE(c.picture().isNull());
}

// Day 1 Morgens is at x 41 and each day adds 16, so day 31 is at 41+16·30 = 521. Within a day,
// Messung2, Messung3 and Abends lie 4, 8 and 12 pixels to the right (day 10: 185 → 189, 193).
TEST(ChartGeometry, ReadingColumns)
{
    EXPECT_EQ(readingX(1, ReadingSlot::Morgens), 41);
    EXPECT_EQ(readingX(2, ReadingSlot::Morgens), 57);
    EXPECT_EQ(readingX(31, ReadingSlot::Morgens), 521);
    EXPECT_EQ(readingX(31, ReadingSlot::Abends), 533);
    EXPECT_EQ(readingX(10, ReadingSlot::Messung2), 189);
    EXPECT_EQ(readingX(10, ReadingSlot::Messung3), 193);
}

// Each value unit is 2 pixels: 220 sits at y 61 and 120 at 261, and 135 at 261−30 = 231. Values
// above 220 are held at 40 and values below 20 at 461. The weight rows step 7 pixels per kg in
// these cases: 70 → 112, 74 → 84, 85 → 7.
TEST(ChartGeometry, ValuesToY)
{
    const std::pair<int, int> cases[] = {{220, 61}, {221, 40}, {280, 40}, {230, 40}, {120, 261},
                                         {20, 461}, {19, 461}, {0, 461},  {-5, 461}, {135, 231}};
    for (const auto &[v, y] : cases)
        EXPECT_EQ(valueY(v), y) << v;
    EXPECT_EQ(weightY(70, 14), 112);
    EXPECT_EQ(weightY(74, 14), 84);
    EXPECT_EQ(weightY(85, 14), 7);
}

// A positive percentage moves each channel toward 255 by that share of the gap, truncated: 0 +
// 255·0,3 = 76,5 → 76 and 128 + 127·0,3 = 166. A negative percentage scales each channel down, so
// 255·0,5 = 127,5 → 127.
TEST(ChartGeometry, Lighten)
{
    EXPECT_EQ(Lighten(0x00FF0000, 30), 0x00FF4C4Cu); // 76.5 goes to 76
    EXPECT_EQ(Lighten(0x00000000, 30), 0x004C4C4Cu);
    EXPECT_EQ(Lighten(0x00FFFFFF, 30), 0x00FFFFFFu);
    EXPECT_EQ(Lighten(0x00008000, 30), 0x004CA64Cu);  // 128 + 38.1 = 166
    EXPECT_EQ(Lighten(0x00FF8040, -50), 0x007F4020u); // 127.5 is cut to 127
    EXPECT_EQ(Lighten(0x00123456, 0), 0x00123456u);
}

// Reports the first differing pixel as a test failure and returns false, so the caller's EXPECT
// fails as well.
bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size()) {
        ADD_FAILURE() << "sizes " << a.width() << "x" << a.height() << " and " << b.width() << "x" << b.height();
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixelColor(x, y) != b.pixelColor(x, y)) {
                ADD_FAILURE() << "first difference at " << x << "," << y << ": "
                              << a.pixelColor(x, y).name().toStdString() << " and "
                              << b.pixelColor(x, y).name().toStdString();
                return false;
            }
        }
    }
    return true;
}

// The chart template is 570 x 464. In the middle of a day column its only dark rows are the grid
// lines at valueY(220), valueY(210), … down to valueY(20).
TEST(ChartTemplates, GeometryOfTheThreePictures)
{
    const QImage chart = MakeChartTemplate();
    ASSERT_EQ(chart.size(), QSize(570, 464));
    // Inside a day column (away from its boundaries) the grid lines are the
    // only marks between the top and the bottom line.
    const int x = readingX(15, ReadingSlot::Messung2);
    QList<int> lines;
    for (int y = 40; y < 464; ++y) {
        const QColor c = chart.pixelColor(x, y);
        if (c.red() < 0xF0)
            lines << y;
    }
    QList<int> expected;
    for (int v = 220; v >= 20; v -= 10)
        expected << valueY(v);
    EXPECT_EQ(lines, expected);

    // The weight picture has 16 lines from y 7 to 112, matching the 7-pixel kg step, and stays
    // white in rows 118..135.
    const QImage weight = MakeWeightTemplate();
    ASSERT_EQ(weight.size(), QSize(570, 136));
    QList<int> kgLines;
    for (int y = 0; y < 136; ++y) {
        if (weight.pixelColor(x, y).red() < 0xF0)
            kgLines << y;
    }
    EXPECT_EQ(kgLines.size(), 16);
    EXPECT_EQ(kgLines.first(), 7);
    EXPECT_EQ(kgLines.last(), 112);
    // Room for the mean text below the curve.
    for (int y = 118; y < 136; ++y)
        EXPECT_EQ(weight.pixelColor(150, y), QColor(Qt::white)) << y;

    // The legend's background fills the places of the sample lines, so the program draws its own
    // lines there.
    const QImage legend = MakeLegendStrip();
    ASSERT_EQ(legend.size(), QSize(572, 21));
    EXPECT_EQ(legend.pixelColor(2, 2), QColor(0xAE, 0xFF, 0xFF));
    // The sample lines' places are free for the program's lines.
    for (const int sx : {15, 54, 150, 189, 290, 329, 440, 479})
        EXPECT_EQ(legend.pixelColor(sx, 11), QColor(0xAE, 0xFF, 0xFF)) << sx;
}

// Boundaries lie at 41+16·(day−1) for days 1..32, where day 32 at 537 is the right edge. Odd days
// are white and even days are shaded, and x+14 lies in the same column as x+1.
TEST(ChartTemplates, DayColumnsAreSixteenPixelsWideFromX41)
{
    // Between two grid lines, the column boundaries are the only vertical
    // marks: at 41, 57, …, 537, and every second column (day 2, 4, …) shaded.
    for (const QImage &picture : {MakeChartTemplate(), MakeWeightTemplate()}) {
        // Row valueY(125) lies between the 120 and 130 grid lines, and weight row 60 lies between
        // the lines at 56 and 63.
        const int y = picture.height() == 464 ? valueY(125) : 60;
        QList<int> boundaries;
        for (int x = 30; x < 560; ++x) {
            if (picture.pixelColor(x, y).red() < 0xF0)
                boundaries << x;
        }
        QList<int> expected;
        for (int day = 1; day <= 32; ++day)
            expected << 41 + 16 * (day - 1);
        EXPECT_EQ(boundaries, expected) << picture.height();
        for (int day = 1; day <= 31; ++day) {
            const QColor inside = picture.pixelColor(dayX(day) + 1, y);
            EXPECT_EQ(inside == QColor(Qt::white), day % 2 == 1) << day;
            // Each day's four readings lie inside its own column.
            EXPECT_EQ(picture.pixelColor(dayX(day) + 14, y), inside) << day;
        }
    }
}

// The bitmap files staged with the program must equal the built-in pictures pixel for pixel.
TEST(ChartTemplates, StagedFilesAreTheBuiltInPictures)
{
    const QDir stage(test::stageDir());
    ASSERT_TRUE(stage.exists()) << test::stageDir().toStdString();
    EXPECT_TRUE(samePixels(QImage(stage.filePath("Vorlage.bmp")), MakeChartTemplate()));
    EXPECT_TRUE(samePixels(QImage(stage.filePath("GewichtVorlage.bmp")), MakeWeightTemplate()));
    EXPECT_TRUE(samePixels(QImage(stage.filePath("Header.bmp")), MakeLegendStrip()));
}

// A missing file or an empty path loads the built-in picture, while a file that exists is used at
// its own size, 100 x 50 here.
TEST(ChartTemplates, MissingFilesFallBackToTheBuiltInPictures)
{
    test::TestEnv env;
    AppState state;
    state.changeSettings([&](ProgramSettings &ps) { ps.chartTemplatePath = env.path("fehlt/Vorlage.bmp"); });
    state.changeSettings([&](ProgramSettings &ps) { ps.weightTemplatePath = QString(); });
    state.changeSettings([&](ProgramSettings &ps) { ps.legendPicturePath = env.path("fehlt/Header.bmp"); });
    MonthChart chart(state);
    chart.loadChartTemplate();
    chart.loadWeightTemplate();
    chart.loadLegendPicture();
    EXPECT_TRUE(samePixels(chart.chart.picture(), MakeChartTemplate()));
    EXPECT_TRUE(samePixels(chart.weight.picture(), MakeWeightTemplate()));
    EXPECT_TRUE(samePixels(chart.legend.picture(), MakeLegendStrip()));

    // A file that is there is used as it is.
    QImage own(100, 50, QImage::Format_RGB888);
    own.fill(Qt::green);
    ASSERT_TRUE(own.save(env.path("eigene.bmp"), "BMP"));
    state.changeSettings([&](ProgramSettings &ps) { ps.chartTemplatePath = env.path("eigene.bmp"); });
    chart.loadChartTemplate();
    EXPECT_EQ(chart.chart.picture().size(), QSize(100, 50));
}

} // namespace
} // namespace kordavo
