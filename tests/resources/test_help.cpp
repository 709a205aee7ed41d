#include "resources/HelpText.h"
#include "support/TestEnv.h"
#include "support/Tools.h"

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

// The tasks beyond entering, charting and the table have headings of their
// own that a reader of the staged document finds, in the order of the text.
TEST(HelpDocument, TheTasksHaveTheirHeadings)
{
    KORDAVO_REQUIRE_TOOLS("pdftotext");
    const QString pdf = test::stageDir() + QStringLiteral("/Kordavo-Hilfe.pdf");
    QStringList lines = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")})
                            .outText()
                            .split(u'\n');
    // A page's first line follows the form feed that ends the page before.
    for (QString &line : lines)
        line = line.remove(u'\f').trimmed();
    const QStringList headings = {
        QStringLiteral("Den Monat für den Arzt als PDF speichern"),
        QStringLiteral("Patientendaten in das PDF-Dokument einfügen"),
        QStringLiteral("Die Grafik als Bild speichern"),
        QStringLiteral("Farben und Anzeige einstellen"),
        QStringLiteral("Mit großen Schaltflächen arbeiten"),
        QStringLiteral("Mit dem Finger auf einem Touch-Bildschirm eingeben"),
        QStringLiteral("Die Bilder eines Jahres als Galerie zeigen (Bildoro)"),
        QStringLiteral("Bilder und PDF-Dateien in die Cloud kopieren (Nimbora)"),
    };
    qsizetype from = 0;
    for (const QString &heading : headings) {
        const qsizetype at = lines.indexOf(heading, from);
        EXPECT_GE(at, from) << heading.toStdString();
        if (at >= 0)
            from = at + 1;
    }
    // The source of the document holds them as headings too.
    QStringList inText;
    for (const HelpBlock &b : KordavoHelpText()) {
        if (b.kind == HelpBlock::Kind::Heading)
            inText << b.text;
    }
    for (const QString &heading : headings)
        EXPECT_TRUE(inText.contains(heading)) << heading.toStdString();
}

// The section on the CSV commands names the menu entries as the menu shows
// them.
TEST(HelpDocument, TheCsvSectionNamesTheMenuEntries)
{
    KORDAVO_REQUIRE_TOOLS("pdftotext");
    const QString pdf = test::stageDir() + QStringLiteral("/Kordavo-Hilfe.pdf");
    const QString text = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).outText().simplified();
    for (const char *words : {"Messwerte als CSV-Datei weitergeben oder übernehmen",
                              "\"Extras\" - \"Messwerte als CSV-Datei exportieren...\"",
                              "\"Extras\" - \"Messwerte aus CSV-Datei importieren...\"",
                              "\"Übernehmen\" schreibt die grünen Messwerte in die Monatstabellen"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
}
