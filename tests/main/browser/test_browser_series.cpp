/*
 * Tests the daily-mean table built from collected readings, the day windows read from it, the
 * monthly grade with its plausibility warning, and the notice of missing days. Reading lines go
 * through collect into MeanCollectors, whose daily lists hold "DD_value" texts.
 * GibDieTagesMittelwerte turns those lists into a DailyMeanTable of rounded mean texts per measure
 * and day. WindowHasData, AxisMaximum and MissingDaysNotice read only that table. Some tests fill
 * the daily lists directly to reach keys that no reading line would make, and the monthly grading
 * takes mean texts with a decimal comma.
 */
#include "BrowserFixtures.h"
#include "browser/BrowserSeries.h"
#include "common/Convert.h"

#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// Builds the table the way the program does: every line is collected into fresh collectors, then
// the daily means are taken from them.
DailyMeanTable tableOf(const QStringList &lines)
{
    MeanCollectors c;
    collect(c, lines);
    return GibDieTagesMittelwerte(c);
}

} // namespace

// Worked numbers: day 3 systolic is (120+125+131)/3 = 125,33, shown as 125. Pulse is (60+61+65)/3
// = 62. Day 4 systolic (120+121)/2 = 120,50 shows that a half rounds up to 121. A day without a
// reading reads "0".
TEST(DailyMeans, RoundsTheTwoDecimalMeanHalfUp)
{
    const DailyMeanTable t = tableOf({
        readingLine({1, 2017}, ReadingSlot::Morgens, 3, 120, 80, 60),
        readingLine({1, 2017}, ReadingSlot::Messung2, 3, 125, 81, 61),
        readingLine({1, 2017}, ReadingSlot::Abends, 3, 131, 83, 65),
        readingLine({1, 2017}, ReadingSlot::Morgens, 4, 120, 90, 70),
        readingLine({1, 2017}, ReadingSlot::Abends, 4, 121, 91, 71),
    });
    EXPECT_EQ(t.at(Measure::Systolic, 3), "125"); // 125,33
    EXPECT_EQ(t.at(Measure::Diastolic, 3), "81"); // 81,33
    EXPECT_EQ(t.at(Measure::Pulse, 3), "62");     // 62,00
    EXPECT_EQ(t.at(Measure::Systolic, 4), "121"); // 120,50 goes up
    EXPECT_EQ(t.at(Measure::Diastolic, 4), "91"); // 90,50
    EXPECT_EQ(t.at(Measure::Systolic, 2), "0");   // no reading
    EXPECT_EQ(t.at(Measure::Pulse, 31), "0");
}

// Zero is averaged like any other value, not taken as missing: (0+130)/2 = 65 and (0+70)/2 = 35.
TEST(DailyMeans, ReadingsOfValueZeroCountInTheMean)
{
    const DailyMeanTable t = tableOf({readingLine({1, 2017}, ReadingSlot::Morgens, 7, 0, 0, 0),
                                      readingLine({1, 2017}, ReadingSlot::Abends, 7, 130, 80, 70)});
    EXPECT_EQ(t.at(Measure::Systolic, 7), "65");
    EXPECT_EQ(t.at(Measure::Pulse, 7), "35");
}

TEST(DailyMeans, RunsOfDayKeysAndOddEntries)
{
    MeanCollectors c;
    // A day split into two runs keeps the mean of its last run; an entry
    // without "_" belongs to the day before it; keys that are no day of a
    // month are passed over.
    c.dailySystolic = {"03_120", "04_130", "03_140", "05_100", "110", "00_150", "32_150", "5_150"};
    c.dailyDiastolic = {"03_80"};
    const DailyMeanTable t = GibDieTagesMittelwerte(c);
    // Day 3 first gets 120, then 04_130 ends that run, and the later run 03_140 replaces it, so
    // only 140 counts.
    EXPECT_EQ(t.at(Measure::Systolic, 3), "140");
    EXPECT_EQ(t.at(Measure::Systolic, 4), "130");
    // The entry "110" joins day 5 with 100, giving 105. The following "5_150" does not change day
    // 5, so that key is not counted as a day.
    EXPECT_EQ(t.at(Measure::Systolic, 5), "105");
    EXPECT_EQ(t.at(Measure::Diastolic, 3), "80");
    // A measure whose daily list is empty reads "0" for every day.
    EXPECT_EQ(t.at(Measure::Pulse, 3), "0");
}

// One value that is not a number makes the whole computation throw ConversionError; the entry is
// not skipped.
TEST(DailyMeans, AValueThatIsNoNumberStopsTheComputation)
{
    MeanCollectors c;
    c.dailySystolic = {"03_120", "03_1x0"};
    EXPECT_THROW(GibDieTagesMittelwerte(c), ConversionError);
}

// The line goes through the three collector steps the program uses; only the daily list is checked
// before the reset, as "05_132".
TEST(DailyMeans, TheListResetEmptiesThePageAndDailyListsAndZeroesTheMeanTexts)
{
    MeanCollectors c;
    const QString line = readingLine({1, 2017}, ReadingSlot::Morgens, 5, 132, 84, 68);
    c.EstelleMonatsMittelw_Zahlenausgabe(line);
    c.ErstelleMonatsMittelwert(line);
    c.ErstelleTagesMittelwert(line);
    ASSERT_EQ(c.dailySystolic, QStringList{"05_132"});
    // Empties the page and daily lists and sets the four page mean texts to "0". The chart's own
    // lists are left as they are.
    MachDieListenFuerDenBrowserLeer(c);
    EXPECT_TRUE(c.pageSystolic.isEmpty() && c.pageDiastolic.isEmpty() && c.pagePulse.isEmpty());
    EXPECT_TRUE(c.dailySystolic.isEmpty() && c.dailyDiastolic.isEmpty() && c.dailyPulse.isEmpty());
    for (const QString &mean : {c.pageSystolicMean, c.pageDiastolicMean, c.pagePulseMean, c.pagePulsePressureMean})
        EXPECT_EQ(mean, "0");
    EXPECT_EQ(c.chartSystolic.size(), 1); // the chart's own lists stay
}

// From this test and the later ones, window 1 covers days 1–14, window 2 covers 15–28, and
// RestdesMonats covers 29–31.
TEST(DayWindows, AWindowHasDataWhenAnyMeasureOfItsDaysIsNotZero)
{
    MeanCollectors c;
    c.dailyPulse = {"15_70"}; // only a pulse, on the first day of window 2
    c.dailyDiastolic = {"31_80"};
    const DailyMeanTable t = GibDieTagesMittelwerte(c);
    EXPECT_FALSE(WindowHasData(t, "zweiWochen1"));
    EXPECT_TRUE(WindowHasData(t, "zweiWochen2"));
    EXPECT_TRUE(WindowHasData(t, "[diagramm zweiWochen2]")); // by containment
    EXPECT_TRUE(WindowHasData(t, "RestdesMonats"));
    // A name that contains none of the window names, or is empty, matches no window and reports no
    // data.
    EXPECT_FALSE(WindowHasData(t, "zweiWochen"));
    EXPECT_FALSE(WindowHasData(t, ""));
}

// Worked results of the axis maximum: 144 and 145 give 150, 151 gives 160 and 155 gives 170. Also,
// 120 and 125 give 130, 135 gives 150, and 9 gives 20.
TEST(DayWindows, AxisMaximumGoesToTheEvenTenOnTies)
{
    struct Case {
        int highest;
        const char *expected;
    };
    for (const Case &k : {Case{145, "150"}, Case{155, "170"}, Case{151, "160"}, Case{144, "150"}, Case{120, "130"},
                          Case{125, "130"}, Case{135, "150"}, Case{9, "20"}}) {
        MeanCollectors c;
        // Day 2 keeps a low value of 5 in window 1, so only the highest systolic value of the case
        // varies.
        c.dailySystolic = {"02_5", QStringLiteral("09_%1").arg(k.highest)};
        // A higher pulse does not lift the axis.
        c.dailyPulse = {"03_250"};
        const DailyMeanTable t = GibDieTagesMittelwerte(c);
        EXPECT_EQ(AxisMaximum(t, "zweiWochen1"), k.expected) << k.highest;
    }
    // A table with no means gives the axis maximum "10" in every window.
    const DailyMeanTable empty;
    for (const char *w : {"zweiWochen1", "zweiWochen2", "RestdesMonats"})
        EXPECT_EQ(AxisMaximum(empty, w), "10");
}

// Days 14/15 and 28/29 are the window borders. Window 1 sees only 140 (axis 150), window 2 sees
// 171 but not 99 (axis 180), and the rest sees 201 (axis 210).
TEST(DayWindows, EachWindowTakesOnlyItsOwnDays)
{
    MeanCollectors c;
    c.dailySystolic = {"14_140", "15_171", "28_120", "29_99", "31_201"};
    const DailyMeanTable t = GibDieTagesMittelwerte(c);
    EXPECT_EQ(AxisMaximum(t, "zweiWochen1"), "150");
    EXPECT_EQ(AxisMaximum(t, "zweiWochen2"), "180");
    EXPECT_EQ(AxisMaximum(t, "RestdesMonats"), "210");
}

// The means come as texts with a decimal comma. The borders are shown by pairs such as 179,50
// against 179,49 systolic and 200 against 205 diastolic.
TEST(Grading, MonthlyGradeAndWarningOfTheEdgeCases)
{
    const QString grade3 = QStringLiteral("Monatliche Mittelwerte: Grad 3 Hypertonie (schwerer Bluthochdruck)");
    const QString grade2 = QStringLiteral("Monatliche Mittelwerte: Grad 2 Hypertonie (mittelschwerer Bluthochdruck)");
    const QString grade1 = QStringLiteral("Monatliche Mittelwerte: Grad 1 Hypertonie (leichter Bluthochdruck)");
    const QString high = QStringLiteral("Monatliche Mittelwerte: Hochnormal");
    const QString normal = QStringLiteral("Monatliche Mittelwerte: Normal/Optimal ");
    const QString none = QStringLiteral("Monatliche Mittelwerte: ");
    const QString sysLow =
        QStringLiteral("Überprüfen Sie Ihre Eingaben der systolischen Werte! Die Werte sind sehr niedrig!");
    const QString diaHigh =
        QStringLiteral("Überprüfen Sie Ihre Eingaben der diastolischen Werte! Die Werte sind viel zu hoch!");
    const QString diaLow =
        QStringLiteral("Überprüfen Sie Ihre Eingaben der diastolischen Werte! Die Werte sind viel zu niedrig!");
    struct Case {
        const char *s;
        const char *d;
        QString text;
        const char *colour;
        QString warning;
    };
    // Each case gives the systolic and diastolic mean texts, the expected grade text, its colour
    // as a hex text and the expected warning, where an empty QString means no warning.
    const Case cases[] = {
        {"179,50", "89,40", grade3, "#ED1B24", {}}, // S rounds to 180
        {"120,00", "110,00", grade3, "#ED1B24", {}},
        {"120,00", "200,00", grade3, "#ED1B24", diaHigh},
        {"120,00", "205,00", none, "#FFFFFF", diaHigh}, // above 200 is no grade 3
        {"181,00", "205,00", grade3, "#ED1B24", diaHigh},
        {"179,49", "80,00", grade2, "#FA572E", {}},
        {"120,00", "109,49", grade2, "#FA572E", {}},
        {"160,00", "100,00", grade2, "#FA572E", {}},
        {"150,00", "45,00", grade1, "#FF925F", diaLow},
        {"120,00", "90,00", grade1, "#FF925F", {}},
        {"139,49", "70,00", high, "#FEF200", {}},
        {"120,00", "85,00", high, "#FEF200", {}},
        {"128,00", "84,00", normal, "#B5E51D", {}},
        {"105,00", "50,00", normal, "#B5E51D", {}},
        {"104,00", "70,00", none, "#FFFFFF", sysLow},
        {"104,49", "49,49", none, "#FFFFFF", diaLow}, // the diastolic warning wins
        {"120,00", "49,00", none, "#FFFFFF", diaLow},
        {"0", "0", none, "#FFFFFF", diaLow}, // a month without readings
        {"", "", none, "#FFFFFF", diaLow},   // means never collected
    };
    for (const Case &k : cases) {
        const MonthlyGradeResult g = MonthlyGrade(k.s, k.d);
        EXPECT_EQ(g.text, k.text) << k.s << " / " << k.d;
        EXPECT_EQ(g.colour, k.colour) << k.s << " / " << k.d;
        EXPECT_EQ(PlausibilityWarning(k.s, k.d), k.warning) << k.s << " / " << k.d;
    }
}

// Both functions throw ConversionError on a mean text that is not a number.
TEST(Grading, AMeanThatIsNoNumberIsAConversionError)
{
    EXPECT_THROW(MonthlyGrade("12x", "80"), ConversionError);
    EXPECT_THROW(PlausibilityWarning("120", "abc"), ConversionError);
}

// The notice lists the missing groups 1-14, 15-28 and 29-31, joined by " , ". A group with any
// data is left out, and 29-31 is left out when the month has fewer days.
TEST(MissingDays, NoticeForEachCombinationOfWindows)
{
    const QString start = QStringLiteral("[Es fehlen Daten der Tagesgruppe: ");
    // Other code relies on this length of the fixed opening text, so the two must stay equal.
    ASSERT_EQ(start.size(), kMissingDaysNoticeStartLength);
    struct Case {
        QStringList lines;
        int days;
        QString expected;
    };
    const Case cases[] = {
        {sameEveryDay(16, 20, 1, 2017, 120, 80, 70), 31, start + "1-14" + " , 29-31"},
        // The comma in front of the first missing group is deleted, which
        // leaves three blanks.
        {sameEveryDay(1, 28, 1, 2017, 120, 80, 70), 31, start + "  29-31"},
        {sameEveryDay(1, 28, 2, 2017, 120, 80, 70), 28, start},
        {sameEveryDay(1, 29, 2, 2016, 120, 80, 70), 29, start},
        {{}, 31, start + "1-14 , 15-28 , 29-31"},
        {{}, 28, start + "1-14 , 15-28"},
        {sameEveryDay(1, 14, 4, 2017, 120, 80, 70), 30, start + "  15-28 , 29-31"},
        {sameEveryDay(29, 30, 4, 2017, 120, 80, 70), 30, start + "1-14 , 15-28"},
        {sameEveryDay(1, 1, 3, 2017, 120, 80, 70) + sameEveryDay(31, 31, 3, 2017, 120, 80, 70), 31, start + "  15-28"},
    };
    // Each case's lines go through the full collect and mean path before the notice is built.
    for (const Case &k : cases)
        EXPECT_EQ(MissingDaysNotice(tableOf(k.lines), k.days), k.expected) << k.expected.toStdString();
}
