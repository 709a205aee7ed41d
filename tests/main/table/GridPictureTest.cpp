#include "table/GridPicture.h"
#include "support/ScriptedDialogs.h"
#include "support/ReadingLines.h"
#include "TableTestData.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace kordavo;
using kordavo::test::ScriptedDialogs;

namespace {

TableGrid fullMonthGrid()
{
    TableGrid g;
    g.ErstelleTabelle(kordavo::test::displayLines(kordavo::test::fullMonthLines()));
    return g;
}

bool isBlack(QRgb c)
{
    return qRed(c) == 0 && qGreen(c) == 0 && qBlue(c) == 0;
}

// Pixels clearly darker than the cell background inside a rectangle.
int darkPixels(const QImage &img, const QRect &r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

// The inside of cell (col, row) in the picture with a one-pixel margin.
QRect cellInside(const TableGrid &g, int col, int row)
{
    return QRect(1 + g.columnLeft(col), 1 + g.rowTop(row), g.colWidth(col), g.rowHeight(row));
}

} // namespace

TEST(GridToBitmap, TableIs1164x802WithAOnePixelBlackBorder)
{
    TableGrid g = fullMonthGrid();
    QImage img;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(GridToBitmap(g, img));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    ASSERT_EQ(img.size(), QSize(1164, 802));
    for (int x = 0; x < img.width(); ++x) {
        ASSERT_TRUE(isBlack(img.pixel(x, 0))) << x;
        ASSERT_TRUE(isBlack(img.pixel(x, 801))) << x;
    }
    for (int y = 0; y < img.height(); ++y) {
        ASSERT_TRUE(isBlack(img.pixel(0, y))) << y;
        ASSERT_TRUE(isBlack(img.pixel(1163, y))) << y;
    }
    // Inside the border: cells and grid lines, nothing black.
    for (int x = 1; x < img.width() - 1; ++x) {
        ASSERT_FALSE(isBlack(img.pixel(x, 1))) << x;
        ASSERT_FALSE(isBlack(img.pixel(x, 800))) << x;
    }
    for (int y = 1; y < img.height() - 1; ++y) {
        ASSERT_FALSE(isBlack(img.pixel(1, y))) << y;
        ASSERT_FALSE(isBlack(img.pixel(1162, y))) << y;
    }
}

TEST(GridToBitmap, CellsTheirGridLinesAndTexts)
{
    TableGrid g = fullMonthGrid();
    g.setSelection({1, 1, 4, 3}); // marked cells are not drawn highlighted
    QImage img;
    ASSERT_TRUE(GridToBitmap(g, img));
    const QRgb white = qRgb(255, 255, 255);
    const QRgb line = qRgb(0xC0, 0xC0, 0xC0);
    // Cell (0, 0) from (1, 1) to (60, 24); its lines at x = 61 and y = 25.
    EXPECT_EQ(img.pixel(58, 22), white);
    EXPECT_EQ(img.pixel(61, 10), line);
    EXPECT_EQ(img.pixel(10, 25), line);
    // The separator column 5 is 15 pixels wide.
    EXPECT_EQ(img.pixel(1 + 5 * 61 + 15, 10), line);
    EXPECT_EQ(img.pixel(1 + 5 * 61 + 14, 10), white);
    // The marked cells look like all others.
    EXPECT_EQ(img.pixel(cellInside(g, 2, 2).topLeft() + QPoint(1, 1)), white);
    // Texts are drawn in their cells; the blank cells stay empty.
    EXPECT_GT(darkPixels(img, cellInside(g, 0, 0)), 20);
    EXPECT_GT(darkPixels(img, cellInside(g, 2, 5)), 10);
    EXPECT_GT(darkPixels(img, cellInside(g, 21, 1)), 10);
    EXPECT_EQ(darkPixels(img, cellInside(g, 5, 0)), 0);  // the heading " " is blank
    EXPECT_EQ(darkPixels(img, cellInside(g, 5, 12)), 0); // separator cell
    // Leading blanks move the text to the right: the day number "      05"
    // starts further in than the heading "  DATUM".
    const auto firstDarkColumn = [&](const QRect &r) {
        for (int x = r.left(); x <= r.right(); ++x)
            if (darkPixels(img, QRect(x, r.top(), 1, r.height())) > 0)
                return x - r.left();
        return -1;
    };
    EXPECT_GT(firstDarkColumn(cellInside(g, 0, 5)), firstDarkColumn(cellInside(g, 0, 0)));
    EXPECT_EQ(g.selection(), (GridRect{1, 1, 4, 3}));
}

TEST(GridToBitmap, SizeFollowsColumnsRowsAndMargin)
{
    TableGrid g; // before the table is built every column is 60 wide
    QImage img;
    ASSERT_TRUE(GridToBitmap(g, false, img, Qt::red, 5));
    EXPECT_EQ(img.size(), QSize(10 + 22 * 61, 10 + 32 * 25));
    EXPECT_EQ(img.pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(6, 6), qRgb(255, 255, 255));
}

TEST(GridToBitmap, FixedCellsAreKeptOrDrawnAsOrdinaryCells)
{
    TableGrid g = fullMonthGrid();
    g.setFixedRows(1);
    QImage kept;
    QImage plain;
    ASSERT_TRUE(GridToBitmap(g, true, kept, Qt::black, 1));
    ASSERT_TRUE(GridToBitmap(g, false, plain, Qt::black, 1));
    const QPoint inFixedCell(59, 23);
    EXPECT_EQ(kept.pixel(inFixedCell), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(plain.pixel(inFixedCell), qRgb(255, 255, 255));
    EXPECT_EQ(g.fixedRows(), 1);
}

TEST(GridToBitmap, PictureThatCannotBeMadeIsReported)
{
    TableGrid g = fullMonthGrid();
    g.setColWidth(3, 40000);
    ScriptedDialogs dialogs;
    QImage img(7, 7, QImage::Format_RGB32);
    const Outcome made = GridToBitmap(g, img);
    EXPECT_FALSE(made.ok());
    EXPECT_EQ(made.texts(), QStringList{QStringLiteral("EOutOfResources: Bitmap konnte nicht erstellt werden")});
    EXPECT_EQ(made.notices().at(0).type, MsgType::Plain);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(img.size(), QSize(7, 7));
}

TEST(MarkedRange, RectangleFromTheFixedSizes)
{
    struct Case {
        GridRect range;
        QRect expected;
    };
    const QList<Case> cases = {
        {{1, 1, 4, 3}, QRect(QPoint(61, 25), QPoint(305, 100))},
        {{0, 0, 0, 0}, QRect(QPoint(0, 0), QPoint(61, 25))},
        {{6, 2, 6, 2}, QRect(QPoint(5 * 61 + 16, 50), QPoint(61 + 5 * 61 + 16, 75))},
        // A separator as the last column still counts 61 to its right.
        {{4, 1, 5, 1}, QRect(QPoint(4 * 61, 25), QPoint(61 + 5 * 61, 50))},
        {{0, 0, 21, 31}, QRect(QPoint(0, 0), QPoint(61 + 17 * 61 + 4 * 16, 800))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MarkedRangeRect(c.range), c.expected) << c.range.left << "," << c.range.top;
}

TEST(MarkedRange, ColumnsOneToFourOfRowsOneToThreeAreCutFrom61_25)
{
    TableGrid g = fullMonthGrid();
    QImage whole;
    ASSERT_TRUE(GridToBitmap(g, whole));
    Outcome outcome;
    const QImage part = MarkedRangeToBitmap(g, {1, 1, 4, 3}, outcome);
    EXPECT_TRUE(outcome.ok());
    ASSERT_EQ(part.size(), QSize(245, 76));
    EXPECT_EQ(part, whole.copy(61, 25, 245, 76));
    // The cut holds the grid lines on all four sides of the range.
    EXPECT_EQ(part.pixel(0, 40), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(part.pixel(244, 40), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(part.pixel(100, 0), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(part.pixel(100, 75), qRgb(0xC0, 0xC0, 0xC0));
}

TEST(MarkedRange, GoesOnWithABlackPictureWhenTheWholePictureFails)
{
    TableGrid g = fullMonthGrid();
    g.setRowHeight(0, 40000);
    ScriptedDialogs dialogs;
    Outcome outcome;
    const QImage part = MarkedRangeToBitmap(g, {1, 1, 4, 3}, outcome);
    EXPECT_EQ(outcome.texts(), QStringList{QStringLiteral("EOutOfResources: Bitmap konnte nicht erstellt werden")});
    EXPECT_TRUE(dialogs.messages().isEmpty());
    ASSERT_EQ(part.size(), QSize(245, 76));
    EXPECT_EQ(part.pixel(100, 40), qRgb(0, 0, 0));
}

namespace {

// The picture drawn the plain way: the whole background filled, then every
// cell laid out and drawn where it stands.
QImage plainGridPicture(const TableGrid &g, const QColor &background, int margin)
{
    QImage img(g.contentWidth() + 2 * margin, g.contentHeight() + 2 * margin, QImage::Format_RGB32);
    img.fill(background);
    QPainter p(&img);
    TableGrid::Paint style;
    g.paintCells(p, QPoint(margin, margin), img.rect(), style);
    return img;
}

struct SamePixelsCase {
    const char *name;
    std::function<void(TableGrid &)> change;
    QColor background;
    int margin;
};

} // namespace

// The grid picture fills only the margin and copies repeated cells; it must
// give the very pixels of the plain drawing, whatever the cells hold.
TEST(GridToBitmap, SamePixelsAsDrawingEveryCell)
{
    const SamePixelsCase cases[] = {
        {"month", [](TableGrid &) {}, Qt::black, 1},
        {"fixed row and column",
         [](TableGrid &g) {
             g.setFixedRows(1);
             g.setFixedCols(1);
         },
         Qt::black, 1},
        {"text wider than its cell in the last column and row",
         [](TableGrid &g) {
             g.setCell(21, 31, QStringLiteral("    123456789012345678901234567890"));
             g.setCell(20, 30, QStringLiteral("    123456789012345678901234567890"));
         },
         Qt::black, 1},
        {"repeated texts in cells of other sizes",
         [](TableGrid &g) {
             g.setCell(5, 3, QStringLiteral("    120"));
             g.setCell(1, 3, QStringLiteral("    120"));
             g.setRowHeight(3, 30);
         },
         Qt::black, 1},
        {"control characters and blanks only",
         [](TableGrid &g) {
             g.setCell(2, 4, QStringLiteral("\t\x01"));
             g.setCell(3, 4, QStringLiteral("      "));
         },
         Qt::black, 1},
        {"no grid lines", [](TableGrid &g) { g.setGridLines(false); }, Qt::black, 1},
        {"wide red margin", [](TableGrid &) {}, Qt::red, 5},
        {"no margin", [](TableGrid &) {}, Qt::black, 0},
    };
    for (const SamePixelsCase &c : cases) {
        TableGrid g = fullMonthGrid();
        c.change(g);
        QImage fast;
        ASSERT_TRUE(GridToBitmap(g, true, fast, c.background, c.margin)) << c.name;
        const QImage plain = plainGridPicture(g, c.background, c.margin);
        ASSERT_EQ(fast.size(), plain.size()) << c.name;
        ASSERT_EQ(fast.format(), plain.format()) << c.name;
        for (int y = 0; y < plain.height(); ++y)
            ASSERT_EQ(std::memcmp(fast.constScanLine(y), plain.constScanLine(y), size_t(plain.width()) * 4), 0)
                << c.name << ", row " << y;
    }
}

// A screen that is painted through a transform or a clip gets every cell
// drawn, never copied.
TEST(GridToBitmap, ReuseIsOnlyForPlainPictures)
{
    const TableGrid g = fullMonthGrid();
    QImage clipped(g.contentWidth(), g.contentHeight(), QImage::Format_RGB32);
    clipped.fill(Qt::black);
    {
        QPainter p(&clipped);
        p.setClipRect(QRect(0, 0, 300, 200));
        TableGrid::Paint style;
        style.reuseRepeatedCells = true;
        g.paintCells(p, QPoint(0, 0), clipped.rect(), style);
    }
    const QImage plain = plainGridPicture(g, Qt::black, 0);
    EXPECT_EQ(clipped.copy(0, 0, 300, 200), plain.copy(0, 0, 300, 200));
    EXPECT_EQ(clipped.pixel(400, 300), qRgb(0, 0, 0));
}
