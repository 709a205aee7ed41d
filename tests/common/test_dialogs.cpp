#include "Dialogs.h"
#include "OpenWithShell.h"
#include "ScriptedDialogs.h"
#include "Seams.h"

#include <gtest/gtest.h>

using namespace kordavo;

TEST(Dialogs, PipeFilterBecomesQtFilter)
{
    EXPECT_EQ(qtFileFilter(QStringLiteral("Kordavotabellen (*.tab)|*.tab|Alle Dateien|*.*")),
              QStringLiteral("Kordavotabellen (*.tab);;Alle Dateien (*.*)"));
}

TEST(Dialogs, TheSeamRecordsAndAnswers)
{
    test::ScriptedDialogs d;
    d.answer(MsgResult::No);
    EXPECT_EQ(MessageDlg(QStringLiteral("Frage?"), MsgType::Confirmation, MsgButtons::YesNo), MsgResult::No);
    ShowMessage(QStringLiteral("Hallo"));
    ASSERT_EQ(d.messages().size(), 2);
    EXPECT_EQ(d.messages().at(0).type, MsgType::Confirmation);
    EXPECT_EQ(d.messages().at(1).type, MsgType::Plain);
    EXPECT_EQ(d.texts().at(1), QStringLiteral("Hallo"));
}

TEST(OpenWithShell, AFailedStartShowsTheWarningNamingTheFile)
{
    test::ScriptedDialogs d;
    test::ShellRecorder shell;
    shell.answer(false);
    EXPECT_FALSE(OpenWithShell(QStringLiteral("firefox"), {QStringLiteral("/tmp/a b.html")}));
    ASSERT_EQ(shell.requests().size(), 1);
    EXPECT_TRUE(shell.requests()[0].isProgram);
    EXPECT_EQ(shell.requests()[0].arguments, QStringList{QStringLiteral("/tmp/a b.html")});
    EXPECT_EQ(d.texts(), QStringList{QStringLiteral("Datei: firefox kann nicht geöffnet werden")});
    EXPECT_EQ(d.messages().at(0).type, MsgType::Warning);
}
