// kordavo-cli's month picture and documents: "bild" and "pdf" as a script
// sees them, judged by real decoders and PDF readers.
#include "CliFixture.h"
#include "main/export/ExportTools.h"
#include "export/Jpeg.h"
#include "common/Win1252.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// The help text must name both export commands together with their options.
TEST(CliExport, HelpListsPictureAndDocument)
{
    CliEnv cli;
    const CliResult r = cli.run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.outText().contains("kordavo-cli bild TABELLE.tab BILD.jpg [--mit-tabelle]"));
    EXPECT_TRUE(r.outText().contains("kordavo-cli pdf TABELLE.tab DOKUMENT.pdf [--art grafik|tabelle|beides]"));
    EXPECT_TRUE(r.outText().contains("[--patientendaten DATEI.txt --ort unter-grafik|vor-tabelle|nach-tabelle]"));
}

TEST(CliExport, WrongArgumentsSayWhatIsWrong)
{
    CliEnv cli;
    const QString table = cli.writeMonth(fullMonth());
    const QString out = cli.env.root() + "/d.pdf";
    const QString patients = cli.env.root() + "/p.txt";
    writeBytes(patients, "Name: Eva\r\n");
    // Each wrong call must exit with code 2 and print the case's message plus a hint line pointing
    // to --help.
    struct Case {
        QStringList args; // "T" stands for the table, "O" for the output, "P" for the patient file
        QString message;
    };
    const QList<Case> cases = {
        {{"bild", "T"}, "Es fehlt BILD.jpg für \"bild\"."},
        {{"bild", "T", "T"}, "Die Tabellendatei wird nie überschrieben: T"},
        {{"pdf", "T", "O", "--art"}, "Die Option --art braucht eine Angabe: grafik, tabelle oder beides."},
        {{"pdf", "T", "O", "--art", "alles"},
         "Unbekannte Angabe für --art: alles (erlaubt: grafik, tabelle oder beides)"},
        {{"pdf", "T", "O", "--ort", "vor-tabelle", "--art", "beides"}, "--patientendaten und --ort gehören zusammen."},
        {{"pdf", "T", "O", "--patientendaten", "P"}, "--patientendaten und --ort gehören zusammen."},
        {{"pdf", "T", "O", "--patientendaten", "P", "--ort", "vor-tabelle"},
         "Für --art grafik gibt es --ort vor-tabelle nicht."},
        {{"pdf", "T", "O", "--art", "tabelle", "--patientendaten", "P", "--ort", "unter-grafik"},
         "Für --art tabelle gibt es --ort unter-grafik nicht."},
        {{"pdf", "T", "P", "--patientendaten", "P", "--ort", "unter-grafik"},
         "Die Datei mit den Patientendaten wird nie überschrieben: P"},
        {{"pdf", "T", "O", "--mit-tabelle"}, "Unbekannte Option für \"pdf\": --mit-tabelle"},
    };
    // Snapshot of the work files, so that a rejected call is shown to have created or changed
    // nothing.
    const auto before = workFiles(cli);
    for (const Case &c : cases) {
        QStringList args = c.args;
        // The anchored patterns replace only arguments that are exactly the letter, never a letter
        // inside another argument.
        args.replaceInStrings(QRegularExpression("^T$"), table);
        args.replaceInStrings(QRegularExpression("^O$"), out);
        args.replaceInStrings(QRegularExpression("^P$"), patients);
        const CliResult r = cli.run(args);
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(r.exitCode, 2);
        QString message = c.message;
        // Only a letter standing alone at the end of the message is replaced by its path, as in
        // the two "never overwritten" cases.
        message.replace(QRegularExpression("\\bT$"), table).replace(QRegularExpression("\\bP$"), patients);
        EXPECT_EQ(r.err, message + "\nDie Befehle zeigt: kordavo-cli --help\n");
    }
    EXPECT_EQ(workFiles(cli), before);
}

// Expected picture sizes: 570 px wide for the chart alone and 1164 with the table, with heights
// summing the parts each profile shows, 464 + 136 + 142 for standard and 464 + 44 for custom.
struct PictureCase {
    // A function rather than a profile value, so that each case builds its profile fresh for its
    // own environment.
    SettingsProfile (*profile)();
    bool withTable;
    QSize size;
};

// Gives each instance a readable name in test output instead of raw bytes.
void PrintTo(const PictureCase &c, std::ostream *os)
{
    *os << c.profile().name << (c.withTable ? " with table" : "");
}

class CliPicture : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(CliPicture, IsABaselineJpegOfTheMonth)
{
    KORDAVO_REQUIRE_TOOL("identify");
    CliEnv cli(GetParam().profile());
    const QString table = cli.writeMonth(fullMonth());
    // The output goes into a subfolder and has a non-ASCII name, so the path handling of the file
    // name is exercised as well.
    const QString out = cli.env.root() + "/ausgabe/März.jpg";
    QDir().mkpath(cli.env.root() + "/ausgabe");
    const auto before = workFiles(cli);
    QStringList args = {"bild", table, out};
    if (GetParam().withTable)
        args << "--mit-tabelle";
    const CliResult r = cli.run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    EXPECT_EQ(r.out, QByteArray());

    // identify reports format, size, JPEG quality, interlace mode and colour space; "None"
    // interlace means a baseline rather than a progressive file.
    const ToolRun i = runTool("identify", {"-format", "%m %w %h %Q %[interlace] %[channels]", out});
    ASSERT_EQ(i.exitCode, 0) << i.err.toStdString();
    EXPECT_EQ(i.outText(),
              QStringLiteral("JPEG %1 %2 90 None srgb").arg(GetParam().size.width()).arg(GetParam().size.height()));
    // Nothing else was written: no temporary picture anywhere.
    auto after = workFiles(cli);
    // Apart from the new picture, the file names must match the snapshot, which rules out leftover
    // temporary files.
    after.remove("ausgabe/März.jpg");
    EXPECT_EQ(after.keys(), before.keys());
}

// Standard: weight chart and remarks shown (the remarks as a first start
// sets them); custom: neither.
INSTANTIATE_TEST_SUITE_P(Profiles, CliPicture,
                         ::testing::Values(PictureCase{standardProfile, false, {570, 464 + 136 + 142}},
                                           PictureCase{standardProfile, true, {1164, 802 + 464 + 136 + 142}},
                                           PictureCase{customProfile, false, {570, 464 + 44}},
                                           PictureCase{customProfile, true, {1164, 802 + 464 + 44}}));

struct DocumentCase {
    const char *art;
    // An empty string means the call is made without --patientendaten and --ort.
    const char *ort; // "" for none
    int pages;
    // The single page whose text must contain the patient line; 0 means it must appear on no page.
    int dataPage; // 0 for none
};

void PrintTo(const DocumentCase &c, std::ostream *os)
{
    *os << c.art << ' ' << c.ort;
}

class CliDocument : public ::testing::TestWithParam<DocumentCase>
{
};

TEST_P(CliDocument, HasItsPagesAndThePatientLines)
{
    KORDAVO_REQUIRE_TOOL("qpdf");
    KORDAVO_REQUIRE_TOOL("pdftotext");
    CliEnv cli;
    const QString table = cli.writeMonth(fullMonth());
    const QString patients = cli.programFolder() + "Patientendaten.txt";
    // The patient file is written in Windows-1252 with CRLF line ends, so finding "Größe" in the
    // PDF text shows that the umlauts were decoded correctly.
    writeBytes(patients, toWin1252(QStringLiteral("Name: Eva Müller\r\nGröße: 1,68 m (gemessen)\r\n")));
    const QString out = cli.env.root() + "/März 2024 Eva.pdf";
    QStringList args = {"pdf", table, out, "--art", GetParam().art};
    if (*GetParam().ort)
        args << "--patientendaten" << patients << "--ort" << GetParam().ort;
    const CliResult r = cli.run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());

    // qpdf --check validates the file structure before the text of each page is read.
    const ToolRun check = runTool("qpdf", {"--check", out});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    // One page past the expected count is also tried, and pdftotext must fail there, which pins
    // the page count exactly.
    for (int page = 1; page <= GetParam().pages + 1; ++page) {
        const ToolRun t = runTool(
            "pdftotext", {"-raw", "-enc", "UTF-8", "-f", QString::number(page), "-l", QString::number(page), out, "-"});
        if (page > GetParam().pages) {
            EXPECT_NE(t.exitCode, 0) << "a page too many";
            break;
        }
        ASSERT_EQ(t.exitCode, 0);
        EXPECT_EQ(t.outText().contains(QStringLiteral("Größe: 1,68 m (gemessen)")), page == GetParam().dataPage)
            << "page " << page << ": " << t.out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CliDocument,
    ::testing::Values(DocumentCase{"grafik", "", 1, 0}, DocumentCase{"grafik", "unter-grafik", 1, 1},
                      DocumentCase{"tabelle", "", 1, 0}, DocumentCase{"tabelle", "vor-tabelle", 2, 1},
                      DocumentCase{"tabelle", "nach-tabelle", 2, 2}, DocumentCase{"beides", "", 2, 0},
                      DocumentCase{"beides", "unter-grafik", 2, 1}, DocumentCase{"beides", "vor-tabelle", 3, 2},
                      DocumentCase{"beides", "nach-tabelle", 3, 3}),
    [](const auto &p) {
        // Names like beides_nach_tabelle: "ohne" stands for no position, and hyphens become
        // underscores because test names may not contain them.
        std::string name = std::string(p.param.art) + "_" + (*p.param.ort ? p.param.ort : "ohne");
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// Failures that happen after the arguments have been accepted exit with code 1, print a message
// starting as given and leave every work file untouched.
TEST(CliExport, FailuresEndWithAMessageAndWriteNothing)
{
    CliEnv cli;
    const QString table = cli.writeMonth(fullMonth());
    const auto before = workFiles(cli);
    struct Case {
        QStringList args;
        QString messageStart;
    };
    // This folder is never created, so any output path inside it cannot be written.
    const QString missingFolder = cli.env.root() + "/fehlt/";
    const QList<Case> cases = {
        {{"pdf", table, cli.env.root() + "/d.pdf", "--patientendaten", cli.env.root() + "/weg.txt", "--ort",
          "unter-grafik"},
         "Sie haben keine Patientendaten-Datei ausgewählt!"},
        {{"pdf", table, missingFolder + "d.pdf"},
         "Die PDF-Datei " + missingFolder + "d.pdf kann nicht geschrieben werden."},
        {{"bild", table, missingFolder + "b.jpg"},
         "Die Bilddatei " + missingFolder + "b.jpg kann nicht gespeichert werden"},
        {{"bild", cli.dataFolder() + "2024/Eva_04_2024.tab", cli.env.root() + "/b.jpg"},
         "Fehler beim Lesen der Datei: " + cli.dataFolder() + "2024/Eva_04_2024.tab"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliResult r = cli.run(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.startsWith(c.messageStart)) << r.err.toStdString();
        // Checked after every case, so a failing call cannot leave a partial file behind for a
        // later case to hide.
        EXPECT_EQ(workFiles(cli), before);
    }
}

} // namespace
