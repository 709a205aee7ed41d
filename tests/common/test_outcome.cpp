/*
 * Tests Outcome and Result. An Outcome keeps its notices in the order told, each with text, type
 * and a failure flag, and it is not ok once any failure is added, even a silent one; add merges a
 * part's notices in place. A Result holds either a value or a failed outcome. ShowOutcome puts
 * each notice through the dialog seam in order and opens documents through the shell at the point
 * where they stand. It reports a document that would not open at that point, and it shows nothing
 * after the message that ends the program.
 */
#include "common/Outcome.h"
#include "support/ScriptedDialogs.h"
#include "support/Seams.h"

#include <gtest/gtest.h>

using namespace kordavo;

TEST(Outcome, FailuresAndMessagesKeepTheirOrderAcrossParts)
{
    Outcome part;
    part.tell(QStringLiteral("Hinweis"));
    EXPECT_TRUE(part.ok());

    Outcome whole;
    whole.fail(QStringLiteral("erster Fehler"));
    whole.add(part);
    whole.add(Outcome::failure(QStringLiteral("zweiter Fehler"), MsgType::Error));
    EXPECT_FALSE(whole.ok());
    EXPECT_EQ(whole.texts(), (QStringList{QStringLiteral("erster Fehler"), QStringLiteral("Hinweis"),
                                          QStringLiteral("zweiter Fehler")}));
    EXPECT_FALSE(whole.notices().at(1).failure);
    EXPECT_EQ(whole.notices().at(2).type, MsgType::Error);

    // A part that failed without a word still makes the whole fail.
    Outcome quiet;
    // failQuietly marks a failure without any notice, and add carries that failure into the whole.
    quiet.add(Outcome().failQuietly());
    EXPECT_FALSE(quiet.ok());
    EXPECT_TRUE(quiet.notices().isEmpty());
}

TEST(Outcome, ResultCarriesAValueOrTheFailure)
{
    Result<QString> found(QStringLiteral("/daten/a.html"));
    EXPECT_TRUE(found.ok());
    ASSERT_TRUE(found.hasValue());
    EXPECT_EQ(found.value(), QStringLiteral("/daten/a.html"));

    // A failed Outcome converts to a Result without a value, and valueOr then gives the fallback.
    Result<QString> refused = Outcome::failure(QStringLiteral("nein"));
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.hasValue());
    EXPECT_EQ(refused.valueOr(QStringLiteral("-")), QStringLiteral("-"));
}

TEST(Outcome, ShowingPutsEveryMessageThroughTheSeamInOrder)
{
    test::ScriptedDialogs d;
    Outcome o;
    o.tell(QStringLiteral("Hinweis"), MsgType::Plain);
    o.fail(QStringLiteral("Fehler"));
    EXPECT_FALSE(ShowOutcome(o));
    ASSERT_EQ(d.messages().size(), 2);
    EXPECT_EQ(d.messages().at(0).type, MsgType::Plain);
    // A fail given no type is shown as a Warning.
    EXPECT_EQ(d.messages().at(1).type, MsgType::Warning);
    EXPECT_EQ(d.texts(), (QStringList{QStringLiteral("Hinweis"), QStringLiteral("Fehler")}));
    // An empty outcome shows nothing and counts as success.
    EXPECT_TRUE(ShowOutcome(Outcome()));
    EXPECT_EQ(d.messages().size(), 2);
}

TEST(Outcome, ShowingOpensDocumentsInTurnAndStopsAfterTheEndingMessage)
{
    test::ScriptedDialogs d;
    test::ShellRecorder shell;
    shell.answerWith([](const ShellRequest &r) { return !r.file.endsWith(QStringLiteral(".pdf")); });
    Outcome o;
    o.tell(QStringLiteral("2 Dateien kopiert."), MsgType::Plain)
        .open(QStringLiteral("/g/index.htm"))
        .open(QStringLiteral("/g/fehlt.pdf"))
        .end(QStringLiteral("Das Programm wird beendet."))
        .tell(QStringLiteral("nie gezeigt"));
    EXPECT_TRUE(o.endsProgram());
    EXPECT_FALSE(Outcome().tell(QStringLiteral("Hinweis")).endsProgram());
    // Documents to open are no messages.
    EXPECT_EQ(o.texts(), (QStringList{QStringLiteral("2 Dateien kopiert."),
                                      QStringLiteral("Das Programm wird beendet."), QStringLiteral("nie gezeigt")}));

    // ShowOutcome still returns true, although one document did not open.
    EXPECT_TRUE(ShowOutcome(o));
    EXPECT_EQ(shell.files(), (QStringList{QStringLiteral("/g/index.htm"), QStringLiteral("/g/fehlt.pdf")}));
    EXPECT_FALSE(shell.requests().first().isProgram);
    // The document that would not open is reported where it stood.
    EXPECT_EQ(d.texts(), (QStringList{QStringLiteral("2 Dateien kopiert."),
                                      QStringLiteral("Datei: /g/fehlt.pdf kann nicht geöffnet werden"),
                                      QStringLiteral("Das Programm wird beendet.")}));
    // The ending message is shown as Information.
    EXPECT_EQ(d.messages().last().type, MsgType::Information);
}
