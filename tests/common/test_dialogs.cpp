#include "Dialogs.h"
#include "OpenWithShell.h"
#include "ScriptedDialogs.h"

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
    std::vector<ShellRequest> seen;
    setShellHandler([&](const ShellRequest &r) {
        seen.push_back(r);
        return false;
    });
    EXPECT_FALSE(OpenWithShell(QStringLiteral("firefox"), {QStringLiteral("/tmp/a b.html")}));
    setShellHandler({});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].isProgram);
    EXPECT_EQ(seen[0].arguments, QStringList{QStringLiteral("/tmp/a b.html")});
    EXPECT_EQ(d.texts(), QStringList{QStringLiteral("Datei: firefox kann nicht geöffnet werden")});
    EXPECT_EQ(d.messages().at(0).type, MsgType::Warning);
}
