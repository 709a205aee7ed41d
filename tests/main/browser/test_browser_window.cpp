// The menu entry "Grafik im Browser anzeigen" of the main window.
#include "BrowserFixtures.h"
#include "support/FindControl.h"
#include "program/KordavoProgram.h"
#include "program/MainCommands.h"
#include "support/ScriptedDialogs.h"
#include "support/Seams.h"
#include "support/TestEnv.h"
#include "windows/TmainForm.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// Each test gets a fresh TestEnv for the program folder, dialogs that record their texts and
// messages, and a ShellRecorder whose requests() list the files the program asked to open.
class BrowserMenu : public ::testing::Test
{
protected:
    TestEnv env;
    ScriptedDialogs dialogs;
    ShellRecorder shell;
};

// Opens January 2017 for the user Eva. Collectors with the same reading on all 31 days give the
// command a full month to write.
void openJanuary2017(AppState &state)
{
    state.setUserName(QStringLiteral("Eva"));
    state.setShownMonth(QStringLiteral("01"));
    state.setShownMonthName(QStringLiteral("Januar"));
    state.setShownYear(QStringLiteral("2017"));
    state.setYearFolderName(QStringLiteral("2017"));
    MeanCollectors c;
    collect(c, sameEveryDay(1, 31, 1, 2017, 128, 84, 66));
    state.setCollectors(c);
}

} // namespace

TEST_F(BrowserMenu, TheFileMenuEntryWritesAndOpensThePage)
{
    KordavoProgram program;
    AppState &state = program.state();
    TmainForm &form = program.mainForm();
    ASSERT_FALSE(program.mustEnd());
    QAction *entry = control<QAction>(&form, "DiagrammimBrowseranzeigen");
    ASSERT_TRUE(control<QMenu>(&form, "Datei1")->actions().contains(entry));
    EXPECT_EQ(entry->text(), "Grafik im Browser anzeigen");
    EXPECT_TRUE(entry->isEnabled());

    openJanuary2017(state);
    // The page goes to "Kordavo-Daten im Browser/<year folder>/<user>_<month>_<year>.html" under
    // the program folder, and exactly one request asks to open it.
    entry->trigger();
    const QString page = env.programFolder() + "Kordavo-Daten im Browser/2017/Eva_01_2017.html";
    EXPECT_TRUE(QFileInfo::exists(page));
    ASSERT_EQ(shell.requests().size(), 1);
    // Canonical paths are compared because the requested path and the built one may differ in form
    // while naming the same file.
    EXPECT_EQ(QFileInfo(shell.requests().at(0).file).canonicalFilePath(), QFileInfo(page).canonicalFilePath());
}

// A fresh program has no month shown, so the entry shows one message and asks the shell for
// nothing.
TEST_F(BrowserMenu, WithoutAMonthTheEntryOnlyTellsSo)
{
    KordavoProgram program;
    control<QAction>(&program.mainForm(), "DiagrammimBrowseranzeigen")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{"Es wurden noch keine Daten eingegeben!"});
    EXPECT_TRUE(shell.requests().isEmpty());
}

TEST_F(BrowserMenu, AConversionErrorEndsTheCommandWithItsMessage)
{
    KordavoProgram program;
    AppState &state = program.state();
    TmainForm &form = program.mainForm();
    openJanuary2017(state);
    MeanCollectors c = state.collectors();
    // "7o" is not a number, so computing the daily means throws. The command shows the error's
    // message once, writes no page and opens nothing.
    c.dailyPulse.append(QStringLiteral("12_7o"));
    state.setCollectors(c);
    control<QAction>(&form, "DiagrammimBrowseranzeigen")->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().at(0).text, "'7o' ist kein gültiger Gleitkommawert.");
    EXPECT_FALSE(QFileInfo::exists(env.programFolder() + "Kordavo-Daten im Browser/2017/Eva_01_2017.html"));
    EXPECT_TRUE(shell.requests().isEmpty());
}
