/*
 * Tests for the mean collectors, which read values from saved reading lines after s=, d= and p=.
 * The page means are recomputed from the page lists after every line. The chart means need two
 * readings, daily entries are tagged with the day, and the weight list is built separately. Means
 * are texts with two decimals and a decimal comma. A value that is no number throws
 * ConversionError but stays in its list, so every later call throws until clearPageLists() empties
 * the lists.
 */
#include "common/Convert.h"
#include "data/MeanCollectors.h"
#include "support/ReadingLines.h"

#include <gtest/gtest.h>

using namespace kordavo;

using S = ReadingSlot;
using test::readingLine;

TEST(Collectors, ChartMeansNeedTwoReadings)
{
    MeanCollectors c;
    // One reading is not enough for chart means. With the second: (130 + 140) / 2 = 135,00, pulse
    // (70 + 75) / 2 = 72,50, and pulse pressure (50 + 50) / 2 = 50,00.
    c.EstelleMonatsMittelw_Zahlenausgabe(readingLine(S::Morgens, 1, 130, 80, 70));
    EXPECT_FALSE(ComputeChartMeans(c).computed);
    c.EstelleMonatsMittelw_Zahlenausgabe(readingLine(S::Abends, 1, 140, 90, 75));
    const ChartMeans m = ComputeChartMeans(c);
    ASSERT_TRUE(m.computed);
    EXPECT_EQ(m.systolicText, QStringLiteral("135,00"));
    EXPECT_EQ(m.diastolicText, QStringLiteral("85,00"));
    EXPECT_EQ(m.pulseText, QStringLiteral("72,50"));
    EXPECT_EQ(m.pulsePressureText, QStringLiteral("50,00"));
    EXPECT_EQ(m.systolic, 135.0L);
}

TEST(Collectors, PageMeansFollowEveryLine)
{
    MeanCollectors c;
    c.ErstelleMonatsMittelwert(readingLine(S::Morgens, 5, 132, 84, 68));
    EXPECT_EQ(c.pageSystolicMean, QStringLiteral("132,00"));
    EXPECT_EQ(c.pagePulsePressureMean, QStringLiteral("48,00"));
    // A zero reading counts like any other: (132 + 0) / 2 = 66,00, and the pulse (68 + 0) / 2 =
    // 34,00.
    c.ErstelleMonatsMittelwert(readingLine(S::Abends, 5, 0, 0, 0));
    EXPECT_EQ(c.pageSystolicMean, QStringLiteral("66,00"));
    EXPECT_EQ(c.pagePulseMean, QStringLiteral("34,00"));
}

TEST(Collectors, PageMeansAfterEveryLineAreThoseOfTheWholeListSoFar)
{
    // Decimal and large values, so any change of order or precision in the
    // sums would show in the second decimal.
    const QStringList values = {"132", "0", "127,333", "1e3", "99,995", "133,7", "80", "281", "1,005"};
    MeanCollectors c;
    // The loop runs 2000 lines through 9 values, with the diastolic index stepped by (i * 7 + 3)
    // mod 9 so that the pairs vary. "1e3" is taken as a number.
    for (qsizetype i = 0; i < 2000; ++i) {
        const QString v = values.at(i % values.size());
        const QString w = values.at((i * 7 + 3) % values.size());
        c.ErstelleMonatsMittelwert("Morgens den 05.03.2024 Z=07:30 s=" + v + ", d=" + w + ", p= " + v + " , Gewicht=0");
        ASSERT_EQ(c.pageSystolicMean, MeanText(MeanOf(c.pageSystolic))) << i;
        ASSERT_EQ(c.pageDiastolicMean, MeanText(MeanOf(c.pageDiastolic))) << i;
        ASSERT_EQ(c.pagePulseMean, MeanText(MeanOf(c.pagePulse))) << i;
        ASSERT_EQ(c.pagePulsePressureMean, PulsePressureMeanText(c.pageSystolic, c.pageDiastolic)) << i;
    }
    // Lists set from outside are taken as they stand.
    c.clearPageLists();
    // The lists are assigned after clearPageLists(), and the next line is appended to them. That
    // gives (100 + 120) / 2 = 110,00 and a pulse pressure of (40 + 40) / 2 = 40,00. After 140:
    // (100 + 120 + 140) / 3 = 120,00, and the pulse (50 + 70 + 90) / 3 = 70,00.
    c.pageSystolic = QStringList{"100"};
    c.pageDiastolic = QStringList{"60"};
    c.pagePulse = QStringList{"50"};
    c.ErstelleMonatsMittelwert(readingLine(S::Abends, 5, 120, 80, 70));
    EXPECT_EQ(c.pageSystolicMean, QStringLiteral("110,00"));
    EXPECT_EQ(c.pagePulsePressureMean, QStringLiteral("40,00"));
    c.ErstelleMonatsMittelwert(readingLine(S::Abends, 6, 140, 100, 90));
    EXPECT_EQ(c.pageSystolicMean, QStringLiteral("120,00"));
    EXPECT_EQ(c.pagePulseMean, QStringLiteral("70,00"));
}

TEST(Collectors, AValueThatIsNoNumberEndsEveryLaterCollectionToo)
{
    MeanCollectors c;
    c.ErstelleMonatsMittelwert(readingLine(S::Morgens, 5, 130, 80, 70));
    // The systolic mean is set before the diastolic value ends the line.
    EXPECT_THROW(c.ErstelleMonatsMittelwert("Abends den 05.03.2024 Z=20:00 s=140, d=8x, p=70, Gewicht=0"),
                 ConversionError);
    EXPECT_EQ(c.pageSystolicMean, QStringLiteral("135,00"));
    EXPECT_TRUE(c.pageDiastolicMean.isEmpty());
    EXPECT_TRUE(c.pagePulsePressureMean.isEmpty());
    // "8x" stays in the diastolic list, so even a valid line throws, naming that text.
    try {
        c.ErstelleMonatsMittelwert(readingLine(S::Morgens, 6, 120, 80, 70));
        FAIL() << "the value that is no number was forgotten";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("8x"));
    }
    // Only clearPageLists() removes the bad value.
    c.clearPageLists();
    c.ErstelleMonatsMittelwert(readingLine(S::Morgens, 6, 120, 80, 70));
    EXPECT_EQ(c.pageSystolicMean, QStringLiteral("120,00"));
}

TEST(Collectors, DailyEntriesCarryTheDay)
{
    MeanCollectors c;
    c.ErstelleTagesMittelwert(readingLine(S::Morgens, 5, 132, 84, 68));
    // Each entry is the two-digit day, an underscore and the value.
    EXPECT_EQ(c.dailySystolic, QStringList{QStringLiteral("05_132")});
    EXPECT_EQ(c.dailyDiastolic, QStringList{QStringLiteral("05_84")});
    EXPECT_EQ(c.dailyPulse, QStringList{QStringLiteral("05_68")});
}

TEST(Collectors, PulseIsTrimmedAndTakenUpToTheWeightMarker)
{
    // The pulse is trimmed and taken up to ", Gewicht", or to the end of the line if there is no
    // weight.
    EXPECT_EQ(pulseText(QStringLiteral("Abends den 04.03.2024 Z=20:40 s=128, d=81, p= 72 , Gewicht=70,5")),
              QStringLiteral("72"));
    EXPECT_EQ(pulseText(QStringLiteral("Abends den 04.03.2024 Z=20:40 s=128, d=81, p=72")), QStringLiteral("72"));
    EXPECT_EQ(systolicText(QStringLiteral("Abends den 04.03.2024 Z=20:40 s=128, d=81")), QStringLiteral("128"));
}

TEST(Collectors, PulsePressureNeedsEqualLists)
{
    // Lists of different lengths give an empty text. Equal lists give ((130 - 80) + (141 - 90)) /
    // 2 = 50,50.
    EXPECT_EQ(PulsePressureMeanText({QStringLiteral("130")}, {QStringLiteral("80"), QStringLiteral("85")}), QString());
    EXPECT_EQ(PulsePressureMeanText({QStringLiteral("130"), QStringLiteral("141")},
                                    {QStringLiteral("80"), QStringLiteral("90")}),
              QStringLiteral("50,50"));
}

TEST(Collectors, WeightListHoldsXAndWholeKilograms)
{
    MeanCollectors c;
    // A weight of 0 and a missing weight add nothing. 70,4 becomes 70 and 70,5 becomes 71.
    c.ErstelleGewichtsListe(readingLine(S::Morgens, 1, 1, 1, 1, "70,4"));
    c.ErstelleGewichtsListe(readingLine(S::Messung2, 2, 1, 1, 1, "70,5"));
    c.ErstelleGewichtsListe(readingLine(S::Abends, 31, 1, 1, 1, "0"));
    c.ErstelleGewichtsListe(QStringLiteral("Abends den 31.03.2024 Z=20:40 s=1, d=1, p=1"));
    EXPECT_EQ(c.weightList, (QStringList{QStringLiteral("41 70"), QStringLiteral("61 71")}));
}

TEST(Collectors, ANonNumericValueEndsTheMeanWithAConversionError)
{
    MeanCollectors c;
    // A non-numeric systolic value throws at once, with nothing collected before.
    EXPECT_THROW(
        c.ErstelleMonatsMittelwert(QStringLiteral("Morgens den 05.03.2024 Z=07:30 s=abc, d=84, p=68, Gewicht=0")),
        ConversionError);
}
