// Saving a month table: the plain atomic write against the save that reads
// the file once more before it writes (SaveMonthTable), so a reading that
// another program wrote meanwhile is merged instead of written over. The
// extra read may cost no more than one read of the file per save:
// BM_SaveUnchanged - BM_WriteOnly should be about BM_ReadOnce. BM_SaveMerged
// is a save that finds a line added elsewhere and merges it.
//
//   build/bench/bench_month_save --benchmark_min_time=0.5
// The folder is TMPDIR (or /tmp); on a tmpfs the figures show the work of
// the program without the disk's sync.
#include "data/MonthTable.h"
#include "data/Reading.h"
#include "data/TableSave.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace kordavo;

const SlotFlags kAll = {true, true, true, true};

// A full month in display form: 31 days, four readings each.
QStringList monthEntries()
{
    QStringList entries;
    for (int day = 1; day <= 31; ++day) {
        for (const ReadingSlot slot : kAllSlots) {
            const int i = day * 4 + slotIndex(slot);
            entries << SplitForDisplay(FormatNewReadingLine(
                slotPrefix(slot), QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')), QStringLiteral("03"),
                QStringLiteral("2024"), QStringLiteral("07:30"), QString::number(115 + i % 40),
                QString::number(70 + i % 25), QString::number(55 + i % 30), QStringLiteral("72,%1").arg(i % 10)));
        }
    }
    return entries;
}

struct Month {
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/Eva_03_2024.tab");
    QStringList entries = monthEntries();
    TableOnDisk known;

    Month()
    {
        WriteMonthTable(path, QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"), kAll, entries);
        NoteTableRead(known, path, readTextLines(path).value());
    }
    bool save()
    {
        return SaveMonthTable(path, QStringLiteral("Eva"), QStringLiteral("März"), QStringLiteral("2024"), kAll,
                              entries, known, QStringLiteral("Fehler"))
            .ok();
    }
};

void BM_WriteOnly(benchmark::State &state)
{
    Month m;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteMonthTable(m.path, QStringLiteral("Eva"), QStringLiteral("März"),
                                                 QStringLiteral("2024"), kAll, m.entries));
}
BENCHMARK(BM_WriteOnly)->Unit(benchmark::kMicrosecond);

void BM_ReadOnce(benchmark::State &state)
{
    Month m;
    for (auto _ : state) {
        QFile f(m.path);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll() == m.known.bytes);
    }
}
BENCHMARK(BM_ReadOnce)->Unit(benchmark::kMicrosecond);

void BM_SaveUnchanged(benchmark::State &state)
{
    Month m;
    for (auto _ : state)
        benchmark::DoNotOptimize(m.save());
}
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMicrosecond);

void BM_SaveMerged(benchmark::State &state)
{
    Month m;
    const QStringList original = m.entries;
    for (auto _ : state) {
        state.PauseTiming();
        m.entries = original;
        QFile f(m.path);
        f.open(QIODevice::Append);
        f.write("Abends den 31.03.2024 Z=21:00 s=150, d=95, p=80, Gewicht=0\r\n");
        f.close();
        state.ResumeTiming();
        benchmark::DoNotOptimize(m.save());
    }
}
BENCHMARK(BM_SaveMerged)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
