// The menu entry "Grafik im Browser anzeigen" of the main window.
#include "BrowserFixtures.h"
#include "ScriptedDialogs.h"
#include "Seams.h"
#include "TestEnv.h"
#include "TmainForm.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

class BrowserMenu : public ::testing::Test
{
protected:
    TestEnv env;
    ScriptedDialogs dialogs;
    ShellRecorder shell;
};

void openJanuary2017(AppState &state)
{
    state.userName = QStringLiteral("Eva");
    state.shownMonth = QStringLiteral("01");
    state.shownMonthName = QStringLiteral("Januar");
    state.shownYear = QStringLiteral("2017");
    state.yearFolderName = QStringLiteral("2017");
    collect(state.collectors, sameEveryDay(1, 31, 1, 2017, 128, 84, 66));
}

} // namespace

TEST_F(BrowserMenu, TheFileMenuEntryWritesAndOpensThePage)
{
    AppState state;
    TmainForm form(state);
    ASSERT_FALSE(form.mustEnd());
    ASSERT_TRUE(form.Datei1->actions().contains(form.DiagrammimBrowseranzeigen));
    EXPECT_EQ(form.DiagrammimBrowseranzeigen->text(), "Grafik im Browser anzeigen");
    EXPECT_TRUE(form.DiagrammimBrowseranzeigen->isEnabled());

    openJanuary2017(state);
    form.DiagrammimBrowseranzeigen->trigger();
    const QString page = env.programFolder() + "Kordavo-Daten im Browser/2017/Eva_01_2017.html";
    EXPECT_TRUE(QFileInfo::exists(page));
    ASSERT_EQ(shell.requests().size(), 1);
    EXPECT_EQ(QFileInfo(shell.requests().at(0).file).canonicalFilePath(), QFileInfo(page).canonicalFilePath());
}

TEST_F(BrowserMenu, WithoutAMonthTheEntryOnlyTellsSo)
{
    AppState state;
    TmainForm form(state);
    form.DiagrammimBrowseranzeigen->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{"Es wurden noch keine Daten eingegeben!"});
    EXPECT_TRUE(shell.requests().isEmpty());
}

TEST_F(BrowserMenu, AConversionErrorEndsTheCommandWithItsMessage)
{
    AppState state;
    TmainForm form(state);
    openJanuary2017(state);
    state.collectors.dailyPulse.append(QStringLiteral("12_7o"));
    form.DiagrammimBrowseranzeigen->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().at(0).text, "'7o' ist kein gültiger Gleitkommawert.");
    EXPECT_FALSE(QFileInfo::exists(env.programFolder() + "Kordavo-Daten im Browser/2017/Eva_01_2017.html"));
    EXPECT_TRUE(shell.requests().isEmpty());
}
