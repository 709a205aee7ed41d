// The table of a full month: building it, its copy text and its picture.
#include "table/GridPicture.h"
#include "data/Reading.h"
#include "table/TableGrid.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

// Builds one display entry per day and slot. Days are zero-padded ("05"), the systolic value is
// 120 + day, and slots with an odd index get weight "0" while the others get "80,5".
QStringList fullMonth()
{
    QStringList entries;
    for (int day = 1; day <= 31; ++day)
        for (const kordavo::ReadingSlot slot : kordavo::kAllSlots)
            entries << kordavo::SplitForDisplay(
                kordavo::slotPrefix(slot)
                + QStringLiteral("%1.03.2024 Z=07:30 s=%2, d=84, p=68, Gewicht=%3")
                      .arg(day, 2, 10, QLatin1Char('0'))
                      .arg(120 + day)
                      .arg(kordavo::slotIndex(slot) % 2 ? QStringLiteral("0") : QStringLiteral("80,5")));
    return entries;
}

void BM_ErstelleTabelle(benchmark::State &state)
{
    const QStringList entries = fullMonth();
    kordavo::TableGrid grid;
    // The grid is made once, and each iteration rebuilds it from the same entries.
    for (auto _ : state)
        grid.ErstelleTabelle(entries);
}
BENCHMARK(BM_ErstelleTabelle);

void BM_CopyTextWholeGrid(benchmark::State &state)
{
    kordavo::TableGrid grid;
    grid.ErstelleTabelle(fullMonth());
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.copyText({0, 0, 21, 31}));
}
BENCHMARK(BM_CopyTextWholeGrid);

void BM_GridToBitmap(benchmark::State &state)
{
    kordavo::TableGrid grid;
    grid.ErstelleTabelle(fullMonth());
    // One QImage is handed to every iteration.
    QImage picture;
    for (auto _ : state)
        kordavo::GridToBitmap(grid, picture);
}
BENCHMARK(BM_GridToBitmap)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // This must be set before QGuiApplication is constructed, so that the benchmark runs without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
