// The readings of the month tables as a CSV file: its exact bytes in both
// formats, the months it takes, and what it leaves out and says so.
#include "csv/CsvExport.h"
#include "data/MonthTable.h"
#include "support/QtPrinters.h"
#include "support/ReadingLines.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kordavo {
namespace {

using test::readingLine;
using test::TableFile;

class CsvExportTest : public ::testing::Test
{
protected:
    test::TestEnv env;
    // Initialised from env, which must stay declared above it.
    QString data = env.path(QStringLiteral("daten/"));

    void write(const TableFile &table) const
    {
        ASSERT_TRUE(test::writeTableFile(test::tablePathIn(data, table), table));
    }
    // A source for Eva's tables in the data folder; the default span takes every month in these
    // tests.
    CsvExportSource source(MonthSpan span = {}) const { return {data, QStringLiteral("Eva"), span}; }
};

TableFile month(int m, int y, const QStringList &lines, const QString &user = QStringLiteral("Eva"))
{
    TableFile t;
    t.user = user;
    t.month = m;
    t.year = y;
    t.lines = lines;
    return t;
}

// German: byte order mark, semicolons, decimal comma, and a weight of 0 as an empty field; ISO: no
// mark, commas, decimal point; Messung2 keeps its slot name.
TEST_F(CsvExportTest, BothFormatsByteForByte)
{
    write(month(
        3, 2024,
        {readingLine({3, 2024}, ReadingSlot::Morgens, 5, 132, 84, 68, QStringLiteral("72,5"), QStringLiteral("07:30")),
         readingLine({3, 2024}, ReadingSlot::Abends, 5, 128, 81, 72, QStringLiteral("0"), QStringLiteral("20:40")),
         readingLine({3, 2024}, ReadingSlot::Messung2, 6, 125, 80, 70, QStringLiteral("71"),
                     QStringLiteral("13:00"))}));
    const Result<CsvExport> de = MakeReadingsCsv(source(), CsvFormat::German);
    ASSERT_TRUE(de.ok());
    EXPECT_EQ(de.value().bytes, QByteArray("\xEF\xBB\xBF"
                                           "Datum;Uhrzeit;Messung;Systolisch;Diastolisch;Puls;Gewicht\r\n"
                                           "05.03.2024;07:30;Morgens;132;84;68;72,5\r\n"
                                           "05.03.2024;20:40;Abends;128;81;72;\r\n"
                                           "06.03.2024;13:00;Messung2;125;80;70;71\r\n"));
    EXPECT_EQ(de.value().rows, 3);
    EXPECT_EQ(de.value().tables, 1);
    const Result<CsvExport> iso = MakeReadingsCsv(source(), CsvFormat::Iso);
    ASSERT_TRUE(iso.ok());
    EXPECT_EQ(iso.value().bytes, QByteArray("Datum,Uhrzeit,Messung,Systolisch,Diastolisch,Puls,Gewicht\r\n"
                                            "2024-03-05,07:30,Morgens,132,84,68,72.5\r\n"
                                            "2024-03-05,20:40,Abends,128,81,72,\r\n"
                                            "2024-03-06,13:00,Messung2,125,80,70,71\r\n"));
}

// Rows come oldest first, and on the same day Morgens before Abends even where the table lists
// them otherwise; Max's table and the file named for month 13 are left out, giving 3 tables.
TEST_F(CsvExportTest, OldestFirstWithinTheSpanAndOnlyTheUsersTables)
{
    write(month(1, 2025, {readingLine({1, 2025}, ReadingSlot::Morgens, 2, 120, 80, 60)}));
    write(month(12, 2024,
                {readingLine({12, 2024}, ReadingSlot::Abends, 31, 121, 81, 61),
                 // A table edited by hand, out of order.
                 readingLine({12, 2024}, ReadingSlot::Morgens, 31, 122, 82, 62),
                 readingLine({12, 2024}, ReadingSlot::Morgens, 1, 123, 83, 63)}));
    write(month(3, 2024, {readingLine({3, 2024}, ReadingSlot::Morgens, 1, 124, 84, 64)}));
    write(month(12, 2024, {readingLine({12, 2024}, ReadingSlot::Morgens, 1, 99, 99, 99)}, QStringLiteral("Max")));
    // Not a month table of the data folder.
    test::writeBytes(data + QStringLiteral("2024/Eva_13_2024.tab"), test::tableFileBytes(month(3, 2024, {})));

    // Drops the header line and keeps date, time, slot and systolic value of each row.
    auto dates = [](const Result<CsvExport> &r) {
        QStringList out;
        const QStringList lines = QString::fromUtf8(r.value().bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (qsizetype i = 1; i < lines.size(); ++i)
            out << lines.at(i).section(u',', 0, 3);
        return out;
    };
    const Result<CsvExport> all = MakeReadingsCsv(source(), CsvFormat::Iso);
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(
        dates(all),
        (QStringList{QStringLiteral("2024-03-01,07:30,Morgens,124"), QStringLiteral("2024-12-01,07:30,Morgens,123"),
                     QStringLiteral("2024-12-31,07:30,Morgens,122"), QStringLiteral("2024-12-31,07:30,Abends,121"),
                     QStringLiteral("2025-01-02,07:30,Morgens,120")}));
    EXPECT_EQ(all.value().tables, 3);
    // The span is year and month from, then year and month to: April to December 2024 holds only
    // the December table with its 3 rows.
    const Result<CsvExport> span = MakeReadingsCsv(source({2024, 4, 2024, 12}), CsvFormat::Iso);
    EXPECT_EQ(dates(span).size(), 3);
    EXPECT_EQ(span.value().tables, 1);
}

// One complete reading and four lines that are none: a formula-like time, 31 February, a line
// without a slot, and a value with a letter.
TEST_F(CsvExportTest, LinesThatAreNoCompleteReadingAreLeftOutAndNamed)
{
    write(month(3, 2024,
                {readingLine(ReadingSlot::Morgens, 1, 130, 80, 60),
                 QStringLiteral("Morgens den 02.03.2024 Z==HYPERLINK(1) s=130, d=80, p=60, Gewicht=0"),
                 QStringLiteral("Abends den 31.02.2024 Z=20:40 s=130, d=80, p=60, Gewicht=0"),
                 QStringLiteral("Anmerkung: neue Tabletten"),
                 QStringLiteral("Abends den 03.03.2024 Z=20:40 s=1x0, d=80, p=60, Gewicht=0")}));
    const Result<CsvExport> made = MakeReadingsCsv(source(), CsvFormat::German);
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(made.value().rows, 1);
    const QString table = QStringLiteral("2024") + QDir::separator() + QStringLiteral("Eva_03_2024.tab");
    EXPECT_EQ(
        made.texts(),
        QStringList{QStringLiteral("4 Zeilen wurden nicht exportiert:\n") + table
                    + QStringLiteral(", Zeile 10: nicht exportiert, weil ihre Uhrzeit \"=HYPERLINK(1)\" keine ist.\n")
                    + table + QStringLiteral(", Zeile 11: nicht exportiert, weil ihr Datum keines ist.\n") + table
                    + QStringLiteral(", Zeile 12: nicht exportiert, weil sie keine Messung nennt.\n") + table
                    + QStringLiteral(", Zeile 13: nicht exportiert, weil einer ihrer Werte keine Zahl ist.")});
}

// Three rules: no reading in the span leaves no file, the path of a month table is refused and the
// table keeps its bytes, and an existing file is replaced whole.
TEST_F(CsvExportTest, NothingIsWrittenWithoutReadingsOrOverATable)
{
    write(month(3, 2024, {readingLine(ReadingSlot::Morgens, 1, 130, 80, 60)}));
    const QString out = env.path(QStringLiteral("messwerte.csv"));
    const Result<CsvExport> none = ExportReadingsCsv(out, source({2023, 1, 2023, 12}), CsvFormat::German);
    EXPECT_EQ(none.texts(), QStringList{QStringLiteral("Im gewählten Zeitraum gibt es keine Messwerte von Eva.")});
    EXPECT_FALSE(QFile::exists(out));

    const QString table = test::tablePathIn(data, month(3, 2024, {}));
    const QByteArray before = test::readBytes(table);
    const Result<CsvExport> over = ExportReadingsCsv(table, source(), CsvFormat::German);
    EXPECT_FALSE(over.ok());
    EXPECT_EQ(test::readBytes(table), before);

    // An existing file of that name is replaced whole.
    test::writeBytes(out, QByteArray(100000, 'a'));
    ASSERT_TRUE(ExportReadingsCsv(out, source(), CsvFormat::Iso).ok());
    // The 100,000 bytes before leave nothing behind: the file holds exactly the export's bytes.
    EXPECT_EQ(test::readBytes(out), MakeReadingsCsv(source(), CsvFormat::Iso).value().bytes);
}

TEST_F(CsvExportTest, ATableThatCannotBeReadStopsTheExport)
{
    write(month(3, 2024, {readingLine(ReadingSlot::Morgens, 1, 130, 80, 60)}));
    // A folder at April's table path makes the whole export fail, though March can be read, and
    // the message names that path.
    QDir().mkpath(test::tablePathIn(data, month(4, 2024, {})));
    const Result<CsvExport> made = MakeReadingsCsv(source(), CsvFormat::German);
    EXPECT_FALSE(made.ok());
    EXPECT_EQ(made.texts(), QStringList{QStringLiteral("Fehler beim Lesen der Datei: ")
                                        + test::tablePathIn(data, month(4, 2024, {}))});
}

} // namespace
} // namespace kordavo
