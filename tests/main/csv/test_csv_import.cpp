// Readings of a CSV file taken into the month tables: slots, duplicates,
// the entry dialog's checks, what stays on disk, and the round trip from
// Kordavo's own export.
#include "csv/CsvExport.h"
#include "csv/CsvImport.h"
#include "csv/CsvReadings.h"
#include "data/MonthTable.h"
#include "support/QtPrinters.h"
#include "support/ReadingLines.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace kordavo {
namespace {

using test::InMonth;
using test::readingLine;
using test::TableFile;

// Each test gets its own TestEnv, so the data folder below it starts empty and no table written by
// one test can reach another.
class CsvImportTest : public ::testing::Test
{
protected:
    // Declared before data because data's initializer calls env.path, and members are initialized
    // in declaration order.
    test::TestEnv env;
    QString data = env.path(QStringLiteral("daten/"));
    // SetUp sets the data folder and the user Eva; tests change newMonthFlags or copy the target
    // with another folder.
    ImportTarget target;

    void SetUp() override
    {
        // mkpath makes every missing parent, so the folder exists before any table is written or
        // read.
        QDir().mkpath(data);
        target.dataFolder = data;
        target.userName = QStringLiteral("Eva");
    }

    QString tablePath(int month, int year) const
    {
        // The month is padded to two digits, so 3 becomes "03"; the year goes in as its plain
        // number.
        return MonthTablePath(data, QStringLiteral("Eva"), QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')),
                              QString::number(year));
    }
    QString write(const TableFile &table) const
    {
        // The path comes from the table's own month and year fields, so the file lands where the
        // import will look for that month.
        const QString path = tablePath(table.month, table.year);
        // EXPECT, not ASSERT: a failed write is reported but the test goes on and fails on its
        // later checks.
        EXPECT_TRUE(test::writeTableFile(path, table));
        return path;
    }
    static CsvReadingsFile csv(const QByteArray &bytes)
    {
        const Result<CsvReadingsFile> file = ReadReadingsCsv(bytes);
        // On a parse error the messages are joined into the failure text.
        EXPECT_TRUE(file.ok()) << file.texts().join(u'\n').toStdString();
        // valueOr({}) hands back an empty file on failure, so the caller always gets a value.
        return file.valueOr({});
    }
    // The reading lines of a table file.
    static QStringList linesOf(const QString &path)
    {
        // An unreadable table yields the one placeholder line, so an expected list can never match
        // merely because both are empty.
        return ReadReadingLines(path).value_or(QStringList{QStringLiteral("<nicht lesbar>")});
    }
};

// Each result as "verdict slot reason".
QStringList verdicts(const ImportPlan &plan)
{
    QStringList out;
    for (const ImportRowResult &r : plan.rows) {
        // Any verdict other than Taken and AlreadyThere prints as "nicht".
        const char *v = r.verdict == ImportVerdict::Taken          ? "übernommen"
                        : r.verdict == ImportVerdict::AlreadyThere ? "vorhanden"
                                                                   : "nicht";
        // The slot word is added only when a slot was chosen, and the reason only when it is not
        // empty; a taken row in Morgens gives "übernommen Morgens".
        out << QString::fromUtf8(v) + (r.slot ? u' ' + CsvSlotWord(*r.slot) : QString())
                   + (r.reason.isEmpty() ? QString() : QStringLiteral(": ") + r.reason);
    }
    return out;
}

// The column names the reader expects for the German layout, with CRLF line ends as in the table
// files.
const QByteArray kHeader = "Datum;Uhrzeit;Systolisch;Diastolisch;Puls;Gewicht\r\n";

// The rows are not in time order; each one is placed by its own time, and the verdicts come back
// in CSV order.
TEST_F(CsvImportTest, EachReadingGoesIntoTheFreeSlotNearestItsTime)
{
    const CsvReadingsFile file = csv(kHeader
                                     + "05.03.2024;21:00;128;81;72;\r\n"
                                       "05.03.2024;07:00;132;84;68;72,5\r\n"
                                       "05.03.2024;12:10;125;80;70;\r\n"
                                       "05.03.2024;16:00;127;82;71;\r\n"
                                       "05.03.2024;22:00;140;90;80;\r\n"
                                       "06.03.2024;07:00;131;83;67;\r\n"
                                       "06.03.2024;07:20;133;85;69;\r\n");
    const Result<ImportPlan> done = ApplyCsvImport(file, target);
    ASSERT_TRUE(done.ok()) << done.texts().join(u'\n').toStdString();
    // Trace on 5 March: 21:00 takes Abends, 07:00 Morgens, 12:10 Messung2 and 16:00 Messung3.
    // 22:00 then finds all four slots in use and is refused. On 6 March, 07:00 takes Morgens, and
    // 07:20 finds Morgens taken and gets Messung2.
    EXPECT_EQ(verdicts(done.value()),
              (QStringList{QStringLiteral("übernommen Abends"), QStringLiteral("übernommen Morgens"),
                           QStringLiteral("übernommen Messung2"), QStringLiteral("übernommen Messung3"),
                           QStringLiteral("nicht: Der Tag hat schon vier Messungen"),
                           QStringLiteral("übernommen Morgens"), QStringLiteral("übernommen Messung2")}));
    // The table is new: the header the entry dialog writes, the lines in
    // its one-blank form, day and slot order.
    const QByteArray expected =
        "[Personendaten]\r\nBenutzerName=Eva\r\nDatum=M\xE4rz 2024\r\n1M=1\r\n2M=1\r\n3M=1\r\n4M=1\r\n\r\n"
        "Morgens den 05.03.2024 Z=07:00 s=132, d=84, p=68, Gewicht=72,5\r\n"
        "Messung2 den 05.03.2024 Z=12:10 s=125, d=80, p=70, Gewicht=0\r\n"
        "Messung3 den 05.03.2024 Z=16:00 s=127, d=82, p=71, Gewicht=0\r\n"
        "Abends den 05.03.2024 Z=21:00 s=128, d=81, p=72, Gewicht=0\r\n"
        "Morgens den 06.03.2024 Z=07:00 s=131, d=83, p=67, Gewicht=0\r\n"
        "Messung2 den 06.03.2024 Z=07:20 s=133, d=85, p=69, Gewicht=0\r\n";
    // The whole file is compared byte for byte, header included; lines are sorted by day and then
    // by slot, not by CSV order, and a missing weight is written as 0.
    EXPECT_EQ(test::readBytes(tablePath(3, 2024)), expected);
    // All rows are in March, so there is one month entry; existed is false because no table was
    // there, and taken counts the six accepted rows.
    ASSERT_EQ(done.value().months.size(), 1);
    EXPECT_FALSE(done.value().months.at(0).existed);
    EXPECT_TRUE(done.value().months.at(0).written);
    EXPECT_EQ(done.value().months.at(0).taken, 6);
}

TEST_F(CsvImportTest, TheSlotTheFileNamesWinsAndAnotherReadingThereIsKept)
{
    TableFile march;
    // March already holds an Abends reading on day 5 with other values than the CSV row.
    march.lines = {readingLine(ReadingSlot::Abends, 5, 150, 95, 80)};
    write(march);
    // A Messung column makes each row name its own slot instead of being placed by its time.
    const CsvReadingsFile file = csv("Datum;Uhrzeit;Messung;SYS;DIA;Puls\r\n"
                                     "05.03.2024;07:00;Abends;128;81;72\r\n"
                                     "05.03.2024;07:00;Messung3;128;82;72\r\n");
    const ImportPlan plan = ApplyCsvImport(file, target).value();
    // The Abends row is refused rather than moved or overwriting the stored reading; the Messung3
    // slot is free and is taken as named.
    EXPECT_EQ(verdicts(plan),
              (QStringList{QStringLiteral("nicht: Die Messung Abends dieses Tages hat schon andere Werte"),
                           QStringLiteral("übernommen Messung3")}));
    // The lines are written in slot order, so the new Messung3 line comes before the existing
    // Abends line.
    EXPECT_EQ(linesOf(tablePath(3, 2024)),
              (QStringList{QStringLiteral("Messung3 den 05.03.2024 Z=07:00 s=128, d=82, p=72, Gewicht=0"),
                           readingLine(ReadingSlot::Abends, 5, 150, 95, 80)}));
}

TEST_F(CsvImportTest, AReadingAlreadyThereIsSkippedSoASecondImportChangesNothing)
{
    TableFile march;
    // Boxes 1 and 4 ticked; the header check further down shows the import keeps them.
    march.slotFlags = {true, false, false, true};
    // The first line has weight 72,5 at 07:30; the other two are kept verbatim, one with a double
    // space and one with an unreadable systolic value.
    march.lines = {
        readingLine({3, 2024}, ReadingSlot::Morgens, 5, 132, 84, 68, QStringLiteral("72,5"), QStringLiteral("07:30")),
        // Lines as hand or an old save left them stay as they are.
        QStringLiteral("Abends den  05.03.2024 Z=20:40 s=128, d=81, p=72, Gewicht=0"),
        QStringLiteral("Abends den 09.03.2024 Z=20:40 s=1x8, d=81, p=72")};
    const QString path = write(march);
    // April gets one reading and all boxes ticked, written as raw bytes so the later check can
    // compare them unchanged.
    const QByteArray april = test::tableFileBytes(TableFile{QStringLiteral("Eva"),
                                                            4,
                                                            2024,
                                                            {true, true, true, true},
                                                            {readingLine({4, 2024}, ReadingSlot::Morgens, 1, 1, 2, 3)},
                                                            {}});
    test::writeBytes(tablePath(4, 2024), april);
    // The CSV weight 72.5 with a point equals the table's 72,5, so the first row counts as
    // present.
    const CsvReadingsFile file = csv(kHeader
                                     + "05.03.2024;07:30;132;84;68;72.5\r\n" // in the table
                                       "05.03.2024;20:40;128;81;72;\r\n"     // in the table, two blanks
                                       "06.03.2024;08:00;120;80;60;\r\n"     // new
                                       "06.03.2024;08:00;120;80;60;\r\n"     // twice in the file
                                       "05.03.2024;07:30;132;84;68;\r\n");   // no weight: another reading
    const Result<ImportPlan> first = ApplyCsvImport(file, target);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(verdicts(first.value()),
              (QStringList{QStringLiteral("vorhanden Morgens: ist schon in der Monatstabelle"),
                           QStringLiteral("vorhanden Abends: ist schon in der Monatstabelle"),
                           QStringLiteral("übernommen Morgens"),
                           QStringLiteral("vorhanden Morgens: steht schon in Zeile 4 der Datei"),
                           QStringLiteral("übernommen Messung2")}));
    const QByteArray after = test::readBytes(path);
    // New lines are merged in by day and slot; the kept lines stay verbatim, and the unreadable
    // day-9 line ends up last.
    EXPECT_EQ(
        linesOf(path),
        (QStringList{march.lines.at(0), QStringLiteral("Messung2 den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0"),
                     march.lines.at(1), QStringLiteral("Morgens den 06.03.2024 Z=08:00 s=120, d=80, p=60, Gewicht=0"),
                     march.lines.at(2)}));
    // The table keeps its header: user and slot boxes.
    EXPECT_TRUE(after.startsWith(
        "[Personendaten]\r\nBenutzerName=Eva\r\nDatum=M\xE4rz 2024\r\n1M=1\r\n2M=0\r\n3M=0\r\n4M=1\r\n\r\n"));
    // A month the file does not touch keeps its bytes.
    EXPECT_EQ(test::readBytes(tablePath(4, 2024)), april);

    // A second run finds every row present: nothing is taken, no month is listed and the table
    // keeps the bytes of the first run.
    const Result<ImportPlan> second = ApplyCsvImport(file, target);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value().count(ImportVerdict::Taken), 0);
    EXPECT_TRUE(second.value().months.isEmpty());
    EXPECT_EQ(test::readBytes(path), after);
}

TEST_F(CsvImportTest, TheWeightCheckOfTheEntryDialog)
{
    TableFile march;
    // March starts with two weights before any CSV row is checked.
    march.lines = {readingLine(ReadingSlot::Morgens, 1, 130, 80, 60, QStringLiteral("72,0")),
                   readingLine(ReadingSlot::Abends, 1, 130, 80, 60, QStringLiteral("72,4"))};
    write(march);
    const CsvReadingsFile file = csv(kHeader
                                     + "02.03.2024;07:30;130;80;60;87,0\r\n"
                                       "02.03.2024;07:30;130;80;60;86,9\r\n"
                                       "03.03.2024;07:30;130;80;60;311\r\n"
                                       // April has no weight yet: the first one sets the mean.
                                       "01.04.2024;07:30;130;80;60;70\r\n"
                                       "02.04.2024;07:30;130;80;60;90\r\n"
                                       "03.04.2024;07:30;130;80;60;84\r\n");
    const ImportPlan plan = ApplyCsvImport(file, target).value();
    // Trace: 87,0 is 15,0 from the 72,0 kg the message names, so it is refused at the limit; 86,9
    // is 14,9 away and taken. 311 is over the 310 kg cap. In April 70 sets the mean; 90 is 20 away
    // from 70,0 and refused, while 84 is 14 away and taken.
    EXPECT_EQ(verdicts(plan),
              (QStringList{QStringLiteral("nicht: Gewicht 87,0 kg weicht 15 kg oder mehr vom Mittelwert des "
                                          "Monats (72,0 kg) ab"),
                           QStringLiteral("übernommen Morgens"),
                           QStringLiteral("nicht: Gewicht 311 kg: mehr als 310 kg ist nicht möglich"),
                           QStringLiteral("übernommen Morgens"),
                           QStringLiteral("nicht: Gewicht 90 kg weicht 15 kg oder mehr vom Mittelwert des Monats "
                                          "(70,0 kg) ab"),
                           QStringLiteral("übernommen Morgens")}));
}

TEST_F(CsvImportTest, APreviewWritesNothingAndTheImportReadsTheTableAgain)
{
    TableFile march;
    march.lines = {readingLine(ReadingSlot::Morgens, 1, 130, 80, 60)};
    const QString path = write(march);
    const CsvReadingsFile file = csv(kHeader
                                     + "05.03.2024;07:30;132;84;68;\r\n"
                                       "05.05.2024;07:30;132;84;68;\r\n");
    // A snapshot of every file below the data folder, path to bytes.
    const QMap<QString, QByteArray> before = test::filesBelow(data);
    // PlanCsvImport only decides; it writes nothing.
    const ImportPlan preview = PlanCsvImport(file, target);
    EXPECT_EQ(verdicts(preview),
              (QStringList{QStringLiteral("übernommen Morgens"), QStringLiteral("übernommen Morgens")}));
    // Two months are planned: March with its table and May without one.
    EXPECT_EQ(preview.months.size(), 2);
    EXPECT_FALSE(preview.months.at(0).written);
    // Not a single file was added or changed by the preview.
    EXPECT_EQ(test::filesBelow(data), before);

    // While the preview is shown, another save puts a reading into the
    // slot the preview chose. The import keeps it and goes elsewhere.
    march.lines << readingLine(ReadingSlot::Morgens, 5, 141, 91, 71);
    // Written after the plan and before the import, into the Morgens slot of day 5.
    test::writeTableFile(path, march);
    // The import reads the table again instead of reusing the preview, so Morgens on day 5 is now
    // taken and the row falls to Messung2; May's row is unaffected.
    const ImportPlan done = ApplyCsvImport(file, target).value();
    EXPECT_EQ(verdicts(done),
              (QStringList{QStringLiteral("übernommen Messung2"), QStringLiteral("übernommen Morgens")}));
    EXPECT_EQ(linesOf(path),
              (QStringList{march.lines.at(0), march.lines.at(1),
                           QStringLiteral("Messung2 den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0")}));
}

TEST_F(CsvImportTest, AMonthThatCannotBeReadOrWrittenStaysAsItIsAndTheOthersGoOn)
{
    // March's table is a folder (no file the import can read), May's year
    // folder cannot be made (a file stands in its place).
    QDir().mkpath(tablePath(3, 2024));
    // A plain file named 2023 stands where the year folder for May 2023 would go.
    test::writeBytes(data + QStringLiteral("2023"), "kein Ordner");
    const CsvReadingsFile file = csv(kHeader
                                     + "05.03.2024;07:30;132;84;68;\r\n"
                                       "05.05.2023;07:30;132;84;68;\r\n"
                                       "05.06.2024;07:30;132;84;68;\r\n");
    const Result<ImportPlan> done = ApplyCsvImport(file, target);
    // ok() is false, yet value() still holds the verdict of each row and the months that were
    // written.
    EXPECT_FALSE(done.ok());
    // One text per month that failed.
    EXPECT_EQ(done.texts(), (QStringList{QStringLiteral("Ordner \"2023\" konnte nicht erstellt werden! "),
                                         QStringLiteral("Fehler beim Lesen der Datei: ") + tablePath(3, 2024)}));
    // Row order is kept: March is refused because it cannot be read, May 2023 because it cannot be
    // written, and June is taken.
    EXPECT_EQ(verdicts(done.value()),
              (QStringList{QStringLiteral("nicht: Die Monatstabelle kann nicht gelesen werden"),
                           QStringLiteral("nicht: Die Monatstabelle konnte nicht geschrieben werden"),
                           QStringLiteral("übernommen Morgens")}));
    // The folder and the blocking file are left exactly as they were.
    EXPECT_TRUE(QFileInfo(tablePath(3, 2024)).isDir());
    EXPECT_EQ(test::readBytes(data + QStringLiteral("2023")), QByteArray("kein Ordner"));
    EXPECT_EQ(linesOf(tablePath(6, 2024)),
              QStringList{QStringLiteral("Morgens den 05.06.2024 Z=07:30 s=132, d=84, p=68, Gewicht=0")});
    // No temporary file is left beside the tables.
    for (const QString &name : test::filesBelow(data).keys())
        EXPECT_FALSE(name.contains(QStringLiteral("kordavo-tmp"))) << name.toStdString();
}

TEST_F(CsvImportTest, ANewMonthGetsTheEntryDialogsSlotBoxes)
{
    // These boxes apply only to a table the import creates.
    target.newMonthFlags = {true, false, false, true};
    const ImportPlan plan = ApplyCsvImport(csv(kHeader + "05.03.2024;13:00;132;84;68;\r\n"), target).value();
    // The slot nearest the time is taken even when its box is not ticked.
    EXPECT_EQ(verdicts(plan), QStringList{QStringLiteral("übernommen Messung2")});
    // The new header carries the boxes given in the target.
    EXPECT_TRUE(test::readBytes(tablePath(3, 2024)).contains("1M=1\r\n2M=0\r\n3M=0\r\n4M=1\r\n"));
}

TEST(CsvImportSlotTimes, FourPresetTimesOrTheSettingsOrTheFirstRunTimes)
{
    // Only the first and fourth entries are times; the blank second and unreadable third must be
    // filled from elsewhere.
    const std::array<QString, 4> settings = {QStringLiteral("06:00"), QString(), QStringLiteral("quatsch"),
                                             QStringLiteral("21:15")};
    const std::array<QString, 4> none;
    // Case keeps a reference to one of the two arrays above, which outlive the loop.
    struct Case {
        const char *what;
        std::optional<QStringList> file;
        const std::array<QString, 4> &settings;
        SlotTimes times;
    };
    // Times come out as minutes after midnight: 07:30 = 7*60+30 = 450 and 20:40 = 1240. Blanks are
    // trimmed and an empty line is skipped, so " 06:45" gives 405. A file with one time or one bad
    // line is dropped whole; the settings then give 06:00 = 360 and 21:15 = 1275, and their blank
    // and unreadable entries come out as 780 and 930.
    const Case cases[] = {
        {"the installed file",
         QStringList{QStringLiteral("07:30"), QStringLiteral("13:00"), QStringLiteral("15:30"),
                     QStringLiteral("20:40")},
         settings,
         {450, 780, 930, 1240}},
        {"four times with blanks and an empty line",
         QStringList{QStringLiteral(" 06:45"), QString(), QStringLiteral("11:00 "), QStringLiteral("17:00"),
                     QStringLiteral("22:00")},
         none,
         {405, 660, 1020, 1320}},
        {"one time only: the settings", QStringList{QStringLiteral("06:00")}, settings, {360, 780, 930, 1275}},
        {"a line that is no time: the settings",
         QStringList{QStringLiteral("07:30"), QStringLiteral("13:00"), QStringLiteral("15:3O"),
                     QStringLiteral("20:40")},
         settings,
         {360, 780, 930, 1275}},
        {"no file, no settings", std::nullopt, none, kDefaultSlotTimes},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SlotTimesFrom(c.file, c.settings), c.times) << c.what;
}

TEST(CsvImportSummary, CountsInWords)
{
    ImportPlan plan;
    // Five default rows; only three get a verdict below.
    plan.rows.resize(5);
    plan.rows[0].verdict = ImportVerdict::Taken;
    plan.rows[1].verdict = ImportVerdict::Taken;
    plan.rows[2].verdict = ImportVerdict::AlreadyThere;
    // One month entry gives "in 1 Monatstabelle".
    plan.months.resize(1);
    // Rows 3 and 4 keep their default verdict and count as not taken: 2 + 1 + 2 = 5. false selects
    // the future wording.
    EXPECT_EQ(ImportSummary(plan, false),
              QStringLiteral("2 Messwerte werden übernommen (in 1 Monatstabelle), 1 ist schon vorhanden, 2 werden "
                             "nicht übernommen."));
    // Shrinking drops the last two rows; with row 1 Refused there is one row of each kind.
    plan.rows.resize(3);
    plan.rows[1].verdict = ImportVerdict::Refused;
    // true selects the past tense, and a count of 1 gives the singular "Messwert".
    EXPECT_EQ(ImportSummary(plan, true),
              QStringLiteral("1 Messwert wurde übernommen (in 1 Monatstabelle), 1 war schon vorhanden, 1 wurde nicht "
                             "übernommen."));
}

// A year of tables as the entry dialog writes them: every day of a month,
// its slots in use with their own times, a weight now and then, a day with
// only an evening reading.
QList<TableFile> yearOfTables()
{
    QList<TableFile> year;
    // One fixed clock time for each slot index.
    const char *times[] = {"06:55", "12:30", "16:05", "21:40"};
    for (int month = 1; month <= 12; ++month) {
        TableFile t;
        t.month = month;
        t.year = 2024;
        QStringList lines;
        // QDate gives the month's length, so February 2024 gets 29 days.
        const int days = QDate(2024, month, 1).daysInMonth();
        for (int day = 1; day <= days; ++day) {
            for (const ReadingSlot slot : kAllSlots) {
                const int i = slotIndex(slot);
                // On days where day+month is a multiple of 7 only Abends is written; 1 June is
                // one, since 1+6 = 7.
                if ((day + month) % 7 == 0 && slot != ReadingSlot::Abends)
                    continue;
                // A weight appears when (day+i) is a multiple of 5; month 3, day 4, i 1 gives
                // "73,4".
                const QString weight = (day + i) % 5 == 0 ? QStringLiteral("%1,%2").arg(70 + month % 4).arg(day % 10)
                                                          : QStringLiteral("0");
                // Systolic runs from 110 to 169, diastolic from 70 to 94 and pulse from 55 to 94.
                lines << readingLine({month, 2024}, slot, day, 110 + (day * 7 + i) % 60, 70 + (day + i) % 25,
                                     55 + (day * 3 + i) % 40, weight, QString::fromLatin1(times[i]));
            }
        }
        t.lines = SortReadingLines(lines);
        year << t;
    }
    // A weight without decimals, as the weight stepper writes it.
    year[5].lines[3].replace(QStringLiteral("Gewicht=0"), QStringLiteral("Gewicht=71"));
    return year;
}

TEST_F(CsvImportTest, KordavosOwnExportImportedIntoAnEmptyFolderGivesTheSameTables)
{
    const QList<TableFile> year = yearOfTables();
    // All twelve tables go into the fixture's data folder.
    for (const TableFile &t : year)
        write(t);
    for (const CsvFormat format : {CsvFormat::German, CsvFormat::Iso}) {
        // The export reads the fixture's folder for user Eva.
        const Result<CsvExport> exported = MakeReadingsCsv({data, QStringLiteral("Eva"), {}}, format);
        ASSERT_TRUE(exported.ok()) << exported.texts().join(u'\n').toStdString();
        EXPECT_EQ(exported.value().tables, 12);

        // Each format gets its own empty folder, so the two runs never see each other's tables.
        ImportTarget empty = target;
        empty.dataFolder =
            env.path(format == CsvFormat::German ? QStringLiteral("leer-de/") : QStringLiteral("leer-iso/"));
        const Result<ImportPlan> done = ApplyCsvImport(csv(exported.value().bytes), empty);
        ASSERT_TRUE(done.ok());
        // Every exported row must be taken, none refused or seen as present.
        EXPECT_EQ(done.value().count(ImportVerdict::Taken), exported.value().rows);
        const QMap<QString, QByteArray> originals = test::filesBelow(data);
        const QMap<QString, QByteArray> imported = test::filesBelow(empty.dataFolder);
        // The same file names must appear, then the same bytes, header and weight forms such as 71
        // and 73,4 included.
        EXPECT_EQ(imported.keys(), originals.keys());
        for (const QString &name : originals.keys())
            EXPECT_EQ(imported.value(name), originals.value(name)) << name.toStdString();
    }
}

} // namespace
} // namespace kordavo
