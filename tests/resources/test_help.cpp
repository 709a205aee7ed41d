#include "HelpText.h"
#include "TestEnv.h"
#include "Tools.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kordavo;

// The staged help document is a valid PDF whose text a reader finds.
TEST(HelpDocument, StagedPdfIsReadable)
{
    KORDAVO_REQUIRE_TOOLS("qpdf", "pdftotext");
    const QString pdf = test::stageDir() + QStringLiteral("/Kordavo-Hilfe.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
    const test::ToolRun check = test::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_EQ(check.exitCode, 0) << check.outText().toStdString() << check.err.toStdString();
    const QString text =
        test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}).outText();
    EXPECT_TRUE(text.contains(QStringLiteral("Kordavo - Hilfe")));
    EXPECT_TRUE(text.contains(QStringLiteral("Messwerte eingeben")));
    EXPECT_TRUE(text.contains(QStringLiteral("Wo Ihre Daten liegen")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ändern")));
}

// The section on the CSV commands names the menu entries as the menu shows
// them.
TEST(HelpDocument, TheCsvSectionNamesTheMenuEntries)
{
    KORDAVO_REQUIRE_TOOLS("pdftotext");
    const QString pdf = test::stageDir() + QStringLiteral("/Kordavo-Hilfe.pdf");
    const QString text = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                             .outText()
                             .simplified();
    for (const char *words : {"Messwerte als CSV-Datei weitergeben oder übernehmen",
                              "\"Extras\" - \"Messwerte als CSV-Datei exportieren...\"",
                              "\"Extras\" - \"Messwerte aus CSV-Datei importieren...\"",
                              "\"Übernehmen\" schreibt die grünen Messwerte in die Monatstabellen"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
}
