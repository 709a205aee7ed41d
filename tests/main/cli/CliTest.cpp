// kordavo-cli as a script sees it: arguments, exit codes, messages, the
// means listing, and what it leaves untouched.
#include "CliFixture.h"
#include "data/MonthTable.h"
#include "common/Settings.h"
#include "support/TestSettings.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// The help must exit with 0, write nothing to stderr, and carry each usage line. Asking for it
// after a command must give the same bytes.
TEST(Cli, HelpListsTheCommands)
{
    CliEnv cli;
    const CliResult r = cli.run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, QString());
    for (const char *usage : {"kordavo-cli grafik TABELLE.tab BILD.png [--gewicht GEWICHT.png] [--mittelwerte]",
                              "kordavo-cli tabelle TABELLE.tab [--bild BILD.png]", "kordavo-cli html TABELLE.tab",
                              "kordavo-cli mittelwerte TABELLE.tab"})
        EXPECT_TRUE(r.outText().contains(QString::fromUtf8(usage))) << usage;
    // Asked for after a command, too.
    const CliResult after = cli.run({"grafik", "--help"});
    EXPECT_EQ(after.exitCode, 0);
    EXPECT_EQ(after.out, r.out);
}

struct UsageCase {
    QStringList args; // "T" stands for an existing table
    QString message;
};

// A usage error must exit with 2, print nothing on stdout, write the message plus the help hint,
// and create or change no file.
TEST(Cli, WrongArgumentsSayWhatIsWrongAndEndWithTwo)
{
    CliEnv cli;
    const QString table = cli.writeMonth(fullMonth());
    const QString png = cli.env.root() + "/bild.png";
    const QList<UsageCase> cases = {
        {{}, "Kein Befehl angegeben."},
        {{"zeichnen", "T"}, "Unbekannter Befehl: zeichnen"},
        {{"grafik", "T"}, "Es fehlt BILD.png für \"grafik\"."},
        {{"tabelle"}, "Es fehlt TABELLE.tab für \"tabelle\"."},
        {{"html", "T", "T2"}, "Zu viele Angaben für \"html\": T2"},
        {{"grafik", "T", png, "--gewicht"}, "Die Option --gewicht braucht einen Dateinamen."},
        {{"tabelle", "T", "--mittelwerte"}, "Unbekannte Option für \"tabelle\": --mittelwerte"},
        {{"mittelwerte", "-x", "T"}, "Unbekannte Option für \"mittelwerte\": -x"},
        {{"grafik", "T", png, "--mittelwerte", "--mittelwerte"}, "Die Option --mittelwerte ist doppelt angegeben."},
        {{"grafik", "T", "T"}, "Die Tabellendatei wird nie überschrieben: T"},
        {{"tabelle", "T", "--bild", "T"}, "Die Tabellendatei wird nie überschrieben: T"},
        {{"grafik", "T", png, "--gewicht", png}, "Zwei Bilder in dieselbe Datei: " + png},
    };
    const auto before = workFiles(cli);
    for (const UsageCase &c : cases) {
        QStringList args = c.args;
        // The anchored pattern replaces only arguments that are exactly "T". For example, "T2"
        // stays as it is.
        args.replaceInStrings(QRegularExpression("^T$"), table);
        const CliResult r = cli.run(args);
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, QByteArray());
        // The word boundaries replace "T" only where it stands alone. In "T2" and in
        // "Tabellendatei" the T is followed by a word character, so neither changes.
        EXPECT_EQ(r.err, QString(c.message).replace(QRegularExpression("\\bT\\b"), table)
                             + "\nDie Befehle zeigt: kordavo-cli --help\n");
    }
    EXPECT_EQ(workFiles(cli), before);
}

struct ErrorCase {
    const char *name;
    // Makes the table and returns its path and the message expected.
    std::function<std::pair<QString, QString>(CliEnv &)> prepare;
};

// Every unreadable table ends each of the four commands with exit code 1 and the same stderr
// message. Nothing is written, even for the output paths grafik and tabelle get.
TEST(Cli, ATableThatCannotBeDrawnEndsEveryCommandWithItsMessage)
{
    const QList<ErrorCase> cases = {
        {"missing file",
         [](CliEnv &cli) {
             // Nothing is ever written at this path, so reading it fails.
             const QString path = cli.dataFolder() + "2024/Eva_04_2024.tab";
             return std::pair{path, "Fehler beim Lesen der Datei: " + path};
         }},
        {"a folder",
         [](CliEnv &cli) {
             const QString path = cli.dataFolder();
             return std::pair{path, "Fehler beim Lesen der Datei: " + path};
         }},
        {"systolic no number",
         [](CliEnv &cli) {
             return std::pair{
                 cli.writeMonth(fullMonthWith("Abends den 02.03.2024 Z=20:40 s=12o, d=80, p=70, Gewicht=0")),
                 QString("'12o' ist kein gültiger Gleitkommawert.")};
         }},
        {"weight no number",
         [](CliEnv &cli) {
             return std::pair{
                 cli.writeMonth(fullMonthWith("Abends den 02.03.2024 Z=20:40 s=120, d=80, p=70, Gewicht=7x,5")),
                 QString("'7x,5' ist kein gültiger Gleitkommawert.")};
         }},
        {"weights in no band",
         [](CliEnv &cli) {
             return std::pair{cli.writeMonth(weightsInNoBand()), QString("Nicht eingeordnet! 50  81")};
         }},
    };
    for (const ErrorCase &c : cases) {
        for (const char *command : {"grafik", "tabelle", "html", "mittelwerte"}) {
            SCOPED_TRACE(std::string(c.name) + " / " + command);
            // A fresh environment for each command keeps one run's files out of the next
            // comparison.
            CliEnv cli;
            const auto [table, message] = c.prepare(cli);
            // This output folder does not exist. The unchanged workFiles show that no picture was
            // written into it.
            const QString out = cli.env.root() + "/ausgabe/";
            QStringList args{command, table};
            if (QString(command) == "grafik")
                args << out + "chart.png"
                     << "--gewicht" << out + "weight.png";
            if (QString(command) == "tabelle")
                args << "--bild" << out + "table.png";
            const auto before = workFiles(cli);
            const CliResult r = cli.run(args);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.err, message + "\n");
            EXPECT_EQ(r.out, QByteArray());
            EXPECT_EQ(workFiles(cli), before);
        }
    }
}

// The means are taken over all readings. Systole is (130 + 140 + 151) / 3 = 140.33. Pulse pressure
// is the mean of 50, 50 and 66, which is 55.33. Day 1 averages its two readings to 135 85 65, and
// days without readings print 0 0 0.
TEST(Cli, MeansOfAMonthLineByLine)
{
    CliEnv cli;
    MonthFixture m("three");
    m.lines << fixtureLine(0, 1, 3, 2024, 130, 80, 60, "70,0") << fixtureLine(3, 1, 3, 2024, 140, 90, 70, "74,0")
            << fixtureLine(0, 2, 3, 2024, 151, 85, 65, "72,4");
    const CliResult r = cli.run({"mittelwerte", cli.writeMonth(m)});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    QStringList expected = {
        "Systole: 140,33",
        "Diastole: 85,00",
        "Puls: 65,00",
        "Pulsdruck: 55,33",
        "Gewicht: 72,0",
        "Grad: Monatliche Mittelwerte: Grad 1 Hypertonie (leichter Bluthochdruck)",
        "Farbe: #FF925F",
        "Warnung: ",
        "Hinweis: [Es fehlen Daten der Tagesgruppe:   15-28 , 29-31",
        "Zusammenfassung: Systole: 140 mmHg - Diastole: 85 mmHg - Puls: 65 (HF) - Gewicht: 72,0 kg",
        "Tag 01: 135 85 65",
        "Tag 02: 151 85 65",
    };
    for (int day = 3; day <= 31; ++day)
        expected << QString("Tag %1: 0 0 0").arg(day, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(r.outText(), expected.join('\n') + '\n');
}

TEST(Cli, MeansOfAFullAndASparseMonth)
{
    CliEnv cli;
    const CliResult full = cli.run({"mittelwerte", cli.writeMonth(fullMonth())});
    ASSERT_EQ(full.exitCode, 0) << full.err.toStdString();
    const QStringList lines = full.outText().split('\n');
    // The count is 10 summary lines, 31 day lines, and one empty string after the final newline.
    ASSERT_EQ(lines.size(), 10 + 31 + 1);
    EXPECT_EQ(lines.at(8), "Hinweis: ");
    EXPECT_EQ(lines.at(7), "Warnung: ");
    EXPECT_TRUE(lines.at(4).startsWith("Gewicht: 7")) << lines.at(4).toStdString();
    // Indices 10 to 40 are the day lines for days 1 to 31. The full month has a reading on every
    // day.
    for (int i = 10; i < 41; ++i)
        EXPECT_FALSE(lines.at(i).endsWith(": 0 0 0")) << lines.at(i).toStdString();

    const CliResult sparse = cli.run({"mittelwerte", cli.writeMonth(sparseMonth())});
    ASSERT_EQ(sparse.exitCode, 0) << sparse.err.toStdString();
    const QStringList s = sparse.outText().split('\n');
    // The zero reading counts here: (101 + 99 + 104 + 97 + 0) / 5 = 80.2. Likewise the diastole is
    // 250 / 5 = 50 and the pulse is 240 / 5 = 48.
    EXPECT_EQ(s.at(0), "Systole: 80,20");
    EXPECT_EQ(s.at(4), "Gewicht: 0,0");
    EXPECT_EQ(s.at(7), "Warnung: Überprüfen Sie Ihre Eingaben der systolischen Werte! Die Werte sind sehr niedrig!");
    // February 2023 has no days 29 to 31.
    EXPECT_EQ(s.at(8), "Hinweis: [Es fehlen Daten der Tagesgruppe:   15-28");
    EXPECT_EQ(s.at(9),
              "Zusammenfassung: Systole: 80 mmHg - Diastole: 50 mmHg - Puls: 48 (HF) - Gewicht: Keine Angabe!");
    // Day 3 averages 101 and 99 to 100, and 66 and 61 (63.5) to 64. Halves round up here, as they
    // do for day 12 (97 + 0) / 2 = 48.5, which becomes 49.
    EXPECT_EQ(s.at(10 + 2), "Tag 03: 100 64 61");
    // The zero reading counts in its day's mean.
    EXPECT_EQ(s.at(10 + 11), "Tag 12: 49 30 29");
}

TEST(Cli, AMonthWithoutReadings)
{
    CliEnv cli;
    const MonthFixture empty("empty");
    // A table with no lines: html and mittelwerte fail with exit 1, while grafik still draws its
    // 570 by 464 picture.
    const QString table = cli.writeMonth(empty);
    for (const char *command : {"html", "mittelwerte"}) {
        const CliResult r = cli.run({command, table});
        EXPECT_EQ(r.exitCode, 1) << command;
        EXPECT_EQ(r.err, "Es wurden noch keine Daten eingegeben!\n") << command;
        EXPECT_EQ(r.out, QByteArray()) << command;
    }
    // The chart says so itself, as in the window.
    const QString png = cli.env.root() + "/leer.png";
    const CliResult r = cli.run({"grafik", table, png});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QImage(png).size(), QSize(570, 464));
}

TEST(Cli, ATableElsewhereIsOnlyRead)
{
    CliEnv cli;
    const MonthFixture month = fullMonth();
    const QString copy = cli.env.root() + "/ablage/kopie.tab";
    CliEnv::writeMonthAt(copy, month);
    // The bytes and the modification time are kept, to show that every command only reads the
    // copy.
    const QByteArray bytes = readBytes(copy);
    const QDateTime modified = QFileInfo(copy).lastModified();
    const QString out = cli.env.root() + "/ausgabe/";
    QDir().mkpath(out);

    const CliResult chart = cli.run({"grafik", copy, out + "chart.png"});
    const CliResult layered = cli.run({"grafik", copy, out + "layered.png", "--mittelwerte"});
    const CliResult table = cli.run({"tabelle", copy});
    const CliResult page = cli.run({"html", copy});
    const CliResult means = cli.run({"mittelwerte", copy});
    for (const CliResult *r : {&chart, &layered, &table, &page, &means})
        EXPECT_EQ(r->exitCode, 0) << r->err.toStdString();

    EXPECT_EQ(readBytes(copy), bytes);
    EXPECT_EQ(QFileInfo(copy).lastModified(), modified);
    // No other file appears next to the copy.
    EXPECT_EQ(QDir(cli.env.root() + "/ablage").entryList(QDir::Files), QStringList{"kopie.tab"});
    // Not adopted into the data folder.
    EXPECT_FALSE(QFileInfo::exists(cli.dataFolder() + "2024"));
    // The page carries the month's own name, as the menu command's does.
    const QString pagePath = cli.browserFolder() + "2024/Eva_03_2024.html";
    EXPECT_EQ(page.outText(), pagePath + "\n");
    EXPECT_TRUE(QFileInfo::exists(pagePath));
    EXPECT_TRUE(QFileInfo::exists(cli.browserFolder() + "2024/Chart.min.js"));

    // The layered drawing draws the named file again, not the canonical one.
    const QString canonical = cli.writeMonth(month);
    const CliResult again = cli.run({"grafik", canonical, out + "layered2.png", "--mittelwerte"});
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_EQ(QImage(out + "layered.png"), QImage(out + "layered2.png"));
    EXPECT_NE(QImage(out + "layered.png"), QImage(out + "chart.png"));
}

TEST(Cli, WithoutSettingsTheFirstRunValuesAreReadAndNothingIsCreated)
{
    CliEnv cli;
    const QString table = cli.writeMonth(fullMonth());
    // With the settings file removed, the tool must use the first-run values and must not create
    // the file again.
    ASSERT_TRUE(QFile::remove(Settings::fileName()));
    const CliResult r = cli.run({"html", table});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // "DatenSpeicherOrt" of a first run is the program folder.
    const QString page = cli.programFolder() + "Kordavo-Daten im Browser/2024/Eva_03_2024.html";
    EXPECT_EQ(r.outText(), page + "\n");
    // "LinieBeiNullUnterbrechen" of a first run is on.
    EXPECT_TRUE(readBytes(page).contains("NaN"));
    EXPECT_FALSE(QFileInfo::exists(Settings::fileName()));
}

TEST(Cli, NeedsNoDisplayWhateverTheEnvironmentSays)
{
    CliEnv cli;
    const QString table = cli.writeMonth(fullMonth());
    const QString png = cli.env.root() + "/chart.png";
    // xcb is forced while both display variables are removed, yet drawing the chart must still
    // succeed.
    const CliResult r = cli.run({"grafik", table, png}, [](QProcessEnvironment &e) {
        e.insert("QT_QPA_PLATFORM", "xcb");
        e.remove("DISPLAY");
        e.remove("WAYLAND_DISPLAY");
    });
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    EXPECT_EQ(QImage(png).size(), QSize(570, 464));
}

TEST(Cli, TheProgramDoesNotLinkWidgets)
{
    // The staged binary's libraries are listed by ldd: Qt Gui must be linked and Qt Widgets must
    // not.
    KORDAVO_REQUIRE_TOOLS("ldd");
    const ToolRun ldd = runTool("ldd", {cliProgram()});
    ASSERT_EQ(ldd.exitCode, 0) << ldd.err.toStdString();
    const QString libs = ldd.outText();
    EXPECT_TRUE(libs.contains("libQt6Gui")) << libs.toStdString();
    EXPECT_FALSE(libs.contains("libQt6Widgets")) << libs.toStdString();
}

} // namespace
