// A full month (31 days, four readings each): parse every line, feed the
// four collectors, and order the display lines as the entry list does.
#include "data/MeanCollectors.h"
#include "data/Reading.h"

#include <benchmark/benchmark.h>

using namespace kordavo;

namespace {

QStringList fullMonth()
{
    QStringList lines;
    // Days count down from 31 to 1, so the lines start in descending day order and the sort at the
    // end has real reordering to do.
    for (int d = 31; d >= 1; --d) {
        for (const ReadingSlot s : kAllSlots) {
            // The day is zero-padded to two digits, and the four numbers vary with it: day 13
            // gives "13", then 133, 84, 60 and "73,5".
            lines << FormatNewReadingLine(slotPrefix(s), QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')),
                                          QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("07:30"),
                                          QString::number(120 + d), QString::number(80 + d % 9),
                                          QString::number(60 + d % 13), QStringLiteral("7%1,5").arg(d % 10));
        }
    }
    return lines;
}

void BM_ParseCollectSortMonth(benchmark::State &state)
{
    // The lines are built once, outside the timed loop, so only parsing, collecting and sorting
    // are measured.
    const QStringList lines = fullMonth();
    for (auto _ : state) {
        // Fresh collectors and a fresh display list in each iteration keep the work the same every
        // time instead of letting it pile up.
        MeanCollectors c;
        QStringList display;
        int sum = 0;
        for (const QString &line : lines) {
            sum += ParseReadingLine(line).systolic;
            c.ErstelleMonatsMittelwert(line);
            c.ErstelleTagesMittelwert(line);
            c.ErstelleGewichtsListe(line);
            c.EstelleMonatsMittelw_Zahlenausgabe(line);
            display << SplitForDisplay(line);
        }
        const QStringList sorted = SortReadingLines(display);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(sorted.size());
        benchmark::DoNotOptimize(ComputeChartMeans(c).systolic);
    }
    // One item per line, so each iteration counts 31 × 4 = 124 items.
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_ParseCollectSortMonth);

} // namespace

BENCHMARK_MAIN();
