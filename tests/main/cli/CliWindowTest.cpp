// kordavo-cli gives what the windows give: the main window's chart and
// weight pictures, its "Mittelwerte" drawing and browser page, and the
// table window's clipboard text and picture of the whole table.
#include "CliFixture.h"
#include "support/FindControl.h"
#include "program/KordavoProgram.h"
#include "program/MainCommands.h"
#include "support/ProgramStart.h"
#include "support/ScriptedDialogs.h"
#include "support/Seams.h"
#include "windows/TmainForm.h"
#include "table/windows/TStringGridView.h"
#include "table/windows/TTabellenDlg.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// Both sides are converted to RGB32 so that the window's picture and the saved file compare pixel
// for pixel whatever format each was loaded in.
QImage rgb(const QImage &picture)
{
    return picture.convertToFormat(QImage::Format_RGB32);
}

struct Case {
    // The fields are function pointers, so each test builds a fresh profile and month. The name
    // generator also calls them.
    SettingsProfile (*profile)();
    MonthFixture (*month)();
};

class CliMatchesWindows : public ::testing::TestWithParam<Case>
{
protected:
    // Records the files the program asks the shell to open, in place of opening a browser.
    ShellRecorder shell;
};

TEST_P(CliMatchesWindows, ChartTableAndPage)
{
    CliEnv cli(GetParam().profile());
    const MonthFixture month = GetParam().month();
    const QString table = cli.writeMonth(month);
    const QString out = cli.env.root() + "/ausgabe/";
    QDir().mkpath(out);
    // The means drawing needs at least two readings. With singleReading, both the tool and the
    // window refuse it with the same message.
    const bool layered = month.lines.size() >= 2;

    // The tool first, while the settings are as prepared (the window stores
    // the table's user name when it draws).
    const CliResult chart = cli.run({"grafik", table, out + "chart.png", "--gewicht", out + "weight.png"});
    ASSERT_EQ(chart.exitCode, 0) << chart.err.toStdString();
    const CliResult means = cli.run({"grafik", table, out + "means.png", "--mittelwerte"});
    const CliResult text = cli.run({"tabelle", table, "--bild", out + "table.png"});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    const CliResult page = cli.run({"html", table});
    ASSERT_EQ(page.exitCode, 0) << page.err.toStdString();
    ASSERT_TRUE(page.out.endsWith('\n'));
    // The tool prints the page path followed by one newline. chopped(1) drops that newline.
    const QString pagePath = QString::fromUtf8(page.out.chopped(1));
    const QString chartLibrary = QFileInfo(pagePath).absolutePath() + "/Chart.min.js";
    const QByteArray pageBytes = readBytes(pagePath);
    ASSERT_FALSE(pageBytes.isEmpty()) << pagePath.toStdString();
    ASSERT_TRUE(QFileInfo::exists(chartLibrary));
    // The menu command writes them again.
    ASSERT_TRUE(QFile::remove(pagePath));
    ASSERT_TRUE(QFile::remove(chartLibrary));

    ScriptedDialogs dialogs;
    KordavoProgram program;
    TmainForm &form = program.mainForm();
    ASSERT_FALSE(program.mustEnd());
    TTabellenDlg *dlg = &program.tableDialog();
    ASSERT_FALSE(test::startProgram(program));

    // "Öffnen und als Grafik anzeigen" draws the chosen table like this.
    program.commands().GrafikZeichnen(table);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join('|').toStdString();
    // The main window's chart must have the size the tool writes, and both pictures must match the
    // tool's files.
    ASSERT_EQ(shownPicture(&form, "Image").size(), QSize(570, 464));
    EXPECT_EQ(rgb(shownPicture(&form, "Image")), rgb(QImage(out + "chart.png")));
    EXPECT_EQ(rgb(shownPicture(&form, "GewichtImage")), rgb(QImage(out + "weight.png")));

    // "Grafik im Browser anzeigen".
    control<QAction>(&form, "DiagrammimBrowseranzeigen")->trigger();
    // Exactly one open request is expected, and it must name the page the tool printed.
    ASSERT_EQ(shell.requests().size(), 1);
    EXPECT_EQ(QFileInfo(shell.requests().first().file).absoluteFilePath(), QFileInfo(pagePath).absoluteFilePath());
    EXPECT_EQ(readBytes(pagePath), pageBytes);
    EXPECT_TRUE(QFileInfo::exists(chartLibrary));

    // "Tabelle / aktuelle anzeigen", everything marked, then copied.
    control<QAction>(&form, "anzeigen1")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->isVisible(); }, 5000));
    TStringGridView *grid = control<TStringGridView>(dlg, "StringGrid1");
    // Ctrl+Home goes to the first cell, and Ctrl+Shift+End extends the selection to the last one,
    // so the whole grid is selected.
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(dlg->grid().selection(), (GridRect{0, 0, 21, 31}));
    control<QAction>(dlg, "MarkierterTextkopieren1")->trigger();
    // The copied text must equal the tool's stdout, read as UTF-8.
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(text.out));
    control<QAction>(dlg, "AllesalsGrafikkopieren1")->trigger();
    EXPECT_EQ(QImage(out + "table.png").size(), QSize(1164, 802));
    EXPECT_EQ(rgb(QApplication::clipboard()->image()), rgb(QImage(out + "table.png")));
    dlg->close();
    // The dialog is closed before the means command so that it does not stay in front of the main
    // window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg->isVisible(); }, 5000));

    // "Mittelwerte".
    dialogs.clear();
    control<QAction>(&form, "Mittelwerte1")->trigger();
    if (layered) {
        ASSERT_EQ(means.exitCode, 0) << means.err.toStdString();
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_EQ(rgb(shownPicture(&form, "Image")), rgb(QImage(out + "means.png")));
        EXPECT_NE(rgb(shownPicture(&form, "Image")), rgb(QImage(out + "chart.png")));
    } else {
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_EQ(means.exitCode, 1);
        // The tool's stderr is the window's one dialog text followed by a newline.
        EXPECT_EQ(means.err, dialogs.texts().first() + "\n");
        EXPECT_FALSE(QFileInfo::exists(out + "means.png"));
    }
}

INSTANTIATE_TEST_SUITE_P(Months, CliMatchesWindows,
                         ::testing::Values(Case{standardProfile, fullMonth}, Case{standardProfile, sparseMonth},
                                           Case{standardProfile, singleReading}, Case{customProfile, fullMonth},
                                           Case{customProfile, sparseMonth}),
                         [](const ::testing::TestParamInfo<Case> &param) {
                             // Names the test from the profile and month, for example
                             // "custom_sparse".
                             return std::string(param.param.profile().name) + "_" + param.param.month().name;
                         });

// A table the window cannot draw: the tool says what the window says.
TEST(CliMessages, AreTheWindowsMessages)
{
    // Each full month differs by one field that is not a number, in systole, diastole, pulse or
    // weight. The last month has weights that fit no band.
    const QList<MonthFixture> months = {
        fullMonthWith("Abends den 02.03.2024 Z=20:40 s=12o, d=80, p=70, Gewicht=0"),
        fullMonthWith("Abends den 02.03.2024 Z=20:40 s=120, d=8o, p=70, Gewicht=0"),
        fullMonthWith("Abends den 02.03.2024 Z=20:40 s=120, d=80, p=7o, Gewicht=0"),
        fullMonthWith("Abends den 02.03.2024 Z=20:40 s=120, d=80, p=70, Gewicht=7x,5"),
        weightsInNoBand(),
    };
    for (const MonthFixture &month : months) {
        CliEnv cli;
        const QString table = cli.writeMonth(month);
        const CliResult r = cli.run({"grafik", table, cli.env.root() + "/chart.png"});
        // The tool must fail with exit 1 before its message is compared with the window's.
        EXPECT_EQ(r.exitCode, 1);

        ScriptedDialogs dialogs;
        KordavoProgram program;
        // A program that was never started draws the same table. It must show exactly one dialog
        // text.
        program.commands().GrafikZeichnen(table);
        ASSERT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(r.err, dialogs.texts().first() + "\n");
    }
}

} // namespace
