#include "Convert.h"
#include "MeanCollectors.h"
#include "ReadingLines.h"

#include <gtest/gtest.h>

using namespace kordavo;

using S = ReadingSlot;
using test::readingLine;

TEST(Collectors, ChartMeansNeedTwoReadings)
{
    MeanCollectors c;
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
    c.ErstelleMonatsMittelwert(readingLine(S::Abends, 5, 0, 0, 0));
    EXPECT_EQ(c.pageSystolicMean, QStringLiteral("66,00"));
    EXPECT_EQ(c.pagePulseMean, QStringLiteral("34,00"));
}

TEST(Collectors, DailyEntriesCarryTheDay)
{
    MeanCollectors c;
    c.ErstelleTagesMittelwert(readingLine(S::Morgens, 5, 132, 84, 68));
    EXPECT_EQ(c.dailySystolic, QStringList{QStringLiteral("05_132")});
    EXPECT_EQ(c.dailyDiastolic, QStringList{QStringLiteral("05_84")});
    EXPECT_EQ(c.dailyPulse, QStringList{QStringLiteral("05_68")});
}

TEST(Collectors, PulseIsTrimmedAndTakenUpToTheWeightMarker)
{
    EXPECT_EQ(pulseText(QStringLiteral("Abends den 04.03.2024 Z=20:40 s=128, d=81, p= 72 , Gewicht=70,5")),
              QStringLiteral("72"));
    EXPECT_EQ(pulseText(QStringLiteral("Abends den 04.03.2024 Z=20:40 s=128, d=81, p=72")), QStringLiteral("72"));
    EXPECT_EQ(systolicText(QStringLiteral("Abends den 04.03.2024 Z=20:40 s=128, d=81")), QStringLiteral("128"));
}

TEST(Collectors, PulsePressureNeedsEqualLists)
{
    EXPECT_EQ(PulsePressureMeanText({QStringLiteral("130")}, {QStringLiteral("80"), QStringLiteral("85")}), QString());
    EXPECT_EQ(PulsePressureMeanText({QStringLiteral("130"), QStringLiteral("141")},
                                    {QStringLiteral("80"), QStringLiteral("90")}),
              QStringLiteral("50,50"));
}

TEST(Collectors, WeightListHoldsXAndWholeKilograms)
{
    MeanCollectors c;
    c.ErstelleGewichtsListe(readingLine(S::Morgens, 1, 1, 1, 1, "70,4"));
    c.ErstelleGewichtsListe(readingLine(S::Messung2, 2, 1, 1, 1, "70,5"));
    c.ErstelleGewichtsListe(readingLine(S::Abends, 31, 1, 1, 1, "0"));
    c.ErstelleGewichtsListe(QStringLiteral("Abends den 31.03.2024 Z=20:40 s=1, d=1, p=1"));
    EXPECT_EQ(c.weightList, (QStringList{QStringLiteral("41 70"), QStringLiteral("61 71")}));
}

TEST(Collectors, ANonNumericValueEndsTheMeanWithAConversionError)
{
    MeanCollectors c;
    EXPECT_THROW(c.ErstelleMonatsMittelwert(QStringLiteral("Morgens den 05.03.2024 Z=07:30 s=abc, d=84, p=68, Gewicht=0")),
                 ConversionError);
}
