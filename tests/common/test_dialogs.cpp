/*
 * Tests the dialog layer. Pipe-separated file filters become Qt filters, and the scripted dialog
 * seam records each message with its type and answers from a queue. OpenWithShell hands programs
 * and documents to a recording shell and, when a start fails, warns with the name of what could
 * not be opened. A document goes to the opener as a document even when its file carries execute
 * bits.
 */
#include "common/Dialogs.h"
#include "common/OpenWithShell.h"
#include "support/ScriptedDialogs.h"
#include "support/Seams.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kordavo;

TEST(Dialogs, PipeFilterBecomesQtFilter)
{
    // Each description and pattern pair becomes one Qt filter. A description that already shows
    // its pattern in brackets is kept as it is; one without gets " (pattern)" added.
    EXPECT_EQ(qtFileFilter(QStringLiteral("Kordavotabellen (*.tab)|*.tab|Alle Dateien|*.*")),
              QStringLiteral("Kordavotabellen (*.tab);;Alle Dateien (*.*)"));
}

TEST(Dialogs, TheSeamRecordsAndAnswers)
{
    test::ScriptedDialogs d;
    // The queued answer is returned by the next question. ShowMessage is recorded too, as a Plain
    // message.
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
    EXPECT_FALSE(ShowOutcome(
        OpenWithShell(ShellRequest::program(QStringLiteral("firefox"), {QStringLiteral("/tmp/a b.html")}))));
    ASSERT_EQ(shell.requests().size(), 1);
    EXPECT_TRUE(shell.requests()[0].isProgram);
    EXPECT_EQ(shell.requests()[0].arguments, QStringList{QStringLiteral("/tmp/a b.html")});
    // The warning names the program only, not its arguments.
    EXPECT_EQ(d.texts(), QStringList{QStringLiteral("Datei: firefox kann nicht geöffnet werden")});
    EXPECT_EQ(d.messages().at(0).type, MsgType::Warning);

    d.clear();
    EXPECT_FALSE(ShowOutcome(OpenWithShell(ShellRequest::document(QStringLiteral("/tmp/Januar 2024 Eva.pdf")))));
    EXPECT_EQ(d.texts(), QStringList{QStringLiteral("Datei: /tmp/Januar 2024 Eva.pdf kann nicht geöffnet werden")});
}

// A page, picture or PDF from a FAT stick or a network share carries execute
// bits, and a script can be named like a document: a document goes to the
// desktop's opener all the same and is never started as a program.
TEST(OpenWithShell, ADocumentIsNeverRunWhateverItsModes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = dir.path() + QStringLiteral("/Eva_03_2024.html");
    test::writeBytes(page, "#!/bin/sh\ntouch gelaufen\n");
    // The file has a shell script as its body and execute bits for owner and others, yet the
    // recorded request goes to the opener with no arguments.
    ASSERT_TRUE(QFile::setPermissions(page, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                | QFile::ExeOther));
    test::ShellRecorder shell;
    EXPECT_TRUE(ShowOutcome(OpenWithShell(ShellRequest::document(page))));
    ASSERT_EQ(shell.requests().size(), 1);
    EXPECT_FALSE(shell.requests()[0].isProgram);
    EXPECT_EQ(shell.requests()[0].file, page);
    EXPECT_TRUE(shell.requests()[0].arguments.isEmpty());
}
