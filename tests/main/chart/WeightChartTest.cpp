/*
 * Tests the weight strip of the month chart by drawing small reading tables and checking the
 * recorded text calls, pixels and the facts the chart reports. Each draw turns lines into a table
 * file, clears the captured weight texts and keeps the returned outcome, so the texts checked
 * always come from the last drawing only. The expected values show a band that covers 15 kg from
 * 5·band upward, drawn at 7 px per kg with its lowest weight at y 112. The mean text appears at
 * the top or the bottom depending on how high the curve reaches.
 */
#include "ChartFixture.h"
#include "chart/ChartGeometry.h"
#include "chart/MonthChart.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace kordavo {
namespace {

using test::readingLine;
using S = ReadingSlot;

// Background of every label, in the blue-green-red layout of BgrColor.
constexpr BgrColor kWhite = 0x00FFFFFF;

class WeightChartTest : public test::ChartTest
{
protected:
    void draw(const QStringList &lines)
    {
        const QString path = table(lines);
        weightTexts.clear();
        // The outcome is kept so that tests can check notices the chart leaves for its caller to
        // show.
        drawn = chart.GrafikZeichnen(path);
    }

    // Weight texts minus the two pieces of the mean text, leaving only the scale labels down the
    // left side.
    QList<TextCall> labels() const
    {
        QList<TextCall> out;
        for (const TextCall &t : weightTexts) {
            if (t.text != "Mittelwert:" && !t.text.startsWith("Kg = "))
                out << t;
        }
        return out;
    }

    Outcome drawn; // what the last drawing reported
};

// A scale label: Verdana 8 with the boolean flag set, text colour 0 on white, matching what the
// chart writes for each axis number.
TextCall label(const char *text, int x, int y)
{
    return {QString::fromLatin1(text), x, y, "Verdana", 8, true, 0, kWhite};
}

TEST_F(WeightChartTest, BandScaleCurveAndMeanText)
{
    // 70 and 74 kg fall in band 14, which spans 70 to 85; the labels at y 0, 35, 70 and 105 step 5
    // kg per 35 px.
    draw({readingLine(S::Morgens, 3, 130, 80, 60, "70,0"), readingLine(S::Abends, 10, 130, 80, 60, "74,0")});
    ASSERT_EQ(chart.lastFacts().weightBand, 14);
    EXPECT_EQ(state.collectors().weightList, QStringList({"73 70", "73 70", "197 74", "197 74"})); // every weight twice
    EXPECT_EQ(labels(),
              (QList<TextCall>{label("85", 14, 0), label("80", 14, 35), label("75", 14, 70), label("70", 14, 105)}));
    EXPECT_EQ(chart.weight.picture().size(), QSize(570, 136));
    // 74 kg lies at y 112 − 4·7 = 84, so the curve must pass through that pixel at the evening
    // reading of day 10.
    EXPECT_EQ(chart.weight.pixel(readingX(10, S::Abends), 84), state.settings().colors.weight);
    EXPECT_EQ(chart.lastFacts().meanPosition, "oben");
    EXPECT_EQ(state.meanWeight(), 72);
    // The first four texts are the labels; the mean text follows at the top, with its value in the
    // weight colour and one decimal.
    EXPECT_EQ(weightTexts.mid(4),
              (QList<TextCall>{
                  label("Mittelwert:", 64, 6),
                  TextCall{"Kg = 72,0", 150, 6, "Verdana", 8, true, state.settings().colors.weight, kWhite},
              }));
    EXPECT_TRUE(drawn.notices().isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(WeightChartTest, AHighWeightMovesTheMeanTextToTheBottom)
{
    // At 84 kg the curve reaches y 112 − 14·7 = 14, close to the top mean text at y 6, so the text
    // moves down to y 122.
    draw({readingLine(S::Morgens, 3, 130, 80, 60, "70,0"), readingLine(S::Abends, 4, 130, 80, 60, "84,0")});
    EXPECT_EQ(chart.lastFacts().weightBand, 14);
    EXPECT_EQ(chart.lastFacts().highestPoint, 14);
    EXPECT_EQ(chart.lastFacts().meanPosition, "unten");
    EXPECT_EQ(weightTexts.last(),
              (TextCall{"Kg = 77,0", 150, 122, "Verdana", 8, true, state.settings().colors.weight, kWhite}));

    // At 83 kg the highest point is y 21, which still leaves room at the top.
    draw({readingLine(S::Morgens, 3, 130, 80, 60, "70,0"), readingLine(S::Abends, 4, 130, 80, 60, "83,0")});
    EXPECT_EQ(chart.lastFacts().meanPosition, "oben");
}

TEST_F(WeightChartTest, LabelsEndFlushAndZeroIsNotWritten)
{
    // Weights of 3 and 9.6 kg give band 0; its "0" label is not written, and "5" is one digit
    // shorter, so it starts 6 px further right.
    draw({readingLine(S::Morgens, 3, 130, 80, 60, "3,0"), readingLine(S::Abends, 4, 130, 80, 60, "9,6")});
    EXPECT_EQ(chart.lastFacts().weightBand, 0);
    EXPECT_EQ(labels(), (QList<TextCall>{label("15", 14, 0), label("10", 14, 35), label("5", 20, 70)}));

    // 99 and 101.2 kg give band 19, 95 to 110; the labels stay right-aligned, with three digits
    // starting at x 8.
    draw({readingLine(S::Morgens, 3, 130, 80, 60, "101,2"), readingLine(S::Abends, 4, 130, 80, 60, "99,0")});
    EXPECT_EQ(chart.lastFacts().weightBand, 19);
    EXPECT_EQ(labels(),
              (QList<TextCall>{label("110", 8, 0), label("105", 8, 35), label("100", 8, 70), label("95", 14, 105)}));
}

TEST_F(WeightChartTest, WeightsThatFitNoBand)
{
    // 71 and 86 kg span more than 15 kg starting from a multiple of 5: band 14 misses 86 and band
    // 15 misses 71, so nothing is placed and only the text notice comes back.
    draw({readingLine(S::Morgens, 3, 130, 80, 60, "71,0"), readingLine(S::Abends, 4, 130, 80, 60, "86,0")});
    EXPECT_EQ(drawn.texts(), QStringList({"Nicht eingeordnet! 71  86"}));
    EXPECT_EQ(drawn.notices().first().type, MsgType::Plain);
    EXPECT_TRUE(dialogs.messages().isEmpty()); // the caller shows it
    EXPECT_FALSE(chart.lastFacts().weightBand.has_value());
    EXPECT_TRUE(labels().isEmpty());
    // No curve may be drawn across the strip when no band fits.
    for (int x = 40; x < 540; ++x)
        ASSERT_NE(chart.weight.pixel(x, 60), state.settings().colors.weight) << x;
}

TEST_F(WeightChartTest, WholeKilogramsRoundHalfUp)
{
    // 70.4 rounds to 70 and 70.5 to 71 for the curve, while the mean text keeps the unrounded
    // average.
    draw({readingLine(S::Morgens, 3, 130, 80, 60, "70,4"), readingLine(S::Abends, 4, 130, 80, 60, "70,5")});
    EXPECT_EQ(state.collectors().weightList, QStringList({"73 70", "73 70", "101 71", "101 71"}));
    EXPECT_EQ(weightTexts.last().text, "Kg = 70,5");
}

TEST_F(WeightChartTest, NoWeightsLeaveTheTemplate)
{
    draw({readingLine(S::Morgens, 3, 130, 80, 60, "70,0"), readingLine(S::Abends, 4, 130, 80, 60, "74,0")});
    // Readings without a weight must wipe the earlier labels and leave the picture identical to a
    // freshly loaded template.
    draw({readingLine(S::Morgens, 3, 130, 80, 60), readingLine(S::Abends, 4, 130, 80, 60)});
    EXPECT_TRUE(weightTexts.isEmpty());
    chart.SchreibeZahlenInGewichtsGrafikLinks(); // as the start-up does
    EXPECT_TRUE(weightTexts.isEmpty());
    QImage empty = chart.weight.picture();
    chart.loadWeightTemplate();
    EXPECT_EQ(chart.weight.picture(), empty);
}

TEST_F(WeightChartTest, HiddenWeightChartGetsNoMeanText)
{
    // With the strip hidden, the scale labels are still written, but the mean text is not.
    chart.setStyle(ChartStyle{.weightChartVisible = false});
    draw({readingLine(S::Morgens, 3, 130, 80, 60, "70,0"), readingLine(S::Abends, 4, 130, 80, 60, "74,0")});
    EXPECT_EQ(labels().size(), 4);
    EXPECT_EQ(weightTexts.size(), 4);
}

TEST_F(WeightChartTest, MeanModeDrawsTheMeanWeightLine)
{
    draw({readingLine(S::Morgens, 3, 130, 80, 60, "70,0"), readingLine(S::Abends, 4, 130, 80, 60, "72,0"),
          readingLine(S::Morgens, 10, 130, 80, 60, "74,0")});
    // Switching to mean mode redraws the chart with a lighter horizontal line for the mean weight.
    chart.Mittelwerte(redrawItself());
    // 72 kg in the band from 70: y 98, from the first x + 3 to the last x - 3.
    const BgrColor light = Lighten(state.settings().colors.weight, 30);
    const int first = readingX(3, S::Morgens);
    const int last = readingX(10, S::Morgens);
    EXPECT_NE(chart.weight.pixel(first + 2, 98), light);
    // The line starts 3 px right of the first reading and stops before last − 3, so last − 4 is
    // its final pixel.
    EXPECT_EQ(chart.weight.pixel(first + 3, 98), light);
    EXPECT_EQ(chart.weight.pixel(last - 4, 98), light);
    EXPECT_NE(chart.weight.pixel(last - 3, 98), light);
    // The curve of the readings is still there.
    EXPECT_EQ(chart.weight.pixel(last, 84), state.settings().colors.weight);
}

} // namespace
} // namespace kordavo
