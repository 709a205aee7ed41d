/*
 * Checks TableGrid, the data model behind the table window and printing: a fixed grid of 22
 * columns by 32 rows filled by ErstelleTabelle from reading lines. Row 0 holds headings, column 0
 * the day numbers, and each of the four daily slots (Morgens, Messung2, Messung3, Abends) owns
 * four columns for time, systolic, diastolic and pulse, followed by a separator column; column 21
 * holds the day's weight mean. The tests trace how lines are placed, overwritten, skipped or stop
 * the build, then check copyText's tab and CR LF layout, the pixel geometry and the clamping of
 * selections. Most grids are built through filled, which first converts the lines to the display
 * form.
 */
#include "common/Convert.h"
#include "data/Reading.h"
#include "table/TableGrid.h"
#include "support/ReadingLines.h"

#include <gtest/gtest.h>

using namespace kordavo;
using kordavo::test::displayLines;

namespace {

// A morning reading on day 5 with weight 0, which counts as no weight.
const QString kMorning5 = QStringLiteral("Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0");

// Six blanks followed by the two-digit day: day 5 gives "      05".
QString dayText(int day)
{
    return QStringLiteral("      %1").arg(day, 2, 10, QLatin1Char('0'));
}

TableGrid filled(const QStringList &fileLines)
{
    TableGrid g;
    g.ErstelleTabelle(displayLines(fileLines));
    return g;
}

} // namespace

TEST(ErstelleTabelle, EmptyMonthHasHeadingsDayNumbersAndTwoBlanks)
{
    TableGrid g;
    // A cell written before the build must be overwritten by it.
    g.setCell(3, 7, QStringLiteral("old"));
    g.ErstelleTabelle({});
    ASSERT_EQ(g.colCount(), 22);
    ASSERT_EQ(g.rowCount(), 32);
    const QStringList headings = {"  DATUM",  "MORGENS",  "SYSTOLE",  "DIASTOLE", "   PULS", " ",
                                  "  MESS.2", "SYSTOLE",  "DIASTOLE", "   PULS",  " ",       "  MESS.3",
                                  "SYSTOLE",  "DIASTOLE", "   PULS",  " ",        " ABENDS", "SYSTOLE",
                                  "DIASTOLE", "   PULS",  " ",        " GEWICHT"};
    for (int c = 0; c < 22; ++c)
        EXPECT_EQ(g.cell(c, 0), headings[c]) << c;
    for (int r = 1; r < 32; ++r) {
        EXPECT_EQ(g.cell(0, r), dayText(r));
        for (int c = 1; c < 22; ++c)
            EXPECT_EQ(g.cell(c, r), QStringLiteral("  ")) << c << "," << r;
    }
    for (int c = 0; c < 22; ++c)
        EXPECT_EQ(g.colWidth(c), TableGrid::isSeparatorColumn(c) ? 15 : 60) << c;
    for (int r = 0; r < 32; ++r)
        EXPECT_EQ(g.rowHeight(r), 24);
}

TEST(ErstelleTabelle, EachSlotFillsItsFourColumnsWithTheValuesAsWritten)
{
    // One line per slot on day 5; the values appear exactly as written, padded with blanks.
    const TableGrid g = filled({
        kMorning5,
        QStringLiteral("Messung2 den 05.03.2024 Z=13:00 s=125, d=81, p=70, Gewicht=0"),
        QStringLiteral("Messung3 den 05.03.2024 Z=15:30 s=119, d=79, p=71, Gewicht=0"),
        QStringLiteral("Abends den 05.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,5"),
    });
    // Column 21 holds the weight with a "* " mark; the slots' separator columns keep two blanks.
    const QStringList row = {"    07:30 ", "    132 ", "    84 ", "    68 ",    "  ",         "    13:00 ",
                             "    125 ",   "    81 ",  "    70 ", "  ",         "    15:30 ", "    119 ",
                             "    79 ",    "    71 ",  "  ",      "    20:40 ", "    128 ",   "    81 ",
                             "    72 ",    "  ",       "  * 70,5"};
    for (int c = 1; c < 22; ++c)
        EXPECT_EQ(g.cell(c, 5), row[c - 1]) << c;
    // Neighbouring days 4 and 6 must stay blank.
    for (int c = 1; c < 22; ++c) {
        EXPECT_EQ(g.cell(c, 4), QStringLiteral("  "));
        EXPECT_EQ(g.cell(c, 6), QStringLiteral("  "));
    }
}

TEST(ErstelleTabelle, WeightCellOfADay)
{
    struct Case {
        const char *name;
        QStringList lines;
        int day;
        QString expected;
    };
    // Expected weight cells: 80,0 and 81,0 average to 80,5; readings without weight give "    0";
    // a weight of 0 is left out of the mean; 7,5 is padded to 07,5; (70,1 + 70,2 + 70,2) / 3 =
    // 70,17 rounds to 70,2; a day without readings keeps two blanks.
    const QList<Case> cases = {
        {"two weights give their mean",
         {"Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=80,0",
          "Abends den 05.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=81,0"},
         5,
         "  * 80,5"},
        {"readings without weight", {kMorning5}, 5, "    0"},
        {"a line without the weight marker", {"Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68"}, 5, "    0"},
        {"weight zero counts as none",
         {"Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0",
          "Abends den 05.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=75,0"},
         5,
         "  * 75,0"},
        {"at least two integer digits",
         {"Morgens den 09.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=7,5"},
         9,
         "  * 07,5"},
        {"one decimal",
         {"Morgens den 31.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=70,1",
          "Messung2 den 31.03.2024 Z=13:00 s=132, d=84, p=68, Gewicht=70,2",
          "Abends den 31.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,2"},
         31,
         "  * 70,2"},
        {"a day without readings keeps two blanks", {kMorning5}, 6, "  "},
    };
    for (const Case &c : cases) {
        const TableGrid g = filled(c.lines);
        EXPECT_EQ(g.cell(21, c.day), c.expected) << c.name;
    }
}

TEST(ErstelleTabelle, EachDayHasItsOwnMean)
{
    // Day 3 averages 80,0 and 82,0 to 81,0; day 4 has one weight; day 7 has only a zero weight,
    // giving "    0".
    const TableGrid g = filled({
        "Morgens den 03.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=80,0",
        "Abends den 03.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=82,0",
        "Morgens den 04.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=90,0",
        "Morgens den 07.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0",
    });
    EXPECT_EQ(g.cell(21, 3), QStringLiteral("  * 81,0"));
    EXPECT_EQ(g.cell(21, 4), QStringLiteral("  * 90,0"));
    EXPECT_EQ(g.cell(21, 5), QStringLiteral("  "));
    EXPECT_EQ(g.cell(21, 7), QStringLiteral("    0"));
}

TEST(ErstelleTabelle, LaterLineOfTheSameSlotOverwritesAndBothWeightsCount)
{
    // Two Morgens lines on one day: the later line's values replace the earlier ones, but both
    // weights enter the mean (80,5).
    const TableGrid g = filled({
        "Morgens den 12.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=80,0",
        "Morgens den 12.03.2024 Z=08:15 s=141, d=90, p=77, Gewicht=81,0",
    });
    EXPECT_EQ(g.cell(1, 12), QStringLiteral("    08:15 "));
    EXPECT_EQ(g.cell(2, 12), QStringLiteral("    141 "));
    EXPECT_EQ(g.cell(3, 12), QStringLiteral("    90 "));
    EXPECT_EQ(g.cell(4, 12), QStringLiteral("    77 "));
    EXPECT_EQ(g.cell(21, 12), QStringLiteral("  * 80,5"));
}

TEST(ErstelleTabelle, ShortMonthStillHas31Rows)
{
    // February 2023 has 28 days, yet rows 29 to 31 still carry their day numbers with blank cells.
    const TableGrid g = filled({
        "Morgens den 28.02.2023 Z=07:30 s=132, d=84, p=68, Gewicht=0",
    });
    EXPECT_EQ(g.cell(2, 28), QStringLiteral("    132 "));
    for (int r = 29; r <= 31; ++r) {
        EXPECT_EQ(g.cell(0, r), dayText(r));
        EXPECT_EQ(g.cell(1, r), QStringLiteral("  "));
    }
}

TEST(ErstelleTabelle, BothBlankFormsAfterDenAndTheFileFormGiveTheSameCells)
{
    // Three inputs must give the same day 5 row: the display form, a display form with two blanks
    // after "den", and the raw file line.
    TableGrid fromDisplay = filled({kMorning5});
    TableGrid twoBlanks = filled({"Morgens den  05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0"});
    TableGrid raw;
    raw.ErstelleTabelle({kMorning5}); // the entry list without TABs
    for (int c = 0; c < 22; ++c) {
        EXPECT_EQ(twoBlanks.cell(c, 5), fromDisplay.cell(c, 5)) << c;
        EXPECT_EQ(raw.cell(c, 5), fromDisplay.cell(c, 5)) << c;
    }
}

TEST(ErstelleTabelle, RebuildingStartsFromScratch)
{
    TableGrid g = filled({kMorning5});
    // The second build clears everything from the first, including day 5's weight.
    g.ErstelleTabelle(displayLines({"Abends den 06.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=0"}));
    EXPECT_EQ(g.cell(1, 5), QStringLiteral("  "));
    EXPECT_EQ(g.cell(21, 5), QStringLiteral("  "));
    EXPECT_EQ(g.cell(16, 6), QStringLiteral("    20:40 "));
}

TEST(ErstelleTabelle, LinesThatFitNoDayOrSlotPlaceNoReading)
{
    // Day 32, the unknown slot "Mittags" and the single-digit day "5" place no reading in any slot
    // column.
    const TableGrid g = filled({
        "Morgens den 32.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=80,0",
        "Mittags den 05.03.2024 Z=12:00 s=132, d=84, p=68, Gewicht=80,0",
        "Morgens den 5.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=80,0",
    });
    for (int r = 1; r < 32; ++r)
        for (int c = 1; c < 21; ++c)
            EXPECT_EQ(g.cell(c, r), QStringLiteral("  ")) << c << "," << r;
    // The day of the unknown slot counts as a day with readings, but its
    // weight belongs to no reading.
    EXPECT_EQ(g.cell(21, 5), QStringLiteral("    0"));
    EXPECT_EQ(g.cell(21, 4), QStringLiteral("  "));
}

// The day-99 line between two day-5 lines neither ends day 5 nor adds its 70,0, so the mean stays
// (80,0 + 82,0) / 2 = 81,0.
TEST(ErstelleTabelle, ADateOfNoDayInBetweenKeepsTheWeightsOfTheDay)
{
    const TableGrid g = filled({
        "Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=80,0",
        "Messung2 den 99.03.2024 Z=12:00 s=132, d=84, p=68, Gewicht=70,0",
        "Abends den 05.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=82,0",
    });
    EXPECT_EQ(g.cell(21, 5), QStringLiteral("  * 81,0"));
}

TEST(ErstelleTabelle, HandEditedLinesBorrowNothingFromTheLineBefore)
{
    // A line without "den", and one without the time marker, come after a
    // proper reading: neither repeats it nor adds its weight again.
    TableGrid g;
    // Only the first line is converted for display; the next two lack "den" and the time marker
    // "Z=" and must be skipped entirely.
    g.ErstelleTabelle({
        SplitForDisplay(QStringLiteral("Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=80,0")),
        QStringLiteral("Abends 05.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=90,0"),
        QStringLiteral("Abends den 05.03.2024 s=128, d=81, p=72, Gewicht=90,0"),
    });
    EXPECT_EQ(g.cell(1, 5), QStringLiteral("    07:30 "));
    // The evening slot stays blank and the weight counts only the first line's 80,0.
    EXPECT_EQ(g.cell(16, 5), QStringLiteral("  "));
    EXPECT_EQ(g.cell(21, 5), QStringLiteral("  * 80,0"));
}

TEST(ErstelleTabelle, WeightThatIsNoNumberStopsWithTheGridFilledSoFar)
{
    TableGrid g;
    const QStringList entries = displayLines({
        "Morgens den 01.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=80,0",
        "Morgens den 02.03.2024 Z=07:35 s=133, d=85, p=69, Gewicht=achtzig",
        "Morgens den 03.03.2024 Z=07:40 s=134, d=86, p=70, Gewicht=0",
    });
    // The build stops at the bad weight and reports it as an error notice in the Outcome.
    const Outcome built = g.ErstelleTabelle(entries);
    EXPECT_FALSE(built.ok());
    EXPECT_EQ(built.notices(),
              QList<Notice>({{QStringLiteral("'achtzig' ist kein gültiger Gleitkommawert."), MsgType::Error}}));
    // Day 1 is complete, day 2 has its time but no weight, and day 3 was never reached.
    EXPECT_EQ(g.cell(21, 1), QStringLiteral("  * 80,0"));
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("    07:35 "));
    EXPECT_EQ(g.cell(21, 2), QStringLiteral("  "));
    EXPECT_EQ(g.cell(1, 3), QStringLiteral("  "));
}

// --- copy text -------------------------------------------------------------

TEST(CopyText, SingleCellIsItsTextAndCrLf)
{
    TableGrid g = filled({kMorning5});
    // One cell gives its text and CR LF; an empty cell gives its two blanks.
    EXPECT_EQ(g.copyText({2, 5, 2, 5}), QStringLiteral("    132 \r\n"));
    EXPECT_EQ(g.copyText({7, 9, 7, 9}), QStringLiteral("  \r\n"));
}

TEST(CopyText, WholeDataRowLeavesOutTheSeparatorsAndEndsWithTheWeight)
{
    TableGrid g = filled({
        "Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=80,0",
        "Abends den 05.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=81,0",
    });
    // A whole data row of 22 columns yields 18 fields, because the four separator columns are left
    // out.
    const QString text = g.copyText({0, 5, 21, 5});
    const QString b = QStringLiteral("  ");
    const QStringList texts = {dayText(5), "    07:30 ", "    132 ", "    84 ", "    68 ", b,         b, b, b, b, b, b,
                               b,          "    20:40 ", "    128 ", "    81 ", "    72 ", "  * 80,5"};
    ASSERT_EQ(texts.size(), 18);
    EXPECT_EQ(text, texts.join(u'\t') + QStringLiteral("\r\n"));
}

TEST(CopyText, RangeWithRow0UsesTheCopyHeadingsAndRestoresTheDisplayHeadings)
{
    TableGrid g = filled({kMorning5});
    // A range that contains row 0 copies the heading row with copy headings joined by two blanks
    // instead of TAB.
    const QString text = g.copyText({0, 0, 21, 1});
    const QString heading =
        QStringList{"  DATUM",   "MORGENS ", "SYST.  ", "DIAST.",     "   PULS  ", " ",       "  MESS.2  ", "SYST.   ",
                    "DIAST.  ",  "   PULS",  " ",       "  MESS.3  ", "SYST.   ",  "DIAST.",  "   PULS  ",  " ",
                    " ABENDS  ", "SYST.   ", "DIAST. ", "   PULS",    " ",         " GEWICHT"}
            .join(QStringLiteral("  "));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // The text ends with CR LF, so splitting it gives the heading line, the day 1 line and an
    // empty string.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], heading);
    EXPECT_TRUE(lines[1].startsWith(dayText(1) + u'\t'));
    EXPECT_EQ(lines[2], QString());
    // After copying, the grid again shows the display headings.
    EXPECT_EQ(g.cell(1, 0), QStringLiteral("MORGENS"));
    EXPECT_EQ(g.cell(2, 0), QStringLiteral("SYSTOLE"));
    EXPECT_EQ(g.cell(21, 0), QStringLiteral(" GEWICHT"));
}

TEST(CopyText, PartsOfRows)
{
    struct Case {
        GridRect range;
        QString expected;
    };
    // In the heading case, "   PULS  " is followed by two blanks, the separator " " and two more
    // blanks before "  MESS.2  ".
    const QList<Case> cases = {
        // A separator as the range's last column is still added.
        {{3, 5, 5, 5}, QStringLiteral("    84 \t    68 \t  \r\n")},
        // A separator inside the range is left out.
        {{4, 5, 6, 5}, QStringLiteral("    68 \t  \r\n")},
        // Heading cells follow each other with two blanks, separators too.
        {{4, 0, 6, 0},
         QStringLiteral("   PULS    "
                        "   "
                        "  MESS.2  \r\n")},
        // Two rows, each ended by CR LF; the range may come reversed.
        {{2, 6, 1, 5}, QStringLiteral("    07:30 \t    132 \r\n  \t  \r\n")},
    };
    TableGrid g = filled({kMorning5});
    for (const Case &c : cases)
        EXPECT_EQ(g.copyText(c.range), c.expected)
            << c.range.left << "," << c.range.top << "-" << c.range.right << "," << c.range.bottom;
}

TEST(Geometry, CellsTakeTheirSizePlusTheGridLine)
{
    TableGrid g = filled({});
    // Every cell adds a one-pixel grid line: 18 columns of 61 plus 4 separators of 16 give 1162,
    // and 32 rows of 25 give 800.
    EXPECT_EQ(g.contentWidth(), 18 * 61 + 4 * 16);
    EXPECT_EQ(g.contentHeight(), 32 * 25);
    EXPECT_EQ(g.columnLeft(1), 61);
    EXPECT_EQ(g.columnLeft(6), 5 * 61 + 16);
    EXPECT_EQ(g.rowTop(3), 75);
    EXPECT_EQ(g.cellAt({0, 0}), QPoint(0, 0));
    // Pixel (60, 24) is the grid line of cell (0, 0) and still belongs to it.
    EXPECT_EQ(g.cellAt({60, 24}), QPoint(0, 0));
    EXPECT_EQ(g.cellAt({61, 25}), QPoint(1, 1));
    // Separator column 5 starts at 5 * 61 = 305 and is 16 wide, so x = 320 is its last pixel.
    EXPECT_EQ(g.cellAt({5 * 61 + 15, 0}), QPoint(5, 0));
    // Points beyond the content map to the last cell (21, 31).
    EXPECT_EQ(g.cellAt({5000, 5000}), QPoint(21, 31));
}

TEST(Selection, IsKeptInOrderAndInsideTheGrid)
{
    TableGrid g;
    // Corners are put in order and clamped into the grid: {4, 3, 1, -2} becomes {1, 0, 4, 3}.
    g.setSelection({4, 3, 1, -2});
    EXPECT_EQ(g.selection(), (GridRect{1, 0, 4, 3}));
    // A range lying wholly beyond the grid collapses to the last cell (21, 31).
    g.setSelection({30, 40, 21, 31});
    EXPECT_EQ(g.selection(), (GridRect{21, 31, 21, 31}));
}
