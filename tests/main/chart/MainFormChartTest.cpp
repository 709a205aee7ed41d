/*
 * Runs the whole program on a data folder that holds one March table, its remarks and the stored
 * name of the table shown last, and checks what the main form shows. The tests cover the first
 * paint of the chart, the weight curve and the title overlay; the "Messwerte" and "Mittelwerte"
 * menu actions; saving edited remarks when another month is drawn; and how a bad number in a table
 * is reported. Each test builds its own KordavoProgram after SetUp has written the files, so the
 * program reads them while it starts.
 */
#include "ChartFixture.h"
#include "chart/ChartGeometry.h"
#include "support/FindControl.h"
#include "program/KordavoProgram.h"
#include "program/MainCommands.h"
#include "support/ProgramStart.h"
#include "chart/MonthChart.h"
#include "support/ScriptedDialogs.h"
#include "common/Settings.h"
#include "support/TestSettings.h"
#include "common/TextFile.h"
#include "windows/TmainForm.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace kordavo {
namespace {

using test::control;
using test::readingLine;
using S = ReadingSlot;

class MainFormChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The weight curve setting is switched on so that the form's "GewichtImage" picture is
        // drawn and its colour can be checked.
        test::ProgramSetup withWeightChart;
        withWeightChart.values = {{"FarbkurveGewichtAnzeigen", 1}};
        const test::ProgramBefore program(env, withWeightChart);
        march = program.tablePath("Eva", 3, 2024);
        test::writeTable(march, {readingLine(S::Morgens, 1, 130, 80, 60, "70,0"),
                                 readingLine(S::Abends, 2, 140, 90, 70, "74,0"),
                                 readingLine(S::Morgens, 3, 150, 85, 65, "72,0")});
        // The remarks file beside the table supplies the text the first test expects in
        // "RichEdit1" after start.
        ASSERT_TRUE(writeTextLines(RemarksPathFor(march), {"Notiz März"}));
        // Storing March as the table shown last is what makes the started program draw it without
        // any command.
        test::storedSettings().set(setting::TabellenDateiName, march);
    }

    test::TestEnv env;
    test::ScriptedDialogs dialogs;
    QString march;
};

TEST_F(MainFormChartTest, FirstPaintDrawsTheTableShownLast)
{
    KordavoProgram program;
    AppState &state = program.state();
    MonthChart &chart = program.chart();
    TmainForm &form = program.mainForm();
    ASSERT_FALSE(program.mustEnd());
    ASSERT_FALSE(test::startProgram(program));

    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(state.currentTablePath(), march);
    const QImage picture = test::shownPicture(&form, "Image");
    ASSERT_EQ(picture.size(), QSize(570, 464));
    // Day 2's evening reading has systolic 140, so the pixel at its x and at y for 140 is that
    // curve's own vertex.
    EXPECT_EQ(qColorToBgr(picture.pixelColor(readingX(2, S::Abends), valueY(140))), state.settings().colors.systolic);
    EXPECT_EQ(qColorToBgr(test::shownPicture(&form, "GewichtImage").pixelColor(readingX(2, S::Abends), 84)),
              state.settings().colors.weight);
    EXPECT_EQ(control<QLabel>(&form, "Image")->pixmap().toImage().size(), QSize(570, 464));
    EXPECT_EQ(control<QPlainTextEdit>(&form, "RichEdit1")->toPlainText(), QString::fromUtf8("Notiz März"));
    EXPECT_FALSE(state.remarksChanged());

    // The title lies centred over the chart, transparent around its cell.
    const QSize title = chart.title.picture().size();
    // 285 is half the chart's width of 570, so the title's middle sits over the chart's middle at
    // y 44.
    EXPECT_EQ(control<QLabel>(&form, "Image3")->geometry(), QRect(QPoint(285 - title.width() / 2, 44), title));
    const QImage overlay = control<QLabel>(&form, "Image3")->pixmap().toImage();
    // The title picture's bottom row lies outside its grey cell and comes out fully transparent;
    // the top-left pixel lies inside the cell and stays opaque.
    EXPECT_EQ(qAlpha(overlay.pixel(0, title.height() - 1)), 0);
    EXPECT_EQ(qAlpha(overlay.pixel(0, 0)), 255);
    EXPECT_EQ(control<QLabel>(&form, "GewichtLabel")->text(), "Gewichtsverlauf");
    EXPECT_TRUE(control<QAction>(&form, "Messwerte1")->isEnabled());
    EXPECT_TRUE(control<QAction>(&form, "Mittelwerte1")->isEnabled());
}

TEST_F(MainFormChartTest, MenuCommandsAndRemarksSwitch)
{
    KordavoProgram program;
    AppState &state = program.state();
    TmainForm &form = program.mainForm();
    ASSERT_FALSE(test::startProgram(program));

    control<QAction>(&form, "Mittelwerte1")->trigger();
    // Means 140, 85, 65 over three readings.
    const int y = valueY(140);
    // The mean line begins 6 pixels left of the first reading's x, so this pixel carries the light
    // mean colour only in mean mode.
    const int from = readingX(1, S::Morgens) - 6;
    EXPECT_EQ(qColorToBgr(test::shownPicture(&form, "Image").pixelColor(from, y)),
              Lighten(state.settings().colors.systolic, 30));

    // Redrawing the readings alone replaces the mean-mode picture, so the same pixel loses the
    // light colour.
    control<QAction>(&form, "Messwerte1")->trigger();
    EXPECT_NE(qColorToBgr(test::shownPicture(&form, "Image").pixelColor(from, y)),
              Lighten(state.settings().colors.systolic, 30));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Edited remarks go to March before April is shown.
    control<QPlainTextEdit>(&form, "RichEdit1")->setPlainText("geändert");
    EXPECT_TRUE(state.remarksChanged());
    // April's table is written by hand into the data folder's 2024 folder and holds one reading on
    // day 1.
    const QString april = env.programFolder() + "Kordavo-Daten-Galerie/2024/Eva_04_2024.tab";
    test::writeTable(april, {readingLine({4, 2024}, S::Morgens, 1, 120, 80, 60)}, "Eva", 4);
    program.commands().GrafikZeichnen(april);
    // The March file receives the edited text with CRLF line ends; April has no remarks file, so
    // the field is emptied.
    EXPECT_EQ(test::readBytes(RemarksPathFor(march)), QString::fromUtf8("geändert\r\n").toLatin1());
    EXPECT_EQ(control<QPlainTextEdit>(&form, "RichEdit1")->toPlainText(), QString());
    EXPECT_EQ(state.shownMonth(), "04");

    // One reading: "Mittelwerte" refuses.
    control<QAction>(&form, "Mittelwerte1")->trigger();
    // April holds a single reading, too few for means, so the action shows this message.
    EXPECT_EQ(dialogs.texts(), QStringList({"Um die Mittelwerte anzuzeigen müssen Sie noch ein paar Daten eingeben!"}));
}

TEST_F(MainFormChartTest, ANonNumberInTheTableIsReportedNotThrown)
{
    KordavoProgram program;
    ASSERT_FALSE(test::startProgram(program));
    const QString bad = env.programFolder() + "Kordavo-Daten-Galerie/2024/Eva_05_2024.tab";
    test::writeTable(bad,
                     {readingLine({5, 2024}, S::Morgens, 1, 120, 80, 60),
                      "Abends den 01.05.2024 Z=20:00 s=120, d=8o, p=60, Gewicht=0"},
                     "Eva", 5);
    // The diastolic field "8o" holds a letter; drawing must end in exactly one error dialog that
    // quotes it, with no exception escaping into the test.
    program.commands().GrafikZeichnen(bad);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().type, MsgType::Error);
    EXPECT_TRUE(dialogs.texts().first().contains("'8o'"));
}

} // namespace
} // namespace kordavo
