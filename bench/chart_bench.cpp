// Drawing a full month: 31 days with all four readings and a weight each.
#include "app/AppState.h"
#include "BenchFolder.h"
#include "chart/MonthChart.h"
#include "data/MonthTable.h"
#include "data/Reading.h"
#include "common/Settings.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Writes one month table for "Eva", March 2024, into the data folder taken from the settings and
// returns its path. prepare must already have set that folder.
QString fullMonthTable(kordavo::AppState &state)
{
    using namespace kordavo;
    QStringList lines;
    for (int day = 1; day <= 31; ++day) {
        for (const ReadingSlot slot : kAllSlots) {
            // Mixing the day with the slot index varies the values across readings. For day 1 with
            // slot index 0, i is 4, which gives 119, 74, 59 and "76,4".
            const int i = day * 4 + slotIndex(slot);
            const QString line =
                FormatNewReadingLine(slotPrefix(slot), QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')),
                                     QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("07:30"),
                                     QString::number(115 + i % 40), QString::number(70 + i % 25),
                                     QString::number(55 + i % 30), QStringLiteral("%1,%2").arg(72 + i % 6).arg(i % 10));
            // The lines are stored in the joined display form, which is the form WriteMonthTable
            // is given here.
            lines << JoinDisplay(SplitForDisplay(line));
        }
    }
    const QString path = MonthTablePath(state.settings().dataFolder, QStringLiteral("Eva"), QStringLiteral("03"),
                                        QStringLiteral("2024"));
    // The year folder must exist before the table is written. Because dataFolder ends in "/", this
    // creates ".../daten/2024".
    QDir().mkpath(state.settings().dataFolder + QStringLiteral("2024"));
    WriteMonthTable(path, QStringLiteral("Eva"), QString::fromUtf8("März"), QStringLiteral("2024"),
                    {true, true, true, true}, lines);
    return path;
}

// BenchFolder is filled by RunInTemporaryFolder before any benchmark runs, so the data folder lies
// inside the temporary folder.
void prepare(kordavo::AppState &state)
{
    state.changeSettings([](kordavo::ProgramSettings &ps) {
        ps.dataFolder = kordavo::bench::BenchFolder() + QStringLiteral("/daten/");
        ps.penWidth = QStringLiteral("2");
    });
}

void BM_GrafikZeichnen(benchmark::State &st)
{
    kordavo::AppState state;
    prepare(state);
    const QString path = fullMonthTable(state);
    kordavo::MonthChart chart(state);
    chart.loadLegendPicture();
    // Only the drawing is timed. The table file and the legend picture are ready before the loop
    // starts.
    for (auto _ : st) {
        chart.GrafikZeichnen(path);
        benchmark::DoNotOptimize(chart.chart.picture().constBits());
    }
    // The counter takes the size of the state's entry list after all runs.
    st.counters["readings"] = static_cast<double>(state.entryList().size());
}
BENCHMARK(BM_GrafikZeichnen)->Unit(benchmark::kMillisecond);

void BM_Mittelwerte(benchmark::State &st)
{
    kordavo::AppState state;
    prepare(state);
    const QString path = fullMonthTable(state);
    kordavo::MonthChart chart(state);
    chart.loadLegendPicture();
    // One drawing before the loop puts the month into the chart before Mittelwerte is first timed.
    chart.GrafikZeichnen(path);
    for (auto _ : st) {
        // Mittelwerte gets a callback that redraws the same file in whatever mode it asks for, so
        // those redraws count in the timed work.
        chart.Mittelwerte([&](kordavo::DrawMode mode) -> kordavo::Outcome { return chart.GrafikZeichnen(path, mode); });
        benchmark::DoNotOptimize(chart.chart.picture().constBits());
    }
}
BENCHMARK(BM_Mittelwerte)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // RunInTemporaryFolder sets BenchFolder, the offscreen platform and the settings folder before
    // running every benchmark.
    return kordavo::bench::RunInTemporaryFolder(argc, argv);
}
