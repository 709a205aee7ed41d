// The composed pictures, checked on their pixels: the chart picture in its
// four layouts, the table picture, the chart over the table, the turn and
// the page number.
#include "export/Composition.h"
#include "ExportFixtures.h"
#include "export/mypdf/mypdf.h"

#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// Where the parts of the chart picture stand, for one combination of the
// weight chart and the remarks being shown. -1: the part is not there.
struct Layout {
    const char *name;
    bool weight;
    bool remarks;
    int height; // Hc = 464, Hw = 136
    int weightHeadingY;
    int weightY;
    int remarksHeadingY;
    int remarksY; // the remarks picture, at x = 18
    int frameTop; // the remarks frame, from x 10 to Wc - 10, down to H - 2
    int legendY;
};

void PrintTo(const Layout &c, std::ostream *os)
{
    *os << c.name;
}

const Layout kLayouts[] = {
    {"weight_and_remarks", true, true, 464 + 136 + 142, 468, 486, 628, 646, 644, 720},
    {"weight_only", true, false, 464 + 136 + 46, 468, 486, -1, -1, -1, 624},
    {"remarks_only", false, true, 464 + 120, -1, -1, 470, 490, 486, 562},
    {"neither", false, false, 464 + 44, -1, -1, -1, -1, -1, 486},
};

// Grey heading cell pixels in a row, around the centre.
int greyInRow(const QImage &img, int y)
{
    int n = 0;
    for (int x = 150; x < 420; ++x)
        n += img.pixel(x, y) == kGrey ? 1 : 0;
    return n;
}

class ChartPictureLayout : public ::testing::TestWithParam<Layout>
{
};

TEST_P(ChartPictureLayout, PartsStandWhereTheTablePutsThem)
{
    const Layout &l = GetParam();
    const ChartPictureParts parts = plainParts(l.weight, l.remarks);
    EXPECT_EQ(ChartPictureHeight(parts), l.height);
    int pauses = 0;
    const QImage img = Die4BilderZusammenfuegen(parts, [&](int ms) {
        EXPECT_EQ(ms, 1000);
        ++pauses;
    });
    EXPECT_EQ(pauses, 3);
    ASSERT_EQ(img.size(), QSize(570, l.height));

    // The outer frame, one pixel wide, around everything.
    for (int x : {0, 100, 569}) {
        EXPECT_EQ(img.pixel(x, 0), kBlack);
        EXPECT_EQ(img.pixel(x, l.height - 1), kBlack);
    }
    for (int y : {1, 300, l.height - 2}) {
        EXPECT_EQ(img.pixel(0, y), kBlack);
        EXPECT_EQ(img.pixel(569, y), kBlack);
    }

    // The chart at the top, its title on a grey cell centred at y = 44.
    EXPECT_EQ(img.pixel(1, 1), kChartColour);
    EXPECT_EQ(img.pixel(300, 463), kChartColour);
    EXPECT_GT(greyInRow(img, 45), 30);
    EXPECT_EQ(greyInRow(img, 43), 0);
    int left = 569, right = 0;
    for (int x = 1; x < 569; ++x) {
        if (img.pixel(x, 45) != kChartColour) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_LE(std::abs((left + right) / 2 - 285), 1) << left << ".." << right;

    // The legend strip, cut at the picture's width.
    EXPECT_EQ(img.pixel(300, l.legendY), kLegendColour);
    EXPECT_EQ(img.pixel(300, l.legendY + 20), kLegendColour);
    EXPECT_NE(img.pixel(300, l.legendY - 1), kLegendColour);
    EXPECT_NE(img.pixel(300, l.legendY + 21), kLegendColour);

    if (l.weightY >= 0) {
        EXPECT_GT(greyInRow(img, l.weightHeadingY + 1), 30);
        EXPECT_EQ(greyInRow(img, l.weightHeadingY - 1), 0);
        EXPECT_EQ(img.pixel(300, l.weightY), kWeightColour);
        EXPECT_EQ(img.pixel(300, l.weightY + 135), kWeightColour);
        EXPECT_NE(img.pixel(300, l.weightY - 1), kWeightColour);
    } else {
        for (int y = 464; y < l.height; ++y)
            ASSERT_NE(img.pixel(300, y), kWeightColour) << y;
    }

    if (l.remarksY >= 0) {
        EXPECT_GT(greyInRow(img, l.remarksHeadingY + 1), 30);
        EXPECT_EQ(greyInRow(img, l.remarksHeadingY - 1), 0);
        // The frame's top and sides, and the remarks picture inside it.
        EXPECT_EQ(img.pixel(300, l.frameTop), kBlack);
        EXPECT_EQ(img.pixel(10, l.frameTop + 10), kBlack);
        EXPECT_EQ(img.pixel(559, l.frameTop + 10), kBlack);
        EXPECT_EQ(img.pixel(11, l.frameTop + 10), kWhite);
        EXPECT_EQ(img.pixel(558, l.frameTop + 10), kWhite);
        EXPECT_EQ(img.pixel(9, l.frameTop + 10), kWhite);
        int ink = 0;
        for (int y = l.remarksY; y < l.remarksY + 40; ++y)
            for (int x = 18; x < 300; ++x)
                ink += img.pixel(x, y) == kBlack ? 1 : 0;
        EXPECT_GT(ink, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChartPictureLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(ChartPicture, LegendGoesBelowTheChartPlaceWhenNothingElseIsShown)
{
    // Maximised, the chart's place is higher than its picture.
    ChartPictureParts parts = plainParts(false, false);
    parts.chartControlHeight = 440;
    const QImage img = Die4BilderZusammenfuegen(parts);
    EXPECT_EQ(img.pixel(300, 462), kLegendColour);
    EXPECT_NE(img.pixel(300, 461), kLegendColour);
}

TEST(ChartPicture, ChartIsCentredOnTheWeightChartsWidth)
{
    ChartPictureParts parts = plainParts(true, false);
    parts.weightSize = QSize(500, 136);
    const QImage img = Die4BilderZusammenfuegen(parts);
    // x = 570 / 2 - 500 / 2 = 35
    EXPECT_EQ(img.pixel(34, 300), kWhite);
    EXPECT_EQ(img.pixel(35, 300), kChartColour);
}

TEST(ChartPicture, RemarksAreDrawnLineByLineWithoutWrapping)
{
    const QString longLine(200, u'W');
    const QImage one = RenderRemarks(longLine, QSize(550, 76));
    ASSERT_EQ(one.size(), QSize(550, 76));
    // One line only: nothing below the first line's height.
    for (int y = 25; y < 76; ++y)
        for (int x = 0; x < 550; ++x)
            ASSERT_EQ(one.pixel(x, y), kWhite) << x << "," << y;
    const QImage two = RenderRemarks(QStringLiteral("Zeile eins\nZeile zwei"), QSize(550, 76));
    int inkBelow = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            inkBelow += two.pixel(x, y) == kBlack ? 1 : 0;
    EXPECT_GT(inkBelow, 20);
    EXPECT_TRUE(samePixels(RenderRemarks(QString(), QSize(550, 76)), filled(550, 76, kWhite)));
}

// Runs of pixels that are not white in one column.
int darkRuns(const QImage &img, int x, int fromY)
{
    int runs = 0;
    bool in = false;
    for (int y = fromY; y < img.height(); ++y) {
        const bool dark = img.pixel(x, y) != kWhite;
        if (dark && !in)
            ++runs;
        in = dark;
    }
    return runs;
}

TEST(TablePicture, GridIsSqueezedBelowTheTitleWithoutLosingALine)
{
    const QImage grid = plainGridPicture();
    const QImage table = ExportTablePicture(grid, exampleTitle());
    ASSERT_EQ(table.size(), grid.size());
    // The grid's top margin line now stands at row 80, its bottom one at the
    // last row.
    EXPECT_EQ(table.pixel(500, 80), kBlack);
    EXPECT_EQ(table.pixel(500, 801), kBlack);
    EXPECT_EQ(table.pixel(500, 79), kWhite);
    // Every grid line is still there (one run per line in a column away from
    // the text and the vertical lines).
    EXPECT_EQ(darkRuns(table, 500, 80), darkRuns(grid, 500, 0));
    EXPECT_EQ(darkRuns(grid, 500, 0), 33);
    // The red top left cell keeps its colour.
    EXPECT_EQ(table.pixel(30, 90), kRed);

    // The title: black ink in rows 50 to 66 only, centred 10 pixels to the
    // left of the middle.
    int left = 1164, right = 0, ink = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 1164; ++x) {
            if (table.pixel(x, y) == kWhite)
                continue;
            ++ink;
            ASSERT_GE(y, 50);
            ASSERT_LT(y, 50 + 19);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    EXPECT_GT(ink, 200);
    EXPECT_LE(std::abs((left + right) / 2 - (582 - 10)), 2) << left << ".." << right;
}

TEST(ChartOverTable, ChartIsCentredAboveTheTable)
{
    const QImage chart = filled(570, 742, kChartColour);
    const QImage table = filled(1164, 802, kWeightColour);
    int pauses = 0;
    const QImage both = BilderZusammenfuegen(chart, table, [&](int) { ++pauses; });
    EXPECT_EQ(pauses, 5);
    ASSERT_EQ(both.size(), QSize(1164, 802 + 742));
    const int x = 1164 / 2 - 570 / 2; // 297
    EXPECT_EQ(both.pixel(x - 1, 10), kWhite);
    EXPECT_EQ(both.pixel(x, 10), kChartColour);
    EXPECT_EQ(both.pixel(x + 569, 741), kChartColour);
    EXPECT_EQ(both.pixel(x + 570, 10), kWhite);
    EXPECT_EQ(both.pixel(0, 742), kWeightColour);
    EXPECT_EQ(both.pixel(1163, 1543), kWeightColour);
}

TEST(ChartOverTable, WiderChartIsCutOffAtBothSides)
{
    // Each column of the chart says its x in red and green.
    QImage chart(1200, 100, QImage::Format_RGB888);
    for (int x = 0; x < 1200; ++x)
        for (int y = 0; y < 100; ++y)
            chart.setPixel(x, y, qRgb(x % 256, x / 256, 7));
    const QImage both = BilderZusammenfuegen(chart, filled(1164, 802, kWhite));
    ASSERT_EQ(both.size(), QSize(1164, 902));
    // x = 582 - 600 = -18: 18 columns cut on each side.
    EXPECT_EQ(both.pixel(0, 50), chart.pixel(18, 50));
    EXPECT_EQ(both.pixel(1163, 50), chart.pixel(1181, 50));
}

TEST(Turn, TopLeftCornerEndsAtTheTopRight)
{
    QImage src(3, 2, QImage::Format_RGB888);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            src.setPixel(x, y, qRgb(10 * x, 10 * y, 99));
    const QImage out = TurnClockwise(src);
    ASSERT_EQ(out.size(), QSize(2, 3));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(out.pixel(c, r), src.pixel(r, 2 - 1 - c)) << c << "," << r;
    EXPECT_EQ(out.pixel(1, 0), src.pixel(0, 0));

    // Across the tiles of a picture of the table's size.
    const QImage table = ExportTablePicture(plainGridPicture(), exampleTitle());
    const QImage turned = TurnClockwise(table);
    ASSERT_EQ(turned.size(), QSize(802, 1164));
    for (const QPoint p : {QPoint(0, 0), QPoint(33, 47), QPoint(801, 1163), QPoint(400, 1000)})
        EXPECT_EQ(turned.pixel(p), table.pixel(p.y(), 802 - 1 - p.x())) << p.x() << "," << p.y();
}

TEST(PageNumber, IsWrittenInTheTopRightOfTheTablePicture)
{
    QImage table = ExportTablePicture(plainGridPicture(), exampleTitle());
    const QImage before = table.copy();
    WritePageNumber(table, 2);
    int ink = 0;
    for (int y = 0; y < table.height(); ++y)
        for (int x = 0; x < table.width(); ++x) {
            if (table.pixel(x, y) == before.pixel(x, y))
                continue;
            ASSERT_GE(x, 1164 - 80);
            ASSERT_GE(y, 30);
            ASSERT_LT(y, 30 + 12);
            ++ink;
        }
    EXPECT_GT(ink, 20);
    QImage three = before.copy();
    WritePageNumber(three, 3);
    EXPECT_NE(three, table);
}

TEST(PageNumber, TurnedTablePageIsTheNumberedPictureTurned)
{
    for (const QImage &table : {ExportTablePicture(plainGridPicture(), exampleTitle()), filled(60, 20, kWeightColour),
                                filled(100, 35, kWeightColour)}) {
        const QImage before = table.copy();
        for (int page : {1, 2, 3, 12}) {
            QImage numbered = table.copy();
            WritePageNumber(numbered, page);
            EXPECT_TRUE(samePixels(TurnedTablePage(table, page), TurnClockwise(numbered)))
                << table.width() << " page " << page;
        }
        EXPECT_TRUE(samePixels(table, before));
    }
}

// The rows the PDF writer takes, band by band, put together again.
QImage assembled(const PictureRows &rows)
{
    QImage out(rows.width, rows.height, QImage::Format_RGB888);
    for (int first = 0; first < rows.height; first += rows.band) {
        const int n = std::min(rows.band, rows.height - first);
        rows.fill(first, n, out.scanLine(first), out.bytesPerLine());
    }
    return out;
}

TEST(PageNumber, TurnedRowsAreTheTurnedTablePage)
{
    for (const QImage &table : {ExportTablePicture(plainGridPicture(), exampleTitle()), filled(100, 35, kWeightColour),
                                filled(90, 70, kWeightColour), filled(33, 7, kWeightColour)}) {
        for (int page : {1, 2, 10}) {
            const PictureRows rows = TurnedTableRows(table, page);
            ASSERT_EQ(QSize(rows.width, rows.height), QSize(table.height(), table.width()));
            EXPECT_TRUE(samePixels(assembled(rows), TurnedTablePage(table, page)))
                << table.width() << "x" << table.height() << " page " << page;
        }
    }
}

} // namespace
