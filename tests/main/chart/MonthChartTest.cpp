/*
 * Tests MonthChart on the fixture's program state. The tests check which pixels the curves, mean
 * lines and legend colour, which texts reach the chart and title canvases, what the state holds
 * after a month is loaded, and how remarks are saved when another month is drawn. Each test draws
 * with GrafikZeichnen, mostly on tables that table() writes into the data folder, then checks the
 * canvases, the state, the returned Outcome or MonthDrawn, and the scripted dialogs. Several tests
 * replace chart.readLines so that one chosen read of a file fails; counting the reads picks which
 * step of loading or which curve pass sees the failure.
 */
#include "ChartFixture.h"
#include "chart/ChartGeometry.h"
#include "common/Convert.h"
#include "chart/MonthChart.h"
#include "support/ScriptedDialogs.h"
#include "common/Settings.h"
#include "support/TestSettings.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kordavo {
namespace {

using test::readingLine;
using test::writeTable;
using S = ReadingSlot;

// Background colour of the recorded text calls and of the chart brush.
constexpr BgrColor kWhite = 0x00FFFFFF;
// Colour of the plain labels: "Mittelwerte:", the scale numbers, "mmHg" and the title.
constexpr BgrColor kBlack = 0;

class MonthChartTest : public test::ChartTest
{
protected:
    // Keeps the recorded calls whose baseline is y, in recorded order, so that one row, such as
    // the means box at y 68, can be compared as a whole list.
    QList<TextCall> textsAt(const QList<TextCall> &calls, int y) const
    {
        QList<TextCall> out;
        for (const TextCall &c : calls) {
            if (c.y == y)
                out << c;
        }
        return out;
    }

    bool hasText(const QList<TextCall> &calls, const QString &text) const
    {
        // Matches the whole text only; position and style are not compared.
        return std::any_of(calls.begin(), calls.end(), [&](const TextCall &c) { return c.text == text; });
    }
};

// Readings whose three curves keep apart from each other and from the
// means box, so every vertex keeps its curve's colour.
QStringList fixtureMonth()
{
    // The Messung2 reading on day 5 has systolic 230 and pulse 0, which reach the top (y 40) and
    // bottom (y 461) rows checked below. The evening of day 31 is the rightmost reading.
    return {
        readingLine(S::Morgens, 1, 130, 85, 60),  readingLine(S::Abends, 1, 140, 90, 70),
        readingLine(S::Morgens, 2, 150, 80, 65),  readingLine(S::Messung2, 5, 230, 95, 0),
        readingLine(S::Messung3, 5, 160, 88, 55), readingLine(S::Morgens, 20, 120, 78, 62),
        readingLine(S::Abends, 31, 125, 75, 72),
    };
}

TEST_F(MonthChartTest, EachCurvePassesThroughItsReadings)
{
    const QStringList lines = fixtureMonth();
    chart.GrafikZeichnen(table(lines));
    ASSERT_EQ(chart.chart.picture().size(), QSize(570, 464));

    const CurveColors &c = state.settings().colors;
    // The first reading is the end of the first segment, which a line does
    // not draw; every later reading starts a segment of its own.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Each line is parsed back from the text written to the table, so the expected slot, day
        // and values cannot drift from the file.
        const ParsedReading r = ParseReadingLine(lines.at(i));
        const int x = readingX(r.day, r.slot);
        EXPECT_EQ(chart.chart.pixel(x, valueY(r.systolic)), c.systolic) << i;
        EXPECT_EQ(chart.chart.pixel(x, valueY(r.diastolic)), c.diastolic) << i;
        EXPECT_EQ(chart.chart.pixel(x, valueY(r.pulse)), c.pulse) << i;
    }
    // The first reading is reached by the curve from the second.
    bool reached = false;
    // The first vertex is only the far end of the segment from the second reading, so its colour
    // is searched within one pixel around the exact point.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            reached = reached || chart.chart.pixel(readingX(1, S::Morgens) + dx, valueY(130) + dy) == c.systolic;
    EXPECT_TRUE(reached);
    // 230 lies on y 40, a pulse of 0 on the bottom line, day 31 evening at x 533.
    EXPECT_EQ(chart.chart.pixel(readingX(5, S::Messung2), 40), c.systolic);
    EXPECT_EQ(chart.chart.pixel(readingX(5, S::Messung2), 461), c.pulse);
    EXPECT_EQ(chart.chart.pixel(533, valueY(125)), c.systolic);
    EXPECT_EQ(chart.chart.pixel(533, valueY(72)), c.pulse);
    // Nothing lies right of the last reading.
    for (int x = 535; x < 570; ++x)
        EXPECT_NE(chart.chart.pixel(x, valueY(125)), c.systolic) << x;

    // The legend strip got its sample lines.
    EXPECT_EQ(chart.legend.pixel(15, 11), c.systolic);
    // The systolic sample line in the legend ends at x 54; x 55 is already past it.
    EXPECT_EQ(chart.legend.pixel(54, 11), c.systolic);
    EXPECT_NE(chart.legend.pixel(55, 11), c.systolic);
    EXPECT_EQ(chart.legend.pixel(150, 11), c.diastolic);
    EXPECT_EQ(chart.legend.pixel(290, 11), c.pulse);
    // The weight sample is checked too, although the weight curve's own picture is not.
    EXPECT_EQ(chart.legend.pixel(479, 11), c.weight);
}

TEST_F(MonthChartTest, FillsTheStateFromTheTable)
{
    // Flags opposite to the table's own M1 and M4 are set first, so the check below can only pass
    // if loading replaces them.
    state.setSlotFlags({false, true, true, false});
    const QString path = table(fixtureMonth());
    const Outcome drawn = chart.GrafikZeichnen(path);

    EXPECT_TRUE(drawn.ok());
    EXPECT_EQ(state.titleText(), QString::fromUtf8("Kordavomesswerte  März 2024  Eva"));
    EXPECT_EQ(state.userName(), "Eva");
    // The loader holds the settings to store until they are taken; only after StoreLoadedSettings
    // has run does the stored BenutzerName show the table's user.
    StoreLoadedSettings(test::storedSettings(), chart.loader().takeSettingsToStore());
    EXPECT_EQ(test::storedSettings().text(setting::BenutzerName), "Eva");
    EXPECT_EQ(state.slotFlags(), (SlotFlags{true, false, false, true}));
    EXPECT_EQ(state.entryYearField(), "2024");
    EXPECT_EQ(state.entryList().size(), 7);
    // Entries hold each reading line split as SplitForDisplay splits it, in table order.
    EXPECT_EQ(state.entryList().first(), SplitForDisplay(fixtureMonth().first()));
    EXPECT_EQ(state.lastReadingLine(), fixtureMonth().last());
    EXPECT_EQ(state.shownMonth(), "03");
    EXPECT_EQ(state.shownMonthName(), QString::fromUtf8("März"));
    EXPECT_EQ(state.shownYear(), "2024");
    EXPECT_EQ(state.yearFolderName(), "2024");
    EXPECT_EQ(state.currentTablePath(), path);
    // Eight header lines come before the seven reading lines.
    EXPECT_EQ(state.tableLines().size(), 8 + 7);
    EXPECT_EQ(state.collectors().chartSystolic.size(), 7);
    EXPECT_EQ(state.collectors().pageSystolic.size(), 7);
    // Each daily entry is the day in two digits, an underscore and the value: "01_130" for day 1.
    EXPECT_EQ(state.collectors().dailySystolic.first(), "01_130");
    EXPECT_TRUE(drawn.notices().isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Drawing again starts the lists afresh.
    chart.GrafikZeichnen(path);
    EXPECT_EQ(state.collectors().chartSystolic.size(), 7);
    EXPECT_EQ(state.collectors().dailyPulse.size(), 7);
    EXPECT_EQ(state.entryList().size(), 7);
}

// Whoever listens sees a loaded month whole: a load announces its title
// once, with every part of the new month in place.
TEST_F(MonthChartTest, ALoadAnnouncesTheMonthOnceAndWhole)
{
    const QString path = table(fixtureMonth());
    const QString other = table(fixtureMonth(), 3, QStringLiteral("Bob"));
    QString user = QStringLiteral("Eva");
    QString tablePath = path;
    int announced = 0;
    QObject listener;
    // The handler checks the whole state at the moment of the signal, so any part still set from
    // the previous month fails the test inside the handler.
    QObject::connect(&state, &AppState::monthChanged, &listener, [&] {
        ++announced;
        EXPECT_EQ(state.userName(), user);
        EXPECT_EQ(state.titleText(), QString::fromUtf8("Kordavomesswerte  März 2024  ") + user);
        EXPECT_EQ(state.currentTablePath(), tablePath);
        EXPECT_EQ(state.shownMonth(), "03");
        EXPECT_EQ(state.shownMonthName(), QString::fromUtf8("März"));
        EXPECT_EQ(state.shownYear(), "2024");
        EXPECT_EQ(state.yearFolderName(), "2024");
        EXPECT_EQ(state.lastReadingLine(), fixtureMonth().last());
        EXPECT_EQ(state.tableLines().size(), 8 + 7);
        EXPECT_EQ(state.collectors().chartSystolic.size(), 7);
        EXPECT_EQ(state.entryList().size(), 7);
    });
    // Loading into the fixture's empty state announces March for Eva once.
    ASSERT_TRUE(chart.GrafikZeichnen(path).ok());
    EXPECT_EQ(announced, 1);
    // Another month loaded is announced once, whole.
    user = QStringLiteral("Bob");
    tablePath = other;
    // Bob's table has the same month and year but another user and path, which counts as a new
    // month to announce.
    ASSERT_TRUE(chart.GrafikZeichnen(other).ok());
    EXPECT_EQ(announced, 2);
    // The same month loaded again has nothing new to announce.
    ASSERT_TRUE(chart.GrafikZeichnen(other).ok());
    EXPECT_EQ(announced, 2);
}

TEST_F(MonthChartTest, MeansBoxScaleLabelsAndTitleAreWritten)
{
    // Two readings give means of (130 + 140) / 2 = 135, (80 + 90) / 2 = 85 and (60 + 71) / 2 =
    // 65.5, and a pulse pressure of 135 − 85 = 50, each written with a decimal comma and two
    // places.
    chart.GrafikZeichnen(table({readingLine(S::Morgens, 1, 130, 80, 60), readingLine(S::Abends, 1, 140, 90, 71)}));
    const CurveColors &c = state.settings().colors;
    // Builds a bold Verdana text call on a white background at the given place, size and colour.
    auto v = [](const char *text, int x, int y, int size, BgrColor colour) {
        return TextCall{QString::fromUtf8(text), x, y, QStringLiteral("Verdana"), size, true, colour, kWhite};
    };
    EXPECT_EQ(textsAt(chartTexts, 68), (QList<TextCall>{
                                           v("Mittelwerte:", 48, 68, 8, kBlack),
                                           v("Syst.= 135,00", 132, 68, 8, c.systolic),
                                           v("Diast.= 85,00", 236, 68, 8, c.diastolic),
                                           v("Puls= 65,50", 336, 68, 8, c.pulse),
                                           v("Pulsdr.= 50,00", 424, 68, 8, c.pulsePressure),
                                       }));
    QList<TextCall> scale;
    scale << v("mmHg", 2, 40, 7, kBlack);
    // Upper scale: 220 at y 54 down to 100 at y 294, one label every 20 pixels, at x 8. The lower
    // scale, at x 14, runs from 90 at y 314 to 30 at y 434. Thirteen plus seven labels plus "mmHg"
    // make 21 calls.
    for (int n = 220; n >= 100; n -= 10)
        scale << TextCall{QString::number(n), 8, 54 + 2 * (220 - n), "Verdana", 8, true, kBlack, kWhite};
    for (int n = 90; n >= 30; n -= 10)
        scale << TextCall{QString::number(n), 14, 314 + 2 * (90 - n), "Verdana", 8, true, kBlack, kWhite};
    // The first five calls are the means box checked above; the scale follows directly after them.
    EXPECT_EQ(chartTexts.mid(5), scale);
    EXPECT_EQ(chartTexts.size(), 5 + 21); // no notice for two readings

    ASSERT_EQ(titleTexts.size(), 1);
    const QString title = QString::fromUtf8("Kordavomesswerte  März 2024  Eva");
    // The title is written once at the origin of its own canvas, at size 10, on the grey of its
    // cell.
    EXPECT_EQ(titleTexts.first(), (TextCall{title, 0, 0, "Verdana", 10, true, kBlack, 0x00DFDFDF}));
    const QSize extent = chart.title.textExtent(title);
    // The title picture is the text's extent plus two rows in height.
    EXPECT_EQ(chart.title.picture().size(), QSize(extent.width(), extent.height() + 2));
    EXPECT_EQ(chart.lastFacts().titlePosition, QPoint(285 - extent.width() / 2, 44));
    EXPECT_EQ(chart.lastFacts().weightHeading, "Gewichtsverlauf");
    // The brush is left white after drawing.
    EXPECT_EQ(chart.chart.brushColor(), kWhite);
    // The cell is grey; the two rows below it keep the picture's white.
    EXPECT_EQ(chart.title.pixel(0, 0), 0x00DFDFDFu);
    EXPECT_EQ(chart.title.pixel(0, extent.height() + 1), kWhite);
}

TEST_F(MonthChartTest, TitleOfAMaximisedWindowIsLargerAndLower)
{
    // A long user name makes the title wide enough for the size change to show in the width.
    chart.GrafikZeichnen(table(fixtureMonth(), 3, "Eva-Maria Mustermann-Langname"));
    const QSize normal = chart.title.picture().size();
    // Only the style changes; the title is redrawn through SchreibeNameUndMonatInGrafik without
    // loading the table again.
    chart.setStyle(ChartStyle{.viewSize = QSize(1020, 700), .maximised = true});
    chart.SchreibeNameUndMonatInGrafik();
    EXPECT_EQ(titleTexts.last().fontSize, 14);
    const QSize large = chart.title.picture().size();
    EXPECT_GT(large.width(), normal.width());
    EXPECT_GT(large.height(), normal.height());
    // 510 is half of the width 1020, so the larger title stays centred.
    EXPECT_EQ(chart.lastFacts().titlePosition, QPoint(510 - large.width() / 2, 60)); // 700 / 464 * 40 = 60.3
}

TEST_F(MonthChartTest, NoticesForNoneAndOneReading)
{
    const auto notice = [](const QString &text) {
        // Both notices share place, font, size and colour; only the text differs.
        return TextCall{text, 45, 170, "MS Sans Serif", 10, true, 0x000000FF, kWhite};
    };
    chart.GrafikZeichnen(table({readingLine(S::Morgens, 3, 130, 80, 60)}));
    EXPECT_EQ(chartTexts.last(), notice("Nur 1 Datensatz vorhanden. Zu wenig um ihn als Farbkurve anzuzeigen!"));
    // With one reading the means box is not written at all.
    EXPECT_FALSE(hasText(chartTexts, "Mittelwerte:"));
    // One reading draws no segment.
    int coloured = 0;
    // Counts systolic-coloured pixels from x 40 across the full height; any segment would add
    // some.
    for (int y = 0; y < 464; ++y)
        for (int x = 40; x < 570; ++x)
            coloured += chart.chart.pixel(x, y) == state.settings().colors.systolic;
    EXPECT_EQ(coloured, 0);

    chartTexts.clear();
    const QString empty = state.settings().dataFolder + "2024/Eva_04_2024.tab";
    // A table with a header and no reading lines.
    writeTable(empty, {}, "Eva", 4);
    chart.GrafikZeichnen(empty);
    EXPECT_EQ(chartTexts.last(), notice("   Kein Datensatz vorhanden. Farbkurve kann nicht angezeigt werden!    "));
    // The empty table also leaves the entry list empty.
    EXPECT_TRUE(state.entryList().isEmpty());
}

TEST_F(MonthChartTest, DayEndsAreTheLastLineOfEachDay)
{
    const QString path = table({
        readingLine(S::Morgens, 1, 130, 80, 60),   // line 8
        readingLine(S::Abends, 1, 140, 90, 70),    // 9
        readingLine(S::Morgens, 2, 150, 80, 65),   // 10
        readingLine(S::Morgens, 3, 0, 0, 0),       // 11
        readingLine(S::Messung2, 3, 160, 100, 80), // 12
        readingLine(S::Morgens, 4, 0, 0, 0),       // 13
    });
    const MonthDrawn drawn = chart.GrafikZeichnen(path);
    EXPECT_EQ(drawn.facts.DayEndLines, QList<int>({9, 10, 12, 13}));
    // The facts of the last drawing are kept on the chart and match those returned.
    EXPECT_EQ(chart.lastFacts().DayEndLines, drawn.facts.DayEndLines);

    // A "." without two digits in front (in a user name) gives day 0; a
    // user name with digits before a "." makes the line before it a day
    // end, which is no reading line and so changes nothing.
    chart.GrafikZeichnen(
        table({readingLine(S::Morgens, 1, 130, 80, 60), readingLine(S::Abends, 1, 140, 90, 70)}, 3, "Dr. Eva"));
    EXPECT_EQ(chart.lastFacts().DayEndLines, QList<int>({9}));
    chart.GrafikZeichnen(
        table({readingLine(S::Morgens, 1, 130, 80, 60), readingLine(S::Abends, 1, 140, 90, 70)}, 3, "Eva 12.5"));
    EXPECT_EQ(chart.lastFacts().DayEndLines, QList<int>({0, 9}));
}

TEST_F(MonthChartTest, MeanModeDrawsTheMonthlyMeanLines)
{
    // Day 2 has two readings. Day 3 has one reading and one zero reading. Day 4 has only a zero
    // reading. Day 9 has one reading, in the Messung3 slot.
    const QString path = table({
        readingLine(S::Morgens, 2, 130, 80, 60),
        readingLine(S::Abends, 2, 140, 90, 70),
        readingLine(S::Morgens, 3, 150, 80, 66),
        readingLine(S::Abends, 3, 0, 0, 0),
        readingLine(S::Morgens, 4, 0, 0, 0),
        readingLine(S::Messung3, 9, 120, 70, 64),
    });
    chart.GrafikZeichnen(path);
    // The curve pixel is captured before mean mode so that it can be compared after the mean lines
    // are drawn.
    const BgrColor curvePixel = chart.chart.pixel(readingX(3, S::Morgens), valueY(150));
    ASSERT_EQ(curvePixel, state.settings().colors.systolic);

    // redrawItself redraws the current table, as the menu commands do.
    EXPECT_TRUE(chart.Mittelwerte(redrawItself()).notices().isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Day 3 counts only its reading above 0; day 4 has none and no point.
    const int x2 = readingX(2, S::Abends);
    const int x3 = readingX(3, S::Abends);
    const int x9 = readingX(9, S::Messung3);
    EXPECT_EQ(chart.lastFacts().dailyPoints[0],
              QStringList({QString("%1 %2").arg(x2).arg(valueY(135)), QString("%1 %2").arg(x3).arg(valueY(150)),
                           QString("%1 %2").arg(x9).arg(valueY(120))}));
    // Index 2 holds the pulse points; day 2's pulse mean is (60 + 70) / 2 = 65.
    EXPECT_EQ(chart.lastFacts().dailyPoints[2].first(), QString("%1 %2").arg(x2).arg(valueY(65)));

    // Means over all six readings: 540/6 = 90, 320/6 = 53.33, 260/6 = 43.33.
    const std::array<std::pair<BgrColor, int>, 3> lines = {{{state.settings().colors.systolic, 90},
                                                            {state.settings().colors.diastolic, 53},
                                                            {state.settings().colors.pulse, 43}}};
    for (const auto &[colour, mean] : lines) {
        const BgrColor light = Lighten(colour, 30);
        const int y = valueY(mean);
        // Each mean line runs from 6 pixels left of day 2's point to 4 pixels left of day 9's
        // point, inclusive; the pixels just outside those ends keep another colour.
        EXPECT_NE(chart.chart.pixel(x2 - 7, y), light) << mean;
        EXPECT_EQ(chart.chart.pixel(x2 - 6, y), light) << mean;
        EXPECT_EQ(chart.chart.pixel(x9 - 4, y), light) << mean;
        EXPECT_NE(chart.chart.pixel(x9 - 3, y), light) << mean;
    }
    // The mean lines lie over the readings' chart.
    EXPECT_EQ(chart.chart.pixel(readingX(3, S::Morgens), valueY(150)), curvePixel);

    // The next drawing starts from a clean template again.
    chart.GrafikZeichnen(path);
    // A plain draw of the same table no longer shows the light systolic mean line at y for 90.
    EXPECT_NE(chart.chart.pixel(x2, valueY(90)), Lighten(state.settings().colors.systolic, 30));
}

TEST_F(MonthChartTest, MittelwerteNeedsTwoReadings)
{
    chart.GrafikZeichnen(table({readingLine(S::Morgens, 3, 130, 80, 60)}));
    const QImage before = chart.chart.picture();
    bool redrawn = false;
    // The redraw only records that it was called; a refusal must not reach it.
    const Outcome refused = chart.Mittelwerte([&](DrawMode) {
        redrawn = true;
        return Outcome{};
    });
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.texts(), QStringList({"Um die Mittelwerte anzuzeigen müssen Sie noch ein paar Daten eingeben!"}));
    // The refusal is a plain notice, not a warning or an error.
    EXPECT_EQ(refused.notices().first().type, MsgType::Plain);
    EXPECT_FALSE(redrawn);
    // The picture is byte for byte the one drawn before the refusal.
    EXPECT_EQ(chart.chart.picture(), before);
}

TEST_F(MonthChartTest, MesswerteAndMittelwerteDrawThroughTheRedrawTheyAreGiven)
{
    const QString path = table(fixtureMonth());
    chart.GrafikZeichnen(path);
    QList<DrawMode> modes;
    // Records the mode of each redraw before drawing the current table with it.
    const MonthChart::Redraw redraw = [&](DrawMode mode) -> Outcome {
        modes << mode;
        return chart.GrafikZeichnen(state.currentTablePath(), mode);
    };
    // "Messwerte" draws the readings over a fresh template.
    chart.Messwerte(redraw);
    ASSERT_EQ(modes.size(), 1);
    EXPECT_FALSE(modes.at(0).means);
    // "Messwerte" leaves template loading to the redraw.
    EXPECT_FALSE(modes.at(0).templateLoaded);

    // "Mittelwerte" draws the readings, then the means over them, both over
    // the one template it loads.
    modes.clear();
    chart.Mittelwerte(redraw);
    // Two redraws: the readings first, then the means over them.
    ASSERT_EQ(modes.size(), 2);
    EXPECT_FALSE(modes.at(0).means);
    EXPECT_TRUE(modes.at(1).means);
    for (const DrawMode &mode : modes)
        EXPECT_TRUE(mode.templateLoaded);
}

TEST_F(MonthChartTest, RemarksGoToTheMonthShownBeforeTheNextMonthIsLoaded)
{
    const QString march = table(fixtureMonth());
    const QString april = table({readingLine({4, 2024}, S::Morgens, 1, 120, 80, 60)}, 4);
    ASSERT_TRUE(writeTextLines(RemarksPathFor(april), {"April-Notiz", "zweite Zeile"}));
    // Each time the remarks are replaced, records what the March remarks file holds at that
    // moment. This shows whether March was written before April's remarks came in.
    QList<QString> seenWhenReplaced;
    QObject::connect(&state, &AppState::remarksReplaced,
                     [&] { seenWhenReplaced << QString::fromLatin1(test::readBytes(RemarksPathFor(march))); });

    chart.GrafikZeichnen(march);
    EXPECT_EQ(state.remarks(), QString());
    state.editRemarks(QStringLiteral("Blutdruck nach Sport\nneue Tabletten"));
    // Replacements from loading March are dropped, so only those caused by the April load are
    // checked.
    seenWhenReplaced.clear();

    chart.GrafikZeichnen(april);
    // Lines typed with "\n" are written with CRLF line ends.
    EXPECT_EQ(test::readBytes(RemarksPathFor(march)), "Blutdruck nach Sport\r\nneue Tabletten\r\n");
    EXPECT_EQ(state.remarks(), "April-Notiz\nzweite Zeile");
    // Loaded remarks count as unchanged, so leaving April untouched writes nothing.
    EXPECT_FALSE(state.remarksChanged());
    // The March file was complete before the April remarks came in.
    ASSERT_FALSE(seenWhenReplaced.isEmpty());
    EXPECT_EQ(seenWhenReplaced.last(), "Blutdruck nach Sport\r\nneue Tabletten\r\n");

    // Back to March: it has no new edits, and its file is read.
    chart.GrafikZeichnen(march);
    // Returning reads the March file back; April's file keeps its CRLF content, because its
    // remarks were not edited.
    EXPECT_EQ(state.remarks(), "Blutdruck nach Sport\nneue Tabletten");
    EXPECT_EQ(test::readBytes(RemarksPathFor(april)), "April-Notiz\r\nzweite Zeile\r\n");
}

TEST_F(MonthChartTest, RemarksThatCannotBeSavedKeepTheMonthShown)
{
    const QString march = table(fixtureMonth());
    const QString april = table({readingLine({4, 2024}, S::Morgens, 1, 120, 80, 60)}, 4);
    chart.GrafikZeichnen(march);
    state.editRemarks(QStringLiteral("wichtig"));
    // The remarks file's place is taken by a folder, so it cannot be written.
    QDir().mkpath(RemarksPathFor(march));

    const Outcome kept = chart.GrafikZeichnen(april);
    EXPECT_FALSE(kept.ok());
    // The failed write is reported with the remarks file's path.
    EXPECT_EQ(kept.texts(), QStringList({"Fehler beim Erzeugen der Datei " + RemarksPathFor(march)}));
    EXPECT_EQ(state.remarks(), "wichtig");
    EXPECT_TRUE(state.remarksChanged());
    // The typed text, its changed flag and the month shown all stay as they were, so nothing is
    // lost and the save can be tried again.
    EXPECT_EQ(state.shownMonth(), "03");
}

// A remarks file that is there but cannot be read (no rights, a disk
// error) is not a month without remarks: typing into the empty field and
// moving on must not replace what the file holds.
TEST_F(MonthChartTest, RemarksThatCannotBeReadAreNeverSavedOver)
{
    const QString march = table(fixtureMonth());
    const QString april = table({readingLine({4, 2024}, S::Morgens, 1, 120, 80, 60)}, 4);
    const QString marchRemarks = RemarksPathFor(march);
    ASSERT_TRUE(writeTextLines(marchRemarks, {"Neue Tabletten ab 3."}));
    bool readable = false;
    // Reads of the March remarks fail while readable is false; every other file is read normally.
    chart.readLines = [&](const QString &p) -> std::optional<QStringList> {
        if (p == marchRemarks && !readable)
            return std::nullopt;
        return readTextLines(p);
    };

    const Outcome shown = chart.GrafikZeichnen(march);
    // An unreadable remarks file is only a warning, so the load still counts as ok.
    EXPECT_TRUE(shown.ok());
    EXPECT_EQ(shown.texts(), QStringList({"Die Bemerkungen konnten nicht gelesen werden: " + marchRemarks
                                          + "\nDie Datei bleibt unverändert, bis sie wieder gelesen werden kann."}));
    EXPECT_EQ(shown.notices().first().type, MsgType::Warning);
    EXPECT_EQ(state.shownMonth(), "03"); // the readings are drawn all the same
    // The field is empty, but remarksReadable marks it as not read, unlike a month that has no
    // remarks.
    EXPECT_EQ(state.remarks(), QString());
    EXPECT_FALSE(state.remarksReadable());

    // Leaving the month untouched writes nothing.
    ASSERT_TRUE(chart.GrafikZeichnen(april).ok());
    EXPECT_TRUE(state.remarksReadable());
    chart.GrafikZeichnen(march);
    // Typed text is neither written over the file nor thrown away.
    state.editRemarks(QStringLiteral("Arzt am 12."));
    // Saving typed text over a file that could not be read is refused, and the month does not
    // change.
    const Outcome kept = chart.GrafikZeichnen(april);
    EXPECT_FALSE(kept.ok());
    EXPECT_EQ(kept.texts(), QStringList({"Die Bemerkungen wurden nicht gespeichert, weil die Datei " + marchRemarks
                                         + " nicht gelesen werden konnte."}));
    EXPECT_EQ(state.shownMonth(), "03");
    EXPECT_EQ(state.remarks(), "Arzt am 12.");
    // The file still holds its own line with a CRLF end.
    EXPECT_EQ(test::readBytes(marchRemarks), "Neue Tabletten ab 3.\r\n");

    // Once the file can be read again, the month shows it and saves as usual.
    readable = true;
    state.replaceRemarks(QString());
    chart.GrafikZeichnen(march);
    EXPECT_EQ(state.remarks(), "Neue Tabletten ab 3.");
    state.editRemarks(QStringLiteral("Neue Tabletten ab 3.\nArzt am 12."));
    ASSERT_TRUE(chart.GrafikZeichnen(april).ok());
    // With the file readable again, the edited text replaces it with no question asked, because
    // the text read and the file agree.
    EXPECT_EQ(test::readBytes(marchRemarks), "Neue Tabletten ab 3.\r\nArzt am 12.\r\n");
}

// The remarks file may change while the month is shown (a synced data
// folder, an editor). Typed remarks are written over what came in from
// elsewhere only when the user says so; otherwise they are added below it.
TEST_F(MonthChartTest, RemarksChangedInTheFileMeanwhileAreNotWrittenOverUnasked)
{
    struct Case {
        const char *what;
        QStringList whenShown;            // the remarks file when the month was drawn (none: no file)
        std::optional<QStringList> later; // what another program wrote meanwhile (none: nothing)
        std::optional<MsgResult> answer;  // the user's answer (none: not asked)
        QByteArray saved;                 // the remarks file afterwards
    };
    // A question is asked only when the file differs from what was read and still holds something.
    // On Yes the typed text replaces it; on No the typed text goes below the file's current lines.
    // A file emptied elsewhere is replaced with no question.
    const Case cases[] = {
        {"nobody else wrote", {"Arzt am 3."}, std::nullopt, std::nullopt, "Arzt am 3.\r\nNeu\r\n"},
        {"changed elsewhere, the user's text replaces it",
         {"Arzt am 3."},
         QStringList{"Arzt am 3.", "Von unterwegs"},
         MsgResult::Yes,
         "Arzt am 3.\r\nNeu\r\n"},
        {"changed elsewhere, the user's text goes below it",
         {"Arzt am 3."},
         QStringList{"Arzt am 3.", "Von unterwegs"},
         MsgResult::No,
         "Arzt am 3.\r\nVon unterwegs\r\nArzt am 3.\r\nNeu\r\n"},
        {"a file that came into being elsewhere",
         {},
         QStringList{"Von unterwegs"},
         MsgResult::No,
         "Von unterwegs\r\nArzt am 3.\r\nNeu\r\n"},
        {"emptied elsewhere: nothing to lose", {"Arzt am 3."}, QStringList{}, std::nullopt, "Arzt am 3.\r\nNeu\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString march = table(fixtureMonth());
        const QString april = table({readingLine({4, 2024}, S::Morgens, 1, 120, 80, 60)}, 4);
        const QString remarksPath = RemarksPathFor(march);
        // All cases share one environment and path, so the remarks file is removed first; a case
        // whose whenShown is empty then starts with no file.
        QFile::remove(remarksPath);
        if (!c.whenShown.isEmpty()) {
            ASSERT_TRUE(writeTextLines(remarksPath, c.whenShown));
        }
        chart.GrafikZeichnen(march);
        state.editRemarks(QStringLiteral("Arzt am 3.\nNeu"));
        if (c.later) {
            ASSERT_TRUE(writeTextLines(remarksPath, *c.later));
        }
        // Earlier cases' dialogs are cleared, and an answer is scripted only for cases that expect
        // a question.
        dialogs.clear();
        if (c.answer)
            dialogs.answer(*c.answer);

        ASSERT_TRUE(chart.GrafikZeichnen(april).ok());
        EXPECT_EQ(test::readBytes(remarksPath), c.saved);
        if (c.answer) {
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_EQ(dialogs.messages().first().text, RemarksChangedElsewhereQuestion(remarksPath));
            EXPECT_EQ(dialogs.messages().first().buttons, MsgButtons::YesNo);
        } else {
            EXPECT_TRUE(dialogs.messages().isEmpty());
        }
    }
    // The question names the file by its file name alone, without the folder.
    EXPECT_EQ(RemarksChangedElsewhereQuestion(QStringLiteral("/daten/2024/Eva_03_2024.txt")),
              QStringLiteral("Die Bemerkungen in der Datei Eva_03_2024.txt wurden außerhalb von Kordavo geändert, "
                             "seit Kordavo sie gelesen hat.\n\nSollen Ihre Bemerkungen die geänderten ersetzen?\n\n"
                             "Ja: Ihre Bemerkungen ersetzen die geänderten.\nNein: Ihre Bemerkungen werden unter "
                             "den geänderten angefügt."));
}

// Saved remarks are what the file holds: a second save of the same month
// asks nothing.
TEST_F(MonthChartTest, RemarksSavedByTheProgramAreNotTakenForAChangeElsewhere)
{
    const QString march = table(fixtureMonth());
    chart.GrafikZeichnen(march);
    state.editRemarks(QStringLiteral("eins"));
    // writePendingRemarks saves without drawing another month; the second save must not read the
    // program's own first write as a change made elsewhere.
    ASSERT_TRUE(state.writePendingRemarks().ok());
    state.editRemarks(QStringLiteral("eins\nzwei"));
    ASSERT_TRUE(state.writePendingRemarks().ok());
    EXPECT_EQ(test::readBytes(RemarksPathFor(march)), "eins\r\nzwei\r\n");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(MonthChartTest, ATableFromElsewhereIsFiledUnderItsCanonicalPath)
{
    // A table outside the data folder, named with no user or month.
    const QString outside = env.path("stick/kopie.tab");
    writeTable(outside, fixtureMonth());
    // A different stored name shows that the loader replaces it with the table's user.
    test::storedSettings().set(setting::BenutzerName, "Jemand");
    chart.GrafikZeichnen(outside);
    const QString target = program.tablePath("Eva", 3, 2024);
    EXPECT_EQ(state.currentTablePath(), target);
    // The table is copied to the canonical path unchanged, byte for byte.
    EXPECT_EQ(test::readBytes(target), test::readBytes(outside));
    StoreLoadedSettings(test::storedSettings(), chart.loader().takeSettingsToStore());
    EXPECT_EQ(test::storedSettings().text(setting::BenutzerName), "Eva");

    // An existing table there is never overwritten.
    writeTable(outside, {readingLine(S::Morgens, 9, 111, 77, 66)});
    const QByteArray kept = test::readBytes(target);
    chart.GrafikZeichnen(outside);
    EXPECT_EQ(test::readBytes(target), kept);
    // The target keeps its bytes, yet the drawing shows the outside file's single reading.
    EXPECT_EQ(state.entryList().size(), 1); // the drawing shows the file opened
}

TEST_F(MonthChartTest, WithoutAdoptionATableFromElsewhereIsOnlyRead)
{
    // LeaveInPlace turns off copying tables into the data folder.
    chart.loader().setFiling(MonthLoader::Filing::LeaveInPlace);
    const QString outside = env.path("stick/kopie.tab");
    writeTable(outside, fixtureMonth());
    test::storedSettings().set(setting::BenutzerName, "Jemand");
    chart.GrafikZeichnen(outside);
    // Names built from the current table are those of the month all the same.
    EXPECT_EQ(state.currentTablePath(), program.tablePath("Eva", 3, 2024));
    // The canonical path is named but no file is created there.
    EXPECT_FALSE(QFile::exists(program.tablePath("Eva", 3, 2024)));
    EXPECT_EQ(state.entryList().size(), fixtureMonth().size());
}

TEST_F(MonthChartTest, ATableWithoutReadingsIsNotFiledUnderAnotherMonth)
{
    chart.GrafikZeichnen(table(fixtureMonth()));
    const QString outside = env.path("stick/Bob_05_2024.tab");
    // An empty table from elsewhere, named for Bob and May, with no reading line to give it a
    // month.
    writeTable(outside, {}, "Bob", 5);
    chart.GrafikZeichnen(outside);
    // No copy appears under Bob's name for the month shown before, March 2024.
    EXPECT_FALSE(QFile::exists(program.tablePath("Bob", 3, 2024)));
    // The current table stays the outside file itself.
    EXPECT_EQ(state.currentTablePath(), outside);
}

// The remarks typed for a table are saved where they were read from: a
// table without readings opened from elsewhere names no month, and its
// remarks must not go over those of the month shown before it.
TEST_F(MonthChartTest, RemarksOfATableWithoutReadingsStayBesideIt)
{
    const QString march = table(fixtureMonth());
    ASSERT_TRUE(writeTextLines(RemarksPathFor(march), {"Arzt am 12."}));
    chart.GrafikZeichnen(march);
    const QString outside = env.path("stick/Eva_05_2024.tab");
    // A table without readings outside the data folder, with remarks of its own beside it.
    writeTable(outside, {}, "Eva", 5);
    ASSERT_TRUE(writeTextLines(RemarksPathFor(outside), {"Bobs Notiz"}));
    chart.GrafikZeichnen(outside);
    EXPECT_EQ(state.remarks(), "Bobs Notiz");
    state.editRemarks(QStringLiteral("Bobs Notiz\nneu"));
    // Yes is scripted in case the save asks a question before March is drawn.
    dialogs.answer(MsgResult::Yes);

    ASSERT_TRUE(chart.GrafikZeichnen(march).ok());
    // March's remarks keep their own line; the edit went to the file the remarks were read from.
    EXPECT_EQ(test::readBytes(RemarksPathFor(march)), "Arzt am 12.\r\n");
    EXPECT_EQ(test::readBytes(RemarksPathFor(outside)), "Bobs Notiz\r\nneu\r\n");
    EXPECT_EQ(state.remarks(), "Arzt am 12.");
}

TEST_F(MonthChartTest, AHeaderThatDisagreesWithTheFileNameNeverSplitsTheMonth)
{
    struct Case {
        const char *fileUser; // the name in the file name
        const char *header;   // "BenutzerName" of the header
    };
    // A name the code page could not hold, and a header edited by hand.
    for (const Case c : {Case{"Łukasz", "?ukasz"}, Case{"Eva", "Adam"}}) {
        // A fresh environment for each case, so the 2024 folder lists only this case's file.
        test::TestEnv caseEnv;
        const test::ProgramBefore caseProgram(caseEnv);
        ASSERT_TRUE(caseProgram.fill(state));
        const QString fileUser = QString::fromUtf8(c.fileUser);
        const QString path = caseProgram.tablePath(fileUser, 3, 2024);
        // The header holds a different user name from the one in the file name.
        writeTable(path, fixtureMonth(), QString::fromUtf8(c.header));
        const QByteArray before = test::readBytes(path);
        chart.GrafikZeichnen(path);
        EXPECT_EQ(state.currentTablePath(), path) << c.fileUser;
        EXPECT_EQ(state.userName(), fileUser) << c.fileUser;
        StoreLoadedSettings(test::storedSettings(), chart.loader().takeSettingsToStore());
        EXPECT_EQ(test::storedSettings().text(setting::BenutzerName), fileUser) << c.fileUser;
        // Only the file's own name exists in the year folder: no second table was filed under the
        // header's name.
        EXPECT_EQ(QDir(state.settings().dataFolder + "2024").entryList(QDir::Files),
                  QStringList{QFileInfo(path).fileName()})
            << c.fileUser;
        // The table itself is not rewritten to match the file name.
        EXPECT_EQ(test::readBytes(path), before);
        EXPECT_TRUE(state.titleText().endsWith(fileUser)) << c.fileUser;
    }
}

TEST_F(MonthChartTest, MissingTableDrawsAndReportsNothing)
{
    // Both a path that does not exist and an empty path return without notices.
    EXPECT_TRUE(chart.GrafikZeichnen(env.path("gibtsnicht.tab")).notices().isEmpty());
    EXPECT_TRUE(chart.GrafikZeichnen(QString()).notices().isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // No picture is drawn and no title is set.
    EXPECT_TRUE(chart.chart.picture().isNull());
    EXPECT_TRUE(state.titleText().isEmpty());
}

TEST_F(MonthChartTest, TableThatCannotBeReadStartsTheEditCommand)
{
    const QString path = table(fixtureMonth());
    int reads = 0;
    chart.readLines = [&](const QString &p) -> std::optional<QStringList> {
        // The read that fails is the second read of the table, after the line store has read it.
        if (p == path && ++reads == 2) // the hidden line store reads first
            return std::nullopt;
        return readTextLines(p);
    };
    // A stale entry shows that the failed load clears the list rather than leaving the old
    // entries.
    state.setEntryList(QStringList({"alt"}));
    const MonthDrawn drawn = chart.GrafikZeichnen(path);
    EXPECT_FALSE(drawn.ok());
    // tableUnreadable is what the commands use to start editing the table.
    EXPECT_TRUE(drawn.tableUnreadable);
    EXPECT_EQ(drawn.texts(), QStringList({"Fehler beim Lesen der Datei: " + path}));
    EXPECT_TRUE(state.entryList().isEmpty());
}

// A table whose header and line store cannot be read (a file that fails
// between two opens) must not become a month without a user name: the month
// shown before stays, and nothing is stored.
TEST_F(MonthChartTest, ATableThatCannotBeReadWhenLoadedLeavesTheMonthShownBefore)
{
    const QString shown = table(fixtureMonth(), 2, "Eva");
    ASSERT_TRUE(chart.GrafikZeichnen(shown).ok());
    const QString title = state.titleText();
    const QStringList entries = state.entryList();
    const QString current = state.currentTablePath();
    test::storedSettings().set(setting::BenutzerName, "Eva");

    const QString path = table(fixtureMonth(), 3, "Emil");
    int reads = 0;
    // The first read of Emil's table fails, before the header or any line is taken.
    chart.readLines = [&](const QString &p) -> std::optional<QStringList> {
        if (p == path && ++reads == 1)
            return std::nullopt;
        return readTextLines(p);
    };
    const Outcome drawn = chart.GrafikZeichnen(path);
    EXPECT_EQ(drawn.texts(), QStringList({"Fehler beim Lesen der Datei: " + path}));
    // User, title, entries and path all stay those of Eva's February table.
    EXPECT_EQ(state.userName(), "Eva");
    EXPECT_EQ(state.titleText(), title);
    EXPECT_EQ(state.entryList(), entries);
    EXPECT_EQ(state.currentTablePath(), current);
    StoreLoadedSettings(test::storedSettings(), chart.loader().takeSettingsToStore());
    // The stored BenutzerName is not replaced by anything from the failed table.
    EXPECT_EQ(test::storedSettings().text(setting::BenutzerName), "Eva");
}

// A table from elsewhere names its month by its last reading line. A date
// that is no month 01 to 12 and four-digit year ("..", planted or mistyped)
// never becomes a path: the table is refused before anything of it is taken,
// and nothing is filed, created or saved outside the data folder.
TEST_F(MonthChartTest, ATableWhoseLastLineHasNoDateForAPathIsRefused)
{
    const QString shown = table(fixtureMonth());
    ASSERT_TRUE(chart.GrafikZeichnen(shown).ok());
    state.editRemarks(QStringLiteral("Arzt am 12."));
    const QString current = state.currentTablePath();
    const QStringList entries = state.entryList();
    const struct {
        const char *date;
    } cases[] = {{"05.03..."}, {"05.13.2024"}, {"05.00.2024"}, {"05.3.2024"}, {"05.03.24"}, {"05.03.20245"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        const QString outside = env.path("stick/kopie.tab");
        const QString last = QStringLiteral("Abends den ") + QLatin1String(c.date)
                             + QStringLiteral(" Z=20:40 s=128, d=81, p=72, Gewicht=0");
        writeTable(outside, {readingLine(S::Morgens, 5, 132, 84, 68), last});
        // A snapshot of every file below the root, to compare paths after the refused load.
        QMap<QString, QByteArray> before = test::filesBelow(env.root());

        const Outcome drawn = chart.GrafikZeichnen(outside);

        EXPECT_FALSE(drawn.ok());
        EXPECT_EQ(drawn.texts(), QStringList{"Die Tabelle " + outside
                                             + " wird nicht geöffnet: Ihre letzte Messwertzeile hat kein "
                                               "gültiges Datum (Monat 01 bis 12, Jahr mit vier Ziffern):\n"
                                             + last});
        EXPECT_EQ(state.currentTablePath(), current);
        EXPECT_EQ(state.entryList(), entries);
        // The remarks of the month shown were saved where they belong.
        QMap<QString, QByteArray> after = test::filesBelow(env.root());
        // The shown month's remarks file is written during this call, so it is left out of the
        // comparison, which then shows no other file created or removed.
        after.remove(QDir(env.root()).relativeFilePath(RemarksPathFor(shown)));
        before.remove(QDir(env.root()).relativeFilePath(RemarksPathFor(shown)));
        EXPECT_EQ(after.keys(), before.keys());
    }
    // The remarks typed before the refusals were saved to the shown month's own file, with a CRLF
    // end.
    EXPECT_EQ(test::readBytes(RemarksPathFor(shown)), "Arzt am 12.\r\n");
}

TEST_F(MonthChartTest, APassThatCannotReadTheTableStaysMissing)
{
    const QString path = table(fixtureMonth());
    int reads = 0;
    chart.readLines = [&](const QString &p) -> std::optional<QStringList> {
        // The table is read again for each curve; the third read is the diastolic pass.
        if (p == path && ++reads == 3) // store, pass 1, then the diastolic pass
            return std::nullopt;
        return readTextLines(p);
    };
    const Outcome drawn = chart.GrafikZeichnen(path);
    // A failed pass is a warning with this short text, and the drawing goes on.
    EXPECT_EQ(drawn.texts(), QStringList({"Fehler Lesen der Datei!"}));
    EXPECT_EQ(drawn.notices().first().type, MsgType::Warning);
    const int x = readingX(2, S::Morgens);
    // Day 2 morning: the systolic vertex was drawn in the first pass, the diastolic vertex is
    // missing, and the pulse pass read the file again and drew its vertex.
    EXPECT_EQ(chart.chart.pixel(x, valueY(150)), state.settings().colors.systolic);
    EXPECT_NE(chart.chart.pixel(x, valueY(80)), state.settings().colors.diastolic);
    EXPECT_EQ(chart.chart.pixel(x, valueY(65)), state.settings().colors.pulse);
}

TEST_F(MonthChartTest, AValueThatIsNoNumberEndsTheDrawing)
{
    const QString path =
        table({readingLine(S::Morgens, 1, 130, 80, 60), "Abends den 01.03.2024 Z=20:00 s=1x0, d=80, p=60, Gewicht=0"});
    const Outcome drawn = chart.GrafikZeichnen(path);
    EXPECT_FALSE(drawn.ok());
    ASSERT_EQ(drawn.notices().size(), 1);
    EXPECT_TRUE(drawn.notices().at(0).text.startsWith("'1x0' ist kein gültiger"))
        << drawn.texts().join(u'|').toStdString();
    EXPECT_EQ(drawn.notices().at(0).type, MsgType::Error);
}

TEST_F(MonthChartTest, AHugeNumberInAHandEditedFileGivesAShortMessage)
{
    // Ten million nines as one systolic value.
    const QString huge = QString(10 * 1000 * 1000, u'9');
    const QString path = table({readingLine(S::Morgens, 1, 130, 80, 60),
                                "Abends den 01.03.2024 Z=20:00 s=" + huge + ", d=80, p=60, Gewicht=0"});
    EXPECT_FALSE(ShowOutcome(chart.GrafikZeichnen(path)));
    ASSERT_EQ(dialogs.texts().size(), 1);
    // The message quotes only the first 60 characters, followed by an ellipsis.
    EXPECT_EQ(dialogs.texts().at(0), "'" + huge.left(60) + QString::fromUtf8("…' ist kein gültiger Gleitkommawert."));
}

TEST_F(MonthChartTest, WithoutDrawingTheMonthIsReadAndCollectedAlike)
{
    // Weights that fit no band: the notice is a result of the month too.
    QStringList lines = fixtureMonth();
    // Two added readings carry weights of 70,5 and 99,5; the notice about them must appear for
    // both charts.
    lines << readingLine(S::Abends, 20, 120, 80, 60, "70,5") << readingLine(S::Morgens, 31, 120, 80, 60, "99,5");
    const QString outside = env.path("stick/kopie.tab");
    writeTable(outside, lines);

    AppState blindState;
    ASSERT_TRUE(program.fill(blindState));
    MonthChart blind(blindState);
    // With drawing off, the chart still reads, collects and records text calls, but paints no
    // picture.
    blind.setDrawing(false);
    QList<TextCall> blindTexts;
    blind.chart.setTextRecorder(&blindTexts);
    QList<QStringList> messages;
    // Both charts load the same pictures and run the same draw and means commands, so their
    // results can be compared one to one.
    for (MonthChart *c : {&chart, &blind}) {
        c->loadLegendPicture();
        c->loadChartTemplate();
        c->loadWeightTemplate();
        Outcome reported = c->GrafikZeichnen(outside);
        // Each chart's redraw uses the path from its own state.
        const AppState &shown = c == &chart ? state : blindState;
        reported.add(c->Mittelwerte(
            [c, &shown](DrawMode mode) -> Outcome { return c->GrafikZeichnen(shown.currentTablePath(), mode); }));
        messages << reported.texts();
    }
    EXPECT_FALSE(messages.at(0).isEmpty());
    // Both charts report the same messages, and at least one message is reported.
    EXPECT_EQ(messages.at(1), messages.at(0));
    EXPECT_EQ(blindState.entryList(), state.entryList());
    EXPECT_EQ(blindState.collectors().pageSystolicMean, state.collectors().pageSystolicMean);
    EXPECT_EQ(blindState.collectors().pagePulsePressureMean, state.collectors().pagePulsePressureMean);
    EXPECT_EQ(blindState.collectors().dailyDiastolic, state.collectors().dailyDiastolic);
    EXPECT_EQ(blindState.collectors().weightList, state.collectors().weightList);
    EXPECT_EQ(blindState.meanWeight(), state.meanWeight());
    EXPECT_EQ(blindState.shownMonthName(), state.shownMonthName());
    EXPECT_EQ(blindState.titleText(), state.titleText());
    EXPECT_EQ(blindState.currentTablePath(), state.currentTablePath());
    EXPECT_EQ(blindState.remarks(), state.remarks());
    EXPECT_EQ(blind.lastFacts().dailyPoints, chart.lastFacts().dailyPoints);
    EXPECT_EQ(blind.lastFacts().weightBand, chart.lastFacts().weightBand);
    // The blind chart records the same text calls as the drawing chart.
    EXPECT_EQ(blindTexts, chartTexts);
    // Nothing was drawn.
    for (const ChartCanvas *c : {&blind.chart, &blind.weight, &blind.legend, &blind.title})
        EXPECT_TRUE(c->picture().isNull());
    // The fixture's chart did draw, so the null pictures above come from setDrawing(false) alone.
    EXPECT_FALSE(chart.chart.picture().isNull());
}

TEST_F(MonthChartTest, PicturesChangedOnceForAWholeMonth)
{
    int signals_ = 0;
    // Counts picturesChanged signals while one month is drawn.
    QObject::connect(&chart, &MonthChart::picturesChanged, [&] { ++signals_; });
    chart.GrafikZeichnen(table(fixtureMonth()));
    // The four canvases are drawn together and announced once, not once per canvas or per curve.
    EXPECT_EQ(signals_, 1);
}

} // namespace
} // namespace kordavo
