/*
 * Checks the helpers for a single reading line: building a new line from its parts, parsing one
 * back into numbers, the per-slot prefix, letter, key and offset, the TAB-separated display form
 * and its join, sorting, and month names. The tests show that parsing, display and sorting accept
 * a freshly written line with two blanks after "den" and a saved line with one blank alike.
 */
#include "common/Convert.h"
#include "data/Reading.h"

#include <gtest/gtest.h>

using namespace kordavo;

namespace {
const QString kTwoBlanks = QStringLiteral("Morgens den  05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0");
// One blank after "den" and a weight with a decimal comma, which ParseReadingLine reads as 70.5.
const QString kOneBlank = QStringLiteral("Abends den 04.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,5");
} // namespace

TEST(Reading, NewLineHasTwoBlanksAfterDen)
{
    // Parts go in as text in the order slot, day, month, year, time, systolic, diastolic, pulse,
    // weight; the weight "0" still comes out as "Gewicht=0".
    Reading r{ReadingSlot::Morgens,   QStringLiteral("05"),    QStringLiteral("03"),
              QStringLiteral("2024"), QStringLiteral("07:30"), QStringLiteral("132"),
              QStringLiteral("84"),   QStringLiteral("68"),    QStringLiteral("0")};
    EXPECT_EQ(FormatNewReadingLine(r), kTwoBlanks);
}

TEST(Reading, SlotsHaveTheirPrefixesLettersAndKeys)
{
    // Indexed by slotIndex, so this array follows the slot order Morgens, Messung2, Messung3,
    // Abends; every prefix ends in one blank.
    const char *prefixes[] = {"Morgens den ", "Messung2 den ", "Messung3 den ", "Abends den "};
    for (const ReadingSlot s : kAllSlots) {
        const int i = slotIndex(s);
        EXPECT_EQ(slotPrefix(s), QString::fromUtf8(prefixes[i]));
        // Letters run from 'a' with the slot index, so Messung2 gets 'b'; keys run 1M, 2M and on,
        // and offsets step by 4, giving Abends 12.
        EXPECT_EQ(slotSortLetter(s), QChar(u'a' + i));
        EXPECT_EQ(slotHeaderKey(s), QString::number(i + 1) + u'M');
        EXPECT_EQ(slotOffset(s), 4 * i);
    }
    EXPECT_EQ(dayX(1), 41);
    // With Abends at offset 12 this pins dayX(31) to 521, while day 1 sits at 41.
    EXPECT_EQ(dayX(31) + slotOffset(ReadingSlot::Abends), 533);
}

struct ParseCase {
    QString line;
    ReadingSlot slot;
    int day, sys, dia, pulse;
    long double weight;
};

class ParseReading : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseReading, TakesTheNumbersApart)
{
    const ParseCase &c = GetParam();
    const ParsedReading r = ParseReadingLine(c.line);
    EXPECT_EQ(r.slot, c.slot);
    EXPECT_EQ(r.day, c.day);
    EXPECT_EQ(r.systolic, c.sys);
    EXPECT_EQ(r.diastolic, c.dia);
    EXPECT_EQ(r.pulse, c.pulse);
    EXPECT_EQ(r.weight, c.weight);
}

// Covers both blank counts after den, a line with no weight (expected as 0) and a blank before the
// comma after the pulse.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseReading,
    ::testing::Values(ParseCase{kTwoBlanks, ReadingSlot::Morgens, 5, 132, 84, 68, 0},
                      ParseCase{QStringLiteral("Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0"),
                                ReadingSlot::Morgens, 5, 132, 84, 68, 0},
                      ParseCase{kOneBlank, ReadingSlot::Abends, 4, 128, 81, 72, 70.5L},
                      ParseCase{QStringLiteral("Messung2 den 31.01.2017 Z=13:00 s=0, d=0, p=0"), ReadingSlot::Messung2,
                                31, 0, 0, 0, 0},
                      ParseCase{QStringLiteral("Messung3 den  09.12.2024 Z=15:30 s=230, d=95, p=101 , Gewicht=84"),
                                ReadingSlot::Messung3, 9, 230, 95, 101, 84}));

TEST(Reading, ANonNumberIsAConversionErrorNamingTheText)
{
    try {
        // The error carries only the offending field's text "1x2", not the whole line.
        ParseReadingLine(QStringLiteral("Morgens den 05.03.2024 Z=07:30 s=1x2, d=84, p=68, Gewicht=0"));
        FAIL();
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("1x2"));
    }
    // A decimal point instead of a comma in the weight also fails to convert.
    EXPECT_THROW(ParseReadingLine(QStringLiteral("Morgens den 05.03.2024 Z=07:30 s=1, d=8, p=6, Gewicht=7.5")),
                 ConversionError);
}

TEST(Reading, MonthAndYearOfALine)
{
    EXPECT_EQ(lineMonthText(kTwoBlanks), QStringLiteral("03"));
    EXPECT_EQ(lineYearText(kTwoBlanks), QStringLiteral("2024"));
    EXPECT_EQ(lineYearText(QStringLiteral("Abends den 04.03.2024")), QStringLiteral("2024"));
}

TEST(Reading, DisplayFormHasSevenPartsAndJoinsToOneBlank)
{
    const QString display = SplitForDisplay(kTwoBlanks);
    EXPECT_EQ(display.split(u'\t'),
              (QStringList{QStringLiteral("Morgens den "), QStringLiteral("05.03.2024 "), QStringLiteral("Z=07:30 "),
                           QStringLiteral("s=132, "), QStringLiteral("d=84, "), QStringLiteral("p=68, "),
                           QStringLiteral("Gewicht=0")}));
    EXPECT_EQ(JoinDisplay(display), QStringLiteral("Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0"));
    EXPECT_EQ(JoinDisplay(SplitForDisplay(kOneBlank)), kOneBlank);
}

TEST(Reading, DisplayFormOfALineWithoutWeight)
{
    const QStringList parts =
        SplitForDisplay(QStringLiteral("Abends den 04.03.2024 Z=20:40 s=128, d=81, p=72 ")).split(u'\t');
    ASSERT_EQ(parts.size(), 7);
    // Without a weight the pulse part loses its trailing blank and the seventh part is empty, so
    // the count stays seven.
    EXPECT_EQ(parts.at(5), QStringLiteral("p=72"));
    EXPECT_EQ(parts.at(6), QString());
}

TEST(Reading, SortingOrdersDaysThenSlotsAndCollapsesDuplicates)
{
    const QStringList in = {
        QStringLiteral("Abends den 10.03.2024 Z=20:40 s=1, d=1, p=1, Gewicht=0"),
        QStringLiteral("Morgens den 10.03.2024 Z=07:30 s=2, d=2, p=2, Gewicht=0"),
        QStringLiteral("Messung3 den 09.03.2024 Z=15:30 s=3, d=3, p=3, Gewicht=0"),
        QStringLiteral("Messung2 den 09.03.2024 Z=13:00 s=4, d=4, p=4, Gewicht=0"),
        QStringLiteral("Morgens den 10.03.2024 Z=07:30 s=2, d=2, p=2, Gewicht=0"),
    };
    // Day first, then slot in index order; the second identical Morgens line on the 10th is
    // dropped, leaving four of five.
    const QStringList out = SortReadingLines(in);
    ASSERT_EQ(out.size(), 4);
    EXPECT_TRUE(out.at(0).startsWith(QStringLiteral("Messung2 den 09")));
    EXPECT_TRUE(out.at(1).startsWith(QStringLiteral("Messung3 den 09")));
    EXPECT_TRUE(out.at(2).startsWith(QStringLiteral("Morgens den 10")));
    EXPECT_TRUE(out.at(3).startsWith(QStringLiteral("Abends den 10")));
}

TEST(Reading, SortingMixesDisplayLinesAndANewRawLine)
{
    const QString display = SplitForDisplay(QStringLiteral("Abends den 05.03.2024 Z=20:40 s=1, d=1, p=1, Gewicht=0"));
    const QStringList out = SortReadingLines({display, kTwoBlanks});
    // Each line keeps the form it came in, raw or TAB-split, while the Morgens reading of the 5th
    // still sorts before the Abends one.
    EXPECT_EQ(out, (QStringList{kTwoBlanks, display}));
}

TEST(Reading, MonthNames)
{
    // Months count from 1; 0 and 13 give an empty string.
    EXPECT_EQ(GibMonatLang(3), QStringLiteral("März"));
    EXPECT_EQ(GibMonatLang(12), QStringLiteral("Dezember"));
    EXPECT_EQ(GibMonatLang(0), QString());
    EXPECT_EQ(GibMonatLang(13), QString());
}
