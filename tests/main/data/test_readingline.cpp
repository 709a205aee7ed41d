// Every way of reading a line against the same lines: the writer's lines
// read alike in all three, and each way keeps its own tolerance for lines
// edited by hand.
#include "data/ReadingLine.h"

#include <gtest/gtest.h>

namespace kordavo {
namespace {

// The parts that were set, in their fixed order, each text in brackets so
// that its blanks show.
QString describe(const LineParts &p)
{
    // Unset optionals are skipped, while a part set to an empty text still prints as name[], so
    // the expectations tell a part not found from one found empty.
    QStringList out;
    if (p.slot) {
        // Indexed by slotIndex, so this order must follow the slot order.
        const char *names[] = {"Morgens", "Messung2", "Messung3", "Abends"};
        out << QStringLiteral("slot[%1]").arg(QString::fromLatin1(names[slotIndex(*p.slot)]));
    }
    // The references bind to the members of p, which outlives the loop; this array, not the
    // struct, fixes the order the expected strings follow.
    const std::pair<const char *, const std::optional<QString> &> texts[] = {
        {"slotText", p.slotText},   {"date", p.date},   {"day", p.day},      {"dayDigits", p.dayDigits},
        {"month", p.month},         {"year", p.year},   {"time", p.time},    {"systolic", p.systolic},
        {"diastolic", p.diastolic}, {"pulse", p.pulse}, {"weight", p.weight}};
    for (const auto &[name, text] : texts) {
        if (text)
            out << QString::fromLatin1(name) + u'[' + *text + u']';
    }
    // pulseEndsLine carries no text and is printed only when true.
    if (p.pulseEndsLine)
        out << QStringLiteral("pulseEndsLine");
    return out.join(u' ');
}

// One line and what each of the three ways of reading makes of it, in the format describe
// produces.
struct Case {
    const char *what;
    const char *line;
    // What each way makes of it; "" when it sets nothing.
    const char *values, *fields, *cells;
};

// Read across a row: Values keeps the raw day text from after "den " (or from the line start when
// no known slot leads it) plus its two digits, and runs each number to the next comma; Fields in
// the no-commas row takes the rest of the line as systolic and sets nothing after it; Cells cuts
// at the markers, keeps trailing blanks, lets a part whose marker is missing shift into the next
// one, and sets nothing when "den" is absent. An empty line still gives Values an empty day and
// dayDigits.
const Case kCases[] = {
    {"a new line, two blanks after den", "Morgens den  05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0",
     "slot[Morgens] day[ 05] dayDigits[05] month[03] year[2024] systolic[132] diastolic[84] "
     "pulse[68] weight[0]",
     "slot[Morgens] day[05] month[03] year[2024] time[07:30] systolic[132] diastolic[84] "
     "pulse[68] weight[0]",
     "slotText[Morgens den ] date[05.03.2024 ] day[05] time[07:30 ] systolic[132 ] diastolic[84 ] "
     "pulse[68 ] weight[]"},
    {"a saved line with a weight", "Abends den 04.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,5",
     "slot[Abends] day[04] dayDigits[04] month[03] year[2024] systolic[128] diastolic[81] "
     "pulse[72] weight[70,5]",
     "slot[Abends] day[04] month[03] year[2024] time[20:40] systolic[128] diastolic[81] pulse[72] "
     "weight[70,5]",
     "slotText[Abends den ] date[04.03.2024 ] day[04] time[20:40 ] systolic[128 ] diastolic[81 ] "
     "pulse[72 ] weight[70,5]"},
    {"a list entry with its TABs turned into blanks",
     "Messung3 den   09.12.2024  Z=15:30  s=230,  d=95,  p=101 ,  Gewicht=84 ",
     "slot[Messung3] day[  09] dayDigits[09] month[12] year[2024] systolic[230] diastolic[95] "
     "pulse[101] weight[84 ]",
     "slot[Messung3] day[09] month[12] year[2024] time[15:30] systolic[230] diastolic[95] "
     "pulse[101] weight[84]",
     "slotText[Messung3 den ] date[09.12.2024  ] day[09] time[15:30  ] systolic[230  ] "
     "diastolic[95  ] pulse[101   ] weight[84]"},
    {"no weight marker", "Messung2 den 05.03.2024 Z=13:00 s=132, d=84, p=68",
     "slot[Messung2] day[05] dayDigits[05] month[03] year[2024] systolic[132] diastolic[84] "
     "pulse[68]",
     "slot[Messung2] day[05] month[03] year[2024] time[13:00] systolic[132] diastolic[84] "
     "pulse[68] pulseEndsLine",
     "slotText[Messung2 den ] date[05.03.2024 ] day[05] time[13:00 ] systolic[132 ] "
     "diastolic[84 ] pulse[68] weight[]"},
    {"no den", "Abends 05.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=90,0",
     "day[Abends 05] dayDigits[05] month[03] year[2024] systolic[128] diastolic[81] pulse[72] "
     "weight[90,0]",
     "day[Abends 05] month[03] year[2024] time[20:40] systolic[128] diastolic[81] pulse[72] "
     "weight[90,0]",
     ""},
    {"no time marker", "Abends den 05.03.2024 s=128, d=81, p=72, Gewicht=90,0",
     "slot[Abends] day[05] dayDigits[05] month[03] year[2024] systolic[128] diastolic[81] "
     "pulse[72] weight[90,0]",
     "slot[Abends] day[05] month[03] year[2024] systolic[128] diastolic[81] pulse[72] weight[90,0]",
     "slotText[Abends den ] date[] day[] time[05.03.2024 ] systolic[128 ] diastolic[81 ] "
     "pulse[72 ] weight[90,0]"},
    {"no diastolic marker", "Morgens den 03.03.2024 Z=07:30 s=132, p=68, Gewicht=70,0",
     "slot[Morgens] day[03] dayDigits[03] month[03] year[2024] systolic[132] pulse[68] "
     "weight[70,0]",
     "slot[Morgens] day[03] month[03] year[2024] time[07:30] systolic[132] pulse[68] weight[70,0]",
     "slotText[Morgens den ] date[03.03.2024 ] day[03] time[07:30 ] systolic[] diastolic[132 ] "
     "pulse[68 ] weight[70,0]"},
    {"no commas", "Morgens den 03.03.2024 Z=07:30 s=132 d=84 p=68 Gewicht=70,0",
     "slot[Morgens] day[03] dayDigits[03] month[03] year[2024] systolic[132 d=84 p=68 Gewicht=70] "
     "diastolic[84 p=68 Gewicht=70] pulse[68 Gewicht=70] weight[70,0]",
     "slot[Morgens] day[03] month[03] year[2024] time[07:30] systolic[132 d=84 p=68 Gewicht=70]",
     "slotText[Morgens den ] date[03.03.2024 ] day[03] time[07:30 ] systolic[132 ] diastolic[84 ] "
     "pulse[68 ] weight[70,0]"},
    {"a weight with letters", "Morgens den 03.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=achtzig",
     "slot[Morgens] day[03] dayDigits[03] month[03] year[2024] systolic[132] diastolic[84] "
     "pulse[68] weight[achtzig]",
     "slot[Morgens] day[03] month[03] year[2024] time[07:30] systolic[132] diastolic[84] "
     "pulse[68] weight[achtzig]",
     "slotText[Morgens den ] date[03.03.2024 ] day[03] time[07:30 ] systolic[132 ] diastolic[84 ] "
     "pulse[68 ] weight[achtzig]"},
    {"an unknown slot", "Mittags den 05.03.2024 Z=12:00 s=132, d=84, p=68, Gewicht=80,0",
     "day[Mittags den 05] dayDigits[05] month[03] year[2024] systolic[132] diastolic[84] "
     "pulse[68] weight[80,0]",
     "day[05] month[03] year[2024] time[12:00] systolic[132] diastolic[84] pulse[68] weight[80,0]",
     "slotText[Mittags den ] date[05.03.2024 ] day[05] time[12:00 ] systolic[132 ] diastolic[84 ] "
     "pulse[68 ] weight[80,0]"},
    {"a one-digit day", "Morgens den 5.03.2024 Z=07:30 s=131, d=82, p=66, Gewicht=0",
     "slot[Morgens] day[5] dayDigits[ 5] month[03] year[2024] systolic[131] diastolic[82] "
     "pulse[66] weight[0]",
     "slot[Morgens] day[5] month[03] year[2024] time[07:30] systolic[131] diastolic[82] pulse[66] "
     "weight[0]",
     "slotText[Morgens den ] date[5.03.2024 ] day[5.] time[07:30 ] systolic[131 ] diastolic[82 ] "
     "pulse[66 ] weight[]"},
    {"an empty line", "", "day[] dayDigits[]", "", ""},
};

TEST(ReadingLine, EachWayKeepsItsOwnTolerance)
{
    // Each case runs through all three ways, with its name streamed into any failing expectation
    // to identify the row.
    for (const Case &c : kCases) {
        const QString line = QString::fromUtf8(c.line);
        // Converted to std::string so a mismatch prints both descriptions in full.
        EXPECT_EQ(describe(SplitReadingLine(line, LineReading::Values)).toStdString(), c.values) << c.what;
        EXPECT_EQ(describe(SplitReadingLine(line, LineReading::Fields)).toStdString(), c.fields) << c.what;
        EXPECT_EQ(describe(SplitReadingLine(line, LineReading::Cells)).toStdString(), c.cells) << c.what;
    }
}

TEST(ReadingLine, TheWritersLinesReadAlikeInEveryWay)
{
    // A new line with two blanks and a saved one with one blank, zero values and a comma weight.
    for (const QString &line : {QStringLiteral("Morgens den  05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0"),
                                QStringLiteral("Abends den 31.12.2024 Z=20:40 s=0, d=0, p=0, Gewicht=105,5")}) {
        const LineParts values = SplitReadingLine(line, LineReading::Values);
        const LineParts fields = SplitReadingLine(line, LineReading::Fields);
        const LineParts cells = SplitReadingLine(line, LineReading::Cells);
        EXPECT_EQ(values.slot, fields.slot);
        // Values keeps blanks in day, so its clean two digits are what match the day Fields finds.
        EXPECT_EQ(values.dayDigits, fields.day);
        EXPECT_EQ(cells.day, fields.day);
        EXPECT_EQ(values.month, fields.month);
        EXPECT_EQ(values.year, fields.year);
        // Cells keeps trailing blanks on the time and the numbers, so they are trimmed before
        // comparing with Fields.
        EXPECT_EQ(cells.time->trimmed(), fields.time);
        // Member pointers let one loop compare systolic, diastolic and pulse across the ways.
        for (auto part : {&LineParts::systolic, &LineParts::diastolic, &LineParts::pulse}) {
            EXPECT_EQ(values.*part, fields.*part);
            EXPECT_EQ((cells.*part)->trimmed(), fields.*part);
        }
        EXPECT_EQ(values.weight, fields.weight);
        // Period reads only month and year, so only those are compared.
        const LineParts period = SplitReadingLine(line, LineReading::Period);
        EXPECT_EQ(period.month, fields.month);
        EXPECT_EQ(period.year, fields.year);
    }
}

TEST(ReadingLine, ThePeriodOfATableOpenedForEditing)
{
    const struct {
        const char *line;
        const char *period;
    } cases[] = {
        {"Abends den 04.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,5", "month[03] year[2024]"},
        // Two blanks after "den": the day keeps its blank, month and year do not care.
        {"Morgens den  05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0", "month[03] year[2024]"},
        {"05.3.2024", "month[3] year[2024]"},
        {"Morgens den 05.03", "month[] year[03]"},
        {"Morgens den 05", "month[] year[05]"},
        {"", "month[] year[]"},
    };
    // Period splits at the dots: "05.3.2024" keeps the month unpadded, one dot puts the text after
    // it into year and leaves month empty, and with no dot year takes what follows "den ".
    for (const auto &c : cases)
        EXPECT_EQ(describe(SplitReadingLine(QString::fromUtf8(c.line), LineReading::Period)).toStdString(), c.period)
            << c.line;
}

TEST(ReadingLine, TheEntryListKeepsEveryCharacterButTheBlanksBehindDen)
{
    const struct {
        const char *line;
        const char *display;
    } cases[] = {
        {"Morgens den  05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0",
         "slotText[Morgens den ] date[05.03.2024 ] time[Z=07:30 ] systolic[s=132, ] diastolic[d=84, ] "
         "pulse[p=68, ] weight[Gewicht=0]"},
        // Without a weight the pulse is trimmed; without "den" nothing is the slot.
        {"Abends 05.03.2024 Z=20:40 s=128, d=81, p=72 ",
         "slotText[] date[Abends 05.03.2024 ] time[Z=20:40 ] systolic[s=128, ] diastolic[d=81, ] "
         "pulse[p=72] weight[]"},
        // A missing marker: the part in front of it takes all that is left.
        {"Morgens den 03.03.2024 Z=07:30 s=132, p=68, Gewicht=70,0",
         "slotText[Morgens den ] date[03.03.2024 ] time[Z=07:30 ] "
         "systolic[s=132, p=68, Gewicht=70,0] diastolic[] pulse[] weight[]"},
        {"", "slotText[] date[] time[] systolic[] diastolic[] pulse[] weight[]"},
    };
    // Unlike Cells, Display keeps each marker with its part, and every part is set, even for an
    // empty line.
    for (const auto &c : cases)
        EXPECT_EQ(describe(SplitReadingLine(QString::fromUtf8(c.line), LineReading::Display)).toStdString(), c.display)
            << c.line;
}

TEST(ReadingLine, TheOrderOfALineIsItsDayAndTheLastSlotWordInIt)
{
    const struct {
        const char *line;
        const char *order;
    } cases[] = {
        {"Abends den 04.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=70,5", "slot[Abends] dayDigits[04]"},
        // The slot word needs no blank behind it; the later slot wins.
        {"Messung2 denAbends den", "slot[Abends]"},
        {"Abends den Morgens den 5.3.", "slot[Abends] dayDigits[ 5]"},
        {"4.03.2024", "dayDigits[4]"},
        {".", "dayDigits[]"},
        {"Mittags den 05", ""},
    };
    // Order sets only slot and dayDigits; dayDigits need just a dot, so "4.03.2024" works without
    // a slot, while "Mittags den 05" has neither a known slot word nor a dot and sets nothing.
    for (const auto &c : cases)
        EXPECT_EQ(describe(SplitReadingLine(QString::fromUtf8(c.line), LineReading::Order)).toStdString(), c.order)
            << c.line;
}

TEST(ReadingLine, DayDigitsAreTheTwoCharactersInFrontOfTheFirstDot)
{
    // The two characters before the first dot, fewer when the dot is nearer the start, so a blank
    // in front counts; with no dot the result is empty.
    EXPECT_EQ(DayDigits(QStringLiteral("Abends den 04.03.2024")), QStringLiteral("04"));
    EXPECT_EQ(DayDigits(QStringLiteral("4.03.2024")), QStringLiteral("4"));
    EXPECT_EQ(DayDigits(QStringLiteral("Abends")), QString());
}

} // namespace
} // namespace kordavo
