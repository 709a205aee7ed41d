// The CSV export and import of 1, 2.5, 5 and 10 years of four readings a
// day (10 years: 14,600 rows in 120 month tables), each beside the bare
// read and split of the same file (the bytes read, decoded and cut at every
// line end and ";"). The work is linear when "rows/s" stays flat; it should
// stay within three times the bare read.
//
//   build/bench/bench_csv --benchmark_min_time=0.5s
//
// BM_BareReadTables: the export's input read bare (the tables read,
//   decoded and cut at every line end and blank), for comparison.
// BM_Export: every table of the data folder read and its readings made into
//   the file's bytes (MakeReadingsCsv).
// BM_ExportToFile: the same, written to the file (atomically, with fsync).
// BM_ImportPreview: the file read and every reading placed into its month,
//   empty data folder, nothing written (the preview; "--probelauf").
// BM_ImportIntoTables: the same with the month tables written (a new empty
//   data folder each time; each table synced to disk).
#include "BenchFolder.h"
#include "csv/CsvExport.h"
#include "csv/CsvImport.h"
#include "csv/CsvReadings.h"
#include "data/MonthTable.h"
#include "data/Reading.h"
#include "common/Settings.h"
#include "common/TextFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace kordavo;

namespace {

// Months of readings from January 2015 on, as the entry dialog writes
// them, in a data folder of their own; the CSV file of them beside it.
struct Years {
    QString dataFolder;
    QString csvPath;
    int rows = 0;
};

const Years &years(int months)
{
    static std::map<int, Years> made;
    auto it = made.find(months);
    if (it != made.end())
        return it->second;
    Years y;
    y.dataFolder = kordavo::bench::BenchFolder() + QStringLiteral("/daten-%1/").arg(months);
    const char *times[] = {"07:05", "12:40", "16:10", "21:25"};
    for (int i = 0; i < months; ++i) {
        const QDate first(2015 + i / 12, i % 12 + 1, 1);
        const QString month = first.toString(QStringLiteral("MM"));
        const QString year = first.toString(QStringLiteral("yyyy"));
        QStringList lines;
        for (int day = 1; day <= first.daysInMonth(); ++day) {
            for (const ReadingSlot slot : kAllSlots) {
                const int k = day * 4 + slotIndex(slot) + i;
                const QString line = FormatNewReadingLine(
                    slotPrefix(slot), QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')), month, year,
                    QString::fromLatin1(times[slotIndex(slot)]), QString::number(112 + k % 45),
                    QString::number(70 + k % 22), QString::number(55 + k % 35),
                    k % 3 == 0 ? QStringLiteral("%1,%2").arg(72 + k % 4).arg(k % 10) : QStringLiteral("0"));
                lines << JoinDisplay(SplitForDisplay(line));
            }
        }
        QDir().mkpath(y.dataFolder + year);
        WriteMonthTable(MonthTablePath(y.dataFolder, QStringLiteral("Eva"), month, year), QStringLiteral("Eva"),
                        GibMonatLang(first.month()), year, {true, true, true, true}, lines);
    }
    y.csvPath = kordavo::bench::BenchFolder() + QStringLiteral("/messwerte-%1.csv").arg(months);
    const Result<CsvExport> out =
        ExportReadingsCsv(y.csvPath, {y.dataFolder, QStringLiteral("Eva"), {}}, CsvFormat::German);
    y.rows = out.value().rows;
    return made.emplace(months, y).first->second;
}

void rowsPerSecond(benchmark::State &st, const Years &y)
{
    st.counters["rows"] = y.rows;
    st.counters["rows/s"] = benchmark::Counter(y.rows, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BareReadAndSplit(benchmark::State &st)
{
    const Years &y = years(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        QFile f(y.csvPath);
        f.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(f.readAll());
        qsizetype fields = 0;
        for (const QString &line : text.split(QStringLiteral("\r\n")))
            fields += line.split(u';').size();
        benchmark::DoNotOptimize(fields);
    }
    rowsPerSecond(st, y);
}

// The export's own input read bare: every table of the data folder read,
// decoded and cut at every line end and blank.
void BM_BareReadTables(benchmark::State &st)
{
    const Years &y = years(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        qsizetype words = 0;
        for (const QString &path : UserMonthTables({y.dataFolder, QStringLiteral("Eva"), {}})) {
            for (const QString &line : readTextLines(path).value_or(QStringList()))
                words += line.split(u' ').size();
        }
        benchmark::DoNotOptimize(words);
    }
    rowsPerSecond(st, y);
}

void BM_Export(benchmark::State &st)
{
    const Years &y = years(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        const Result<CsvExport> out = MakeReadingsCsv({y.dataFolder, QStringLiteral("Eva"), {}}, CsvFormat::German);
        benchmark::DoNotOptimize(out.value().bytes.size());
    }
    rowsPerSecond(st, y);
}

void BM_ExportToFile(benchmark::State &st)
{
    const Years &y = years(static_cast<int>(st.range(0)));
    const QString out = kordavo::bench::BenchFolder() + QStringLiteral("/ausgabe.csv");
    for (auto _ : st) {
        const Result<CsvExport> done =
            ExportReadingsCsv(out, {y.dataFolder, QStringLiteral("Eva"), {}}, CsvFormat::German);
        benchmark::DoNotOptimize(done.ok());
    }
    rowsPerSecond(st, y);
}

ImportTarget emptyFolder(const QString &folder)
{
    ImportTarget target;
    target.dataFolder = folder;
    target.userName = QStringLiteral("Eva");
    return target;
}

void BM_ImportPreview(benchmark::State &st)
{
    const Years &y = years(static_cast<int>(st.range(0)));
    const ImportTarget target = emptyFolder(kordavo::bench::BenchFolder() + QStringLiteral("/leer/"));
    for (auto _ : st) {
        const Result<CsvReadingsFile> file = ReadReadingsCsvFile(y.csvPath);
        const ImportPlan plan = PlanCsvImport(file.value(), target);
        benchmark::DoNotOptimize(plan.rows.size());
    }
    rowsPerSecond(st, y);
}

void BM_ImportIntoTables(benchmark::State &st)
{
    const Years &y = years(static_cast<int>(st.range(0)));
    int run = 0;
    for (auto _ : st) {
        st.PauseTiming();
        const QString folder = kordavo::bench::BenchFolder() + QStringLiteral("/import-%1/").arg(++run);
        st.ResumeTiming();
        const Result<CsvReadingsFile> file = ReadReadingsCsvFile(y.csvPath);
        const Result<ImportPlan> done = ApplyCsvImport(file.value(), emptyFolder(folder));
        benchmark::DoNotOptimize(done.ok());
        st.PauseTiming();
        QDir(folder).removeRecursively();
        st.ResumeTiming();
    }
    rowsPerSecond(st, y);
}

// 12, 30, 60 and 120 months.
#define KORDAVO_CSV_SIZES ->Arg(12)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_BareReadAndSplit) KORDAVO_CSV_SIZES;
BENCHMARK(BM_BareReadTables) KORDAVO_CSV_SIZES;
BENCHMARK(BM_Export) KORDAVO_CSV_SIZES;
BENCHMARK(BM_ExportToFile) KORDAVO_CSV_SIZES;
BENCHMARK(BM_ImportPreview) KORDAVO_CSV_SIZES;
BENCHMARK(BM_ImportIntoTables) KORDAVO_CSV_SIZES;

} // namespace

int main(int argc, char **argv)
{
    return kordavo::bench::RunInTemporaryFolder(argc, argv);
}
