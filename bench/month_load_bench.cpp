// Loading a month into the chart (GrafikZeichnen: three passes, the
// collectors, overlays) for tables of 124, 1,000 and 10,000 reading lines.
// The long ones are what a sync conflict leaves when it appends a table to
// itself again and again. The loading is linear when "lines/s" stays flat.
//
//   build/bench/bench_month_load --benchmark_min_time=0.2s
#include "app/AppState.h"
#include "BenchFolder.h"
#include "data/MeanCollectors.h"
#include "chart/MonthChart.h"
#include "data/MonthTable.h"
#include "data/Reading.h"
#include "common/Settings.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A full month (31 days, four readings a day, most with a weight), repeated
// until the table holds `count` reading lines.
QString monthTable(kordavo::AppState &state, int count)
{
    using namespace kordavo;
    QStringList month;
    for (int day = 1; day <= 31; ++day) {
        for (const ReadingSlot slot : kAllSlots) {
            const int i = day * 4 + slotIndex(slot);
            const QString line = FormatNewReadingLine(
                slotPrefix(slot), QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')), QStringLiteral("03"),
                QStringLiteral("2024"), QStringLiteral("07:30"), QString::number(115 + i % 40),
                QString::number(70 + i % 25), QString::number(55 + i % 30),
                day % 5 == 0 ? QStringLiteral("0") : QStringLiteral("%1,%2").arg(72 + i % 6).arg(i % 10));
            month << JoinDisplay(SplitForDisplay(line));
        }
    }
    QStringList lines;
    while (lines.size() < count)
        lines << month.at(lines.size() % month.size());
    const QString path = MonthTablePath(state.settings().dataFolder, QStringLiteral("Eva"), QStringLiteral("03"),
                                        QStringLiteral("2024"));
    QDir().mkpath(state.settings().dataFolder + QStringLiteral("2024"));
    // Written as the lines stand (not sorted), as a file appended to itself is.
    WriteMonthTable(path, QStringLiteral("Eva"), QString::fromUtf8("März"), QStringLiteral("2024"),
                    {true, true, true, true}, lines);
    return path;
}

void BM_MonthLoad(benchmark::State &st)
{
    kordavo::AppState state;
    state.changeSettings([](kordavo::ProgramSettings &ps) {
        ps.dataFolder = kordavo::bench::BenchFolder() + QStringLiteral("/daten/");
        ps.penWidth = QStringLiteral("2");
    });
    const int count = static_cast<int>(st.range(0));
    const QString path = monthTable(state, count);
    kordavo::MonthChart chart(state);
    chart.loadLegendPicture();
    for (auto _ : st) {
        chart.GrafikZeichnen(path);
        benchmark::DoNotOptimize(chart.chart.picture().constBits());
    }
    st.counters["lines"] = static_cast<double>(state.entryList().size());
    // Lines loaded per second of CPU time: flat when the loading is linear.
    st.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MonthLoad)->Arg(124)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The page collector alone, the part that made loading grow with the
// square of the lines.
void BM_PageCollector(benchmark::State &st)
{
    const int count = static_cast<int>(st.range(0));
    const QString line = QStringLiteral("Morgens den 05.03.2024 Z=07:30 s=132, d=84, p=68, Gewicht=70,5");
    for (auto _ : st) {
        kordavo::MeanCollectors c;
        for (int i = 0; i < count; ++i)
            c.ErstelleMonatsMittelwert(line);
        benchmark::DoNotOptimize(c.pageSystolicMean);
    }
}
BENCHMARK(BM_PageCollector)->Arg(124)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return kordavo::bench::RunInTemporaryFolder(argc, argv);
}
