// kordavo-cli csv-export and csv-import as a script uses them: the files
// they write, the trial run, the round trip between two computers, wrong
// arguments, and hostile files that must leave every table as it was.
#include "CliFixture.h"
#include "data/MonthTable.h"
#include "common/Settings.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kordavo;
using namespace kordavo::test;

namespace {

// Derives a month from fullMonth with all four slot flags on and no remarks, so the table matches
// what a CSV import makes of it: a new month in an environment where no table was shown gets every
// slot, and the CSV columns carry no remarks.
MonthFixture allSlotsMonth()
{
    MonthFixture m = fullMonth();
    m.slotFlags = {true, true, true, true};
    m.remarks.clear();
    return m;
}

// Builds a path directly under the environment's root folder, for CSV files the commands read or
// write.
QString at(const CliEnv &cli, const char *name)
{
    return cli.env.root() + u'/' + QString::fromUtf8(name);
}

// Each usage fragment is checked on its own, so this test fixes neither their order nor the line
// breaks of the help text.
TEST(CliCsv, HelpNamesBothCommands)
{
    CliEnv cli;
    const CliResult r = cli.run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char *usage : {"kordavo-cli csv-export DATEI.csv [--von MM.JJJJ] [--bis MM.JJJJ] [--benutzer NAME]",
                              "[--format de|iso]", "kordavo-cli csv-import DATEI.csv [--benutzer NAME] [--probelauf]"})
        EXPECT_TRUE(r.outText().contains(QString::fromUtf8(usage))) << usage;
}

// Two users' months are written, but a run without --benutzer exports only Eva's, so the count is
// 124 readings from 1 table while Jörg's month is left out.
TEST(CliCsv, ExportsTheMonthsOfTheUserInEitherFormat)
{
    CliEnv cli;
    cli.writeMonth(fullMonth());
    MonthFixture other = sparseMonth(); // Jörg's February 2023
    cli.writeMonth(other);
    const QString out = at(cli, "messwerte.csv");

    const CliResult de = cli.run({"csv-export", out});
    ASSERT_EQ(de.exitCode, 0) << de.err.toStdString();
    EXPECT_EQ(de.outText(),
              QStringLiteral("124 Messwerte aus 1 Monatstabellen in ") + out + QStringLiteral(" geschrieben.\n"));
    QByteArray bytes = readBytes(out);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "Datum;Uhrzeit;Messung;Systolisch;Diastolisch;Puls;Gewicht\r\n"
                                 "01.03.2024;07:30;Morgens;"));
    // 125 line ends are the header line plus one for each of the 124 readings.
    EXPECT_EQ(bytes.count("\r\n"), 125);

    // The ISO format has no byte order mark, separates with commas and writes dates as
    // year-month-day; an empty last field is a weight of zero, and the all-zero reading is
    // exported as well.
    const CliResult iso = cli.run({"csv-export", out, "--format", "iso", "--benutzer", QString::fromUtf8("Jörg")});
    ASSERT_EQ(iso.exitCode, 0) << iso.err.toStdString();
    EXPECT_EQ(readBytes(out), QByteArray("Datum,Uhrzeit,Messung,Systolisch,Diastolisch,Puls,Gewicht\r\n"
                                         "2023-02-03,07:30,Morgens,101,66,58,\r\n"
                                         "2023-02-03,20:40,Abends,99,61,64,\r\n"
                                         "2023-02-05,07:30,Morgens,104,63,61,\r\n"
                                         "2023-02-12,07:30,Morgens,97,60,57,\r\n"
                                         "2023-02-12,20:40,Abends,0,0,0,\r\n"));

    // No reading in the months asked for: a message, and the file of the
    // run before stays.
    const CliResult none = cli.run({"csv-export", out, "--von", "04.2024"});
    // Exit code 1 and a message when the span holds no reading; the file keeps the ISO bytes of
    // the run before, seen by its start without the German byte order mark.
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.err, QStringLiteral("Im gewählten Zeitraum gibt es keine Messwerte von Eva.\n"));
    EXPECT_TRUE(readBytes(out).startsWith("Datum,Uhrzeit"));
    // A one-digit month such as 3.2024 is accepted, and --von and --bis may name the same month.
    const CliResult march = cli.run({"csv-export", out, "--von", "3.2024", "--bis", "03.2024"});
    EXPECT_EQ(march.exitCode, 0);
}

// Every malformed call ends with exit code 2 and its message followed by the hint to --help, and
// leaves the work files as they were.
TEST(CliCsv, WrongArgumentsEndWithTwo)
{
    CliEnv cli;
    const QString out = at(cli, "x.csv");
    const QList<std::pair<QStringList, QString>> cases = {
        {{"csv-export"}, "Es fehlt DATEI.csv für \"csv-export\"."},
        {{"csv-export", out, "--von", "13.2024"},
         "Die Option --von braucht einen Monat in der Form MM.JJJJ, zum Beispiel 03.2024: 13.2024"},
        {{"csv-export", out, "--bis", "03.24"},
         "Die Option --bis braucht einen Monat in der Form MM.JJJJ, zum Beispiel 03.2024: 03.24"},
        {{"csv-export", out, "--von"}, "Die Option --von braucht einen Monat (MM.JJJJ)."},
        {{"csv-export", out, "--von", "05.2024", "--bis", "04.2024"}, "Der Monat von --von liegt nach dem von --bis."},
        {{"csv-export", out, "--format", "xls"}, "Unbekannte Angabe für --format: xls (erlaubt: de oder iso)"},
        {{"csv-export", out, "--benutzer", "../Eva"},
         "Der Benutzername \"../Eva\" kann nicht Teil eines Tabellen-Dateinamens sein."},
        {{"csv-import", out, "--probelauf", "--probelauf"}, "Die Option --probelauf ist doppelt angegeben."},
        {{"csv-import", out, "--format", "de"}, "Unbekannte Option für \"csv-import\": --format"},
    };
    // Snapshot of the work files before all cases, compared once at the end, so no wrong call may
    // create or change a file.
    const auto before = workFiles(cli);
    for (const auto &[args, message] : cases) {
        const CliResult r = cli.run(args);
        SCOPED_TRACE(args.join(u' ').toStdString());
        EXPECT_EQ(r.exitCode, 2);
        // The hint line is appended to every message, so each entry in cases holds only the first
        // line.
        EXPECT_EQ(r.err, message + QStringLiteral("\nDie Befehle zeigt: kordavo-cli --help\n"));
    }
    EXPECT_EQ(workFiles(cli), before);
}

// An app's export: comma-separated, month/day/year dates, 12-hour times, an extra Notes column,
// and a third row whose systolic value 400 is out of range.
const QByteArray kAppFile = "Date,Time,SYS (mmHg),DIA (mmHg),Pulse (bpm),Notes\n"
                            "3/5/2024,7:05 AM,132,84,68,\n"
                            "3/5/2024,9:15 PM,128,81,72,after walk\n"
                            "3/5/2024,9:20 PM,400,81,72,\n";

// The trial run reports the detected encoding, delimiter and header line, each row's target table
// and slot, and the refused row, yet writes nothing; 9:15 PM shows as 21:15 and 3/5/2024 as
// 05.03.2024.
TEST(CliCsv, ATrialRunWritesNothingAndTheImportTakesTheRows)
{
    CliEnv cli;
    const QString csv = at(cli, "app.csv");
    writeBytes(csv, kAppFile);
    const auto before = workFiles(cli);
    // The table path as the report prints it: relative to the data folder, with the native
    // separator.
    const QString table = QStringLiteral("2024") + QDir::separator() + QStringLiteral("Eva_03_2024.tab");

    const CliResult trial = cli.run({"csv-import", csv, "--probelauf"});
    EXPECT_EQ(trial.exitCode, 0) << trial.err.toStdString();
    EXPECT_EQ(trial.outText(),
              QStringLiteral("Datei: ") + csv
                  + QStringLiteral(" (UTF-8, Trennzeichen Komma, Kopfzeile in Zeile 1)\n"
                                   "Nicht verwendete Spalten: Notes\n"
                                   "Zeile 2: 05.03.2024 07:05 -> ")
                  + table + QStringLiteral(", Morgens: wird übernommen\nZeile 3: 05.03.2024 21:15 -> ") + table
                  + QStringLiteral(", Abends: wird übernommen\n"
                                   "Zeile 4: nicht übernommen: Systolisch 400 liegt außerhalb von 0 bis 280\n")
                  + table
                  + QStringLiteral(": 2 Messwerte, neue Monatstabelle\n"
                                   "2 Messwerte werden übernommen (in 1 Monatstabelle), 1 wird nicht übernommen.\n"
                                   "Probelauf: Es wurde nichts geschrieben.\n"));
    EXPECT_EQ(workFiles(cli), before);

    // Rows without a weight column get Gewicht=0, and the refused row stays out of the table.
    const CliResult real = cli.run({"csv-import", csv});
    EXPECT_EQ(real.exitCode, 0) << real.err.toStdString();
    EXPECT_TRUE(real.outText().endsWith(
        QStringLiteral("2 Messwerte wurden übernommen (in 1 Monatstabelle), 1 wurde nicht übernommen.\n")));
    EXPECT_EQ(ReadReadingLines(cli.dataFolder() + table),
              (QStringList{QStringLiteral("Morgens den 05.03.2024 Z=07:05 s=132, d=84, p=68, Gewicht=0"),
                           QStringLiteral("Abends den 05.03.2024 Z=21:15 s=128, d=81, p=72, Gewicht=0")}));

    const auto afterFirst = workFiles(cli);
    // A second import of the same file adds nothing: both rows count as already present, and no
    // work file changes.
    const CliResult again = cli.run({"csv-import", csv});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.outText().endsWith(
        QStringLiteral("0 Messwerte wurden übernommen, 2 waren schon vorhanden, 1 wurde nicht übernommen.\n")));
    EXPECT_EQ(workFiles(cli), afterFirst);
}

// Each row falls in a month that has no table yet, so the import must choose the slot flags 1M to
// 4M for April and May.
TEST(CliCsv, ANewMonthGetsTheSlotBoxesOfTheTableShownLast)
{
    CliEnv cli;
    const QString csv = at(cli, "app.csv");
    writeBytes(csv, "Datum;Uhrzeit;SYS;DIA;Puls\r\n01.04.2024;07:30;130;80;60\r\n01.05.2024;07:30;130;80;60\r\n");
    const QString april = cli.dataFolder() + QStringLiteral("2024/Eva_04_2024.tab");
    const QString may = cli.dataFolder() + QStringLiteral("2024/Eva_05_2024.tab");
    // Nothing shown yet: every slot in use, as the entry dialog starts.
    ASSERT_EQ(cli.run({"csv-import", csv}).exitCode, 0);
    EXPECT_TRUE(readBytes(april).contains("1M=1\r\n2M=1\r\n3M=1\r\n4M=1\r\n"));

    // The month shown last uses M1 and M4: the entry dialog keeps its boxes.
    QFile::remove(april);
    QFile::remove(may);
    // Storing the fullMonth table as the one shown last makes new months copy its flags, giving 1,
    // 0, 0, 1 for both April and May.
    test::storedSettings().set(setting::TabellenDateiName, cli.writeMonth(fullMonth()));
    ASSERT_EQ(cli.run({"csv-import", csv}).exitCode, 0);
    EXPECT_TRUE(readBytes(april).contains("1M=1\r\n2M=0\r\n3M=0\r\n4M=1\r\n"));
    EXPECT_TRUE(readBytes(may).contains("1M=1\r\n2M=0\r\n3M=0\r\n4M=1\r\n"));
}

// A table exported in one environment and imported in another with a different profile comes back
// byte for byte; allSlotsMonth makes the slot flags and remarks match what the import creates.
TEST(CliCsv, ExportOnOneComputerImportOnAnotherGivesTheSameTables)
{
    CliEnv home;
    const QString original = home.writeMonth(allSlotsMonth());
    const QString csv = at(home, "messwerte.csv");
    ASSERT_EQ(home.run({"csv-export", csv}).exitCode, 0);

    CliEnv away(customProfile());
    const QString moved = at(away, "messwerte.csv");
    writeBytes(moved, readBytes(csv));
    const CliResult r = away.run({"csv-import", moved});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readBytes(away.dataFolder() + QStringLiteral("2024/Eva_03_2024.tab")), readBytes(original));
}

// One hostile CSV file: what names it in the trace, write fills the opened file, and a null
// message means only the words "ist keine Textdatei" are looked for in stderr.
struct HostileCase {
    const char *what;
    std::function<void(QFile &)> write;
    const char *message; // "%1" stands for the file
};

TEST(CliCsv, HostileFilesEndWithTheirMessageAndLeaveEveryTableAsItWas)
{
    // Each file must be refused with exit code 1 in both the trial and the real run, with nothing
    // on stdout and every table unchanged.
    const HostileCase cases[] = {
        {"a 10 MB field",
         [](QFile &f) {
             f.write("Datum;Uhrzeit;SYS;DIA;Puls;Notiz\r\n05.03.2024;07:30;132;84;68;\"");
             const QByteArray mb(1024 * 1024, 'x');
             for (int i = 0; i < 10; ++i)
                 f.write(mb);
             f.write("\"\r\n");
         },
         "Zeile 2: Ein Feld ist länger als 4096 Zeichen."},
        {"a million rows",
         [](QFile &f) {
             f.write("Datum;Uhrzeit;SYS;DIA;Puls\r\n");
             QByteArray block;
             for (int i = 0; i < 1000; ++i)
                 block += "05.03.2024;07:30;132;84;68\r\n";
             for (int i = 0; i < 1000; ++i)
                 f.write(block);
         },
         "Zeile 100002: Die Datei hat mehr als 100.000 Zeilen mit Messwerten. So viele übernimmt Kordavo nicht "
         "auf einmal; bitte teilen Sie die Datei auf."},
        {"binary garbage",
         [](QFile &f) {
             QByteArray garbage(256 * 1024, '\0');
             // A fixed seed for the shift-and-xor generator below, so every run writes the same
             // 256 KiB of bytes.
             quint32 x = 2463534242u;
             for (char &c : garbage) {
                 x ^= x << 13;
                 x ^= x >> 17;
                 x ^= x << 5;
                 c = char(x & 0xFF);
             }
             f.write(garbage);
         },
         nullptr},
        {"unbalanced quotes",
         [](QFile &f) {
             f.write("Datum;Uhrzeit;SYS;DIA;Puls\r\n05.03.2024;07:30;132;84;68\r\n"
                     "\"06.03.2024;07:30;132;84;68\r\n07.03.2024;07:30;132;84;68\r\n");
         },
         "Zeile 3: Ein Feld in Anführungszeichen wird bis zum Ende der Datei nicht geschlossen."},
        {"larger than 64 MB",
         [](QFile &f) {
             // The header plus 65 MiB of spaces exceeds 64 MB, so the file is refused by its size
             // with a message that names its path.
             f.write("Datum;Uhrzeit;SYS;DIA;Puls\r\n");
             const QByteArray mb(1024 * 1024, ' ');
             for (int i = 0; i < 65; ++i)
                 f.write(mb);
         },
         "Die Datei %1 ist größer als 64 MB und wird nicht gelesen."},
    };
    CliEnv cli;
    // An existing table that every case must leave untouched.
    cli.writeMonth(fullMonth());
    for (const HostileCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = at(cli, "feindlich.csv");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            c.write(f);
        }
        // The data folder's files and bytes before both runs of this case.
        const QMap<QString, QByteArray> data = filesBelow(cli.dataFolder());
        for (const bool trial : {true, false}) {
            const CliResult r =
                cli.run(trial ? QStringList{"csv-import", path, "--probelauf"} : QStringList{"csv-import", path});
            EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
            EXPECT_EQ(r.out, QByteArray());
            if (c.message)
                EXPECT_EQ(r.err, QString::fromUtf8(c.message).replace(QStringLiteral("%1"), path) + u'\n');
            else
                EXPECT_TRUE(r.err.contains(QStringLiteral("ist keine Textdatei"))) << r.err.toStdString();
            // Trial and real run alike must leave every file below the data folder byte for byte
            // as it was.
            EXPECT_EQ(filesBelow(cli.dataFolder()), data);
        }
        // Each case writes its own file again from empty.
        QFile::remove(path);
    }
}

} // namespace
