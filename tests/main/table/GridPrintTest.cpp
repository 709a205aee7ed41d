/*
 * Checks PrintGrid by printing a full month's table into a PDF through QPdfWriter and inspecting
 * the file with the external tools qpdf, pdfinfo, pdftotext and pdftoppm. Each test builds its
 * grid with fullMonthGrid and prints it through printToPdf, varying the orientation or the
 * GridPrintOptions. The tests check the page's orientation, title and cell texts, where the frame
 * lines and title fall in a rendered bitmap, refusals for a zero scale or an out-of-range column
 * span, and a reversed partial range. Tests that need a tool first check for it with
 * KORDAVO_REQUIRE_TOOLS.
 */
#include "table/GridPrint.h"
#include "support/ReadingLines.h"
#include "TableTestData.h"
#include "support/TestEnv.h"
#include "support/Tools.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

using namespace kordavo;
using kordavo::test::runTool;

namespace {

// The title has runs of two blanks, so comparisons with pdftotext output use kTitle.simplified().
const QString kTitle = QStringLiteral("Kordavomesswerte  März 2024  Eva");

// The lines go through displayLines first, so the grid is built from the same display form the
// table window uses.
TableGrid fullMonthGrid()
{
    TableGrid g;
    g.ErstelleTabelle(kordavo::test::displayLines(kordavo::test::fullMonthLines()));
    return g;
}

// Prints into a PDF file and returns the printing result.
bool printToPdf(const TableGrid &grid, const QString &path, QPageLayout::Orientation orientation,
                const GridPrintOptions &options = {})
{
    QPdfWriter writer(path);
    // A4 paper; only the orientation differs between tests, and PrintGrid decides the page's final
    // orientation.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(orientation);
    return PrintGrid(grid, writer, kTitle, options);
}

QSizeF pageSizePoints(const QString &pdf)
{
    // pdfinfo reports a line such as "Page size: 841.89 x 595.28 pts"; the regular expression
    // captures both numbers.
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf}).outText();
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    // Without a match the size is empty (0 x 0), so the EXPECT_NEAR checks on it fail instead of
    // crashing.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

} // namespace

TEST(PrintGrid, FontSizesFollowTheScale)
{
    TableGrid g;
    // A default-built grid is enough: at scale 0.65 cells use 7 points and the title 12, and at
    // scale 1.0 cells use 11.
    EXPECT_EQ(PrintCellFontPoints(g, 0.65), 7);
    EXPECT_EQ(PrintTitleFontPoints(g, 0.65), 12);
    EXPECT_EQ(PrintCellFontPoints(g, 1.0), 11);
}

TEST(PrintGrid, PortraitPaperTurnsToALandscapePageWithTitleAndCells)
{
    KORDAVO_REQUIRE_TOOLS("qpdf", "pdfinfo", "pdftotext");
    kordavo::test::TestEnv env;
    const QString pdf = env.path(QStringLiteral("table.pdf"));
    const TableGrid g = fullMonthGrid();
    // Portrait paper is asked for, yet the page size checked below is A4 landscape: 841.89 wide by
    // 595.28 high in points.
    ASSERT_TRUE(printToPdf(g, pdf, QPageLayout::Portrait));

    // qpdf --check exits with 0 only when it finds the PDF's structure sound.
    EXPECT_EQ(runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).exitCode, 0);
    const QSizeF page = pageSizePoints(pdf);
    EXPECT_NEAR(page.width(), 841.89, 0.5);
    EXPECT_NEAR(page.height(), 595.28, 0.5);

    const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).outText();
    // pdftotext gives runs of blanks as one.
    EXPECT_TRUE(text.contains(kTitle.simplified())) << text.left(400).toStdString();
    // The words cover headings, morning, midday and evening times, the marked weight mean "* 79,3"
    // and the last day number 31.
    for (const char *word : {"DATUM", "MORGENS", "MESS.2", "MESS.3", "ABENDS", "GEWICHT", "SYSTOLE", "DIASTOLE", "PULS",
                             "07:11", "13:00", "20:40", "* 79,3", "31"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
}

TEST(PrintGrid, GeometryOfTheFramesAndTheTitle)
{
    KORDAVO_REQUIRE_TOOLS("pdftoppm");
    kordavo::test::TestEnv env;
    const QString pdf = env.path(QStringLiteral("geometry.pdf"));
    const TableGrid g = fullMonthGrid();
    ASSERT_TRUE(printToPdf(g, pdf, QPageLayout::Landscape));
    // 300 dpi is a quarter of the writer's 1200: the table's left edge lies
    // at 1 + 40 * 1200 / 72 * 0.65 = 434 and its top at 1 + 704 = 705
    // writer pixels, a column takes 661 and a row 271.
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
             QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
             QStringLiteral("-thinlinemode"), QStringLiteral("solid"), pdf, env.path(QStringLiteral("page"))});
    // With -singlefile, pdftoppm writes exactly one image named from the "page" prefix plus
    // ".png".
    const QImage page(env.path(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
    // Anti-aliasing is switched off and thin lines are drawn solid, so frame pixels carry exactly
    // this colour.
    const QRgb frame = qRgb(0x33, 0x33, 0x33);
    // Searches three pixels across the line at (x, y), allowing one pixel of rounding from the
    // divisions by 4 below.
    const auto darkAround = [&](int x, int y, bool vertical) {
        for (int d = -1; d <= 1; ++d) {
            const QRgb c = vertical ? page.pixel(x + d, y) : page.pixel(x, y + d);
            if (c == frame)
                return true;
        }
        return false;
    };
    // Writer pixels divided by 4 give image pixels: top 705 / 4 = 176, left 434 / 4 = 108, column
    // 661 / 4 = 165, row 271 / 4 = 67.
    const int top = 705 / 4;
    const int left = 434 / 4;
    const int col = 661 / 4;
    const int row = 271 / 4;
    // Left and right frame of the first column at the first row's middle height; the right edge is
    // at (434 + 661) / 4 = 273.
    EXPECT_TRUE(darkAround(left, top + row / 2, true));
    EXPECT_TRUE(darkAround((434 + 661) / 4, top + row / 2, true));
    // Top and bottom frame of the first row at the first column's middle; the bottom lies at (705
    // + 271) / 4 = 244.
    EXPECT_TRUE(darkAround(left + col / 2, top, false));
    EXPECT_TRUE(darkAround(left + col / 2, (705 + 271) / 4, false));
    // The cells are white; nothing is printed left of the table.
    EXPECT_EQ(page.pixel(left + 3, top + row - 3), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(left - 10, top + 10 * row), qRgb(255, 255, 255));
    // The title stands above the table, from y = 250 writer pixels down.
    int titleInk = 0;
    // Counts dark pixels (grey below 100) in the band from 62 to 174, between the title's top and
    // just above the table's frame.
    for (int y = 250 / 4; y < top - 2; ++y)
        for (int x = 0; x < page.width(); ++x)
            titleInk += qGray(page.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(titleInk, 100);
}

TEST(PrintGrid, NothingIsPrintedForABadScaleOrARangeBeyondTheGrid)
{
    kordavo::test::TestEnv env;
    const TableGrid g = fullMonthGrid();
    GridPrintOptions zero;
    // A scale of zero leaves PrintGrid nothing to draw at, so it returns false.
    zero.scale = 0;
    EXPECT_FALSE(printToPdf(g, env.path(QStringLiteral("a.pdf")), QPageLayout::Portrait, zero));
    GridPrintOptions beyond;
    // The grid has columns 0 to 21, so a range starting at 22 lies entirely outside it.
    beyond.fromCol = 22;
    beyond.toCol = 30;
    EXPECT_FALSE(printToPdf(g, env.path(QStringLiteral("b.pdf")), QPageLayout::Portrait, beyond));
    // No page was written: QFileInfo reports size 0 both for an empty file and for one that does
    // not exist.
    EXPECT_EQ(QFileInfo(env.path(QStringLiteral("a.pdf"))).size(), 0);
    EXPECT_EQ(QFileInfo(env.path(QStringLiteral("b.pdf"))).size(), 0);
}

TEST(PrintGrid, PartOfTheGrid)
{
    KORDAVO_REQUIRE_TOOLS("pdftotext");
    kordavo::test::TestEnv env;
    const QString pdf = env.path(QStringLiteral("part.pdf"));
    const TableGrid g = fullMonthGrid();
    GridPrintOptions o;
    // After the swap the columns are 0 to 16, so the evening heading (column 16) is printed and
    // the weight (column 21) is not.
    o.fromCol = 16; // a reversed range is swapped
    o.toCol = 0;
    o.fromRow = 0;
    // Rows 0 to 2 are the heading and days 1 and 2; day 3's time 07:13 must not appear.
    o.toRow = 2;
    ASSERT_TRUE(printToPdf(g, pdf, QPageLayout::Portrait, o));
    const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).outText();
    EXPECT_TRUE(text.contains(QStringLiteral("ABENDS")));
    EXPECT_TRUE(text.contains(QStringLiteral("07:12")));
    EXPECT_FALSE(text.contains(QStringLiteral("GEWICHT")));
    EXPECT_FALSE(text.contains(QStringLiteral("07:13")));
}
