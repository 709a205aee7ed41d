// The month exports of a full month (four readings a day, weights, remarks),
// each measured side by side with its floor in the same iterations:
//
//   BM_JpegChartPlusTable    EncodeJpeg of the chart-plus-table picture
//                            against libjpeg alone encoding the same RGB
//                            bytes at quality 90 (vs_raw_libjpeg)
//   BM_ChartAndTablePdf      the whole chart-and-table document: chart
//                            picture, table picture, page layout, writer and
//                            atomic save, against zlib alone deflating the
//                            same pixel bytes at the default level
//                            (vs_raw_deflate)
//   BM_Step_Breakdown        the document's steps in their order, CPU ms
//                            each: where the time beyond the deflate goes
//   BM_Step_...              single steps on their own
//   BM_PatientDataPages      a table document with long patient data
//                            after the table, wrapped and going on over
//                            pages: the time per patient line stays flat
//                            from 1,000 to 64,000 lines (each wider than
//                            the page, one of them a word of 100,000
//                            letters)
//
// The ratios are of wall-clock time, the _cpu ones of all threads' CPU time
// (see Stopwatch); each benchmark's own time is both sides together.
//
// Run: build/bench/bench_export --benchmark_min_time=2
#include "app/AppState.h"
#include "export/Composition.h"
#include "export/ExportDocument.h"
#include "table/GridPicture.h"
#include "export/Jpeg.h"
#include "chart/MonthChart.h"
#include "data/MonthTable.h"
#include "data/Reading.h"
#include "table/TableGrid.h"
#include "export/mypdf/mypdf.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <string>
#include <cstdio>
#include <jpeglib.h>
#include <zlib.h>

using namespace kordavo;

namespace {

// The document is written with help from other threads (a picture is
// compressed while the next is made; the turned table is made band by band
// while the bands before it are deflated), so the ratios compare wall-clock
// time, as a user waits for it, with both sides run in the same iterations
// so a loaded machine slows both. The CPU time of all the process's threads
// is reported beside it (the _cpu ratio): the work done, whichever thread
// did it.
struct Times {
    double cpu = 0;
    double wall = 0;
};

struct Stopwatch {
    timespec cpu0{};
    std::chrono::steady_clock::time_point wall0 = std::chrono::steady_clock::now();
    Stopwatch() { clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0); }
    Times elapsed() const
    {
        timespec cpu1{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
        return {double(cpu1.tv_sec - cpu0.tv_sec) + double(cpu1.tv_nsec - cpu0.tv_nsec) * 1e-9,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count()};
    }
};

void add(Times &sum, const Times &t)
{
    sum.cpu += t.cpu;
    sum.wall += t.wall;
}

void report(benchmark::State &state, const char *floor, const Times &ours, const Times &raw)
{
    const double n = double(state.iterations());
    state.counters[std::string("vs_") + floor] = ours.wall / raw.wall;
    state.counters[std::string("vs_") + floor + "_cpu"] = ours.cpu / raw.cpu;
    state.counters["ms_ours"] = 1000 * ours.wall / n;
    state.counters[std::string("ms_") + floor] = 1000 * raw.wall / n;
}

QTemporaryDir *g_dir = nullptr;

// The month as the main window shows it, and its table.
struct Month {
    ChartPictureParts parts;
    TableGrid grid;
};

const Month &month()
{
    static Month m = [] {
        Month out;
        AppState state;
        ProgramSettings settings = state.settings();
        settings.dataFolder = g_dir->filePath(QStringLiteral("daten/"));
        settings.penWidth = QStringLiteral("2");
        state.setSettings(settings);
        QStringList lines;
        for (int day = 1; day <= 31; ++day)
            for (const ReadingSlot slot : kAllSlots) {
                const int i = day * 4 + slotIndex(slot);
                lines << JoinDisplay(SplitForDisplay(FormatNewReadingLine(
                    slotPrefix(slot), QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')), QStringLiteral("03"),
                    QStringLiteral("2024"), QStringLiteral("07:30"), QString::number(115 + i % 40),
                    QString::number(70 + i % 25), QString::number(55 + i % 30),
                    QStringLiteral("%1,%2").arg(72 + i % 6).arg(i % 10))));
            }
        const QString path =
            MonthTablePath(settings.dataFolder, QStringLiteral("Eva"), QStringLiteral("03"), QStringLiteral("2024"));
        QDir().mkpath(settings.dataFolder + QStringLiteral("2024"));
        WriteMonthTable(path, QStringLiteral("Eva"), QString::fromUtf8("März"), QStringLiteral("2024"),
                        {true, true, true, true}, lines);
        MonthChart chart(state);
        chart.loadLegendPicture();
        chart.loadChartTemplate();
        chart.loadWeightTemplate();
        chart.GrafikZeichnen(path);

        out.parts.chart = chart.chart.picture();
        out.parts.title = state.titleText();
        out.parts.weight = chart.weight.picture();
        out.parts.weightSize = out.parts.weight.size();
        out.parts.weightHeading = chart.lastFacts().weightHeading;
        out.parts.remarks = QStringLiteral("Morgens vor dem Frühstück gemessen.\n"
                                           "Ab dem 12. neue Tabletten (abends).");
        out.parts.legend = chart.legend.picture();
        out.grid.ErstelleTabelle(state.entryList());
        return out;
    }();
    return m;
}

QImage chartPlusTable()
{
    const Month &m = month();
    QImage grid;
    GridToBitmap(const_cast<TableGrid &>(m.grid), grid);
    return BilderZusammenfuegen(DecodeJpeg(EncodeJpeg(Die4BilderZusammenfuegen(m.parts))),
                                ExportTablePicture(grid, m.parts.title));
}

// libjpeg alone: packed RGB rows, quality 90, into memory.
unsigned long rawJpeg(const QByteArray &rgb, int width, int height)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const auto *bytes = reinterpret_cast<const unsigned char *>(rgb.constData());
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(bytes + qsizetype(cinfo.next_scanline) * width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return size;
}

QByteArray packedRgb(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray out;
    out.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        out.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    return out;
}

uLongf rawDeflate(const QByteArray &pixels)
{
    uLongf size = compressBound(static_cast<uLong>(pixels.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(pixels.constData()),
              static_cast<uLong>(pixels.size()), Z_DEFAULT_COMPRESSION);
    benchmark::DoNotOptimize(out.data());
    return size;
}

void BM_JpegChartPlusTable(benchmark::State &state)
{
    const QImage picture = chartPlusTable();
    const QByteArray rgb = packedRgb(picture);
    Times ours, raw;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const Stopwatch a;
        const QByteArray jpeg = EncodeJpeg(picture);
        add(ours, a.elapsed());
        bytes = jpeg.size();

        const Stopwatch b;
        benchmark::DoNotOptimize(rawJpeg(rgb, picture.width(), picture.height()));
        add(raw, b.elapsed());
    }
    report(state, "raw_libjpeg", ours, raw);
    state.counters["kb"] = double(bytes) / 1024;
    state.counters["pixels"] = double(picture.width()) * picture.height();
}
BENCHMARK(BM_JpegChartPlusTable)->UseRealTime()->Unit(benchmark::kMillisecond);

// The export window's work for a chart-and-table document, from the
// month's pictures and grid to the saved file.
bool wholeDocument(const QString &path, Times *gridTime = nullptr)
{
    const Month &m = month();
    QImage grid;
    const Stopwatch g;
    if (!GridToBitmap(const_cast<TableGrid &>(m.grid), grid))
        return false;
    if (gridTime)
        add(*gridTime, g.elapsed());
    DocumentContent c;
    c.kind = DocumentKind::ChartAndTable;
    c.tablePicture = ExportTablePicture(std::move(grid), m.parts.title);
    c.chartPicture = Die4BilderZusammenfuegen(m.parts);
    return WriteExportDocument(c, path).ok();
}

void BM_ChartAndTablePdf(benchmark::State &state)
{
    const Month &m = month();
    QImage grid;
    GridToBitmap(const_cast<TableGrid &>(m.grid), grid);
    const QImage table = ExportTablePicture(grid, m.parts.title);
    const QByteArray pixels = packedRgb(Die4BilderZusammenfuegen(m.parts)) + packedRgb(TurnedTablePage(table, 2));
    const QString path = g_dir->filePath(QStringLiteral("März 2024 Eva.pdf"));

    Times ours, raw, gridTime;
    uLongf deflated = 0;
    for (auto _ : state) {
        const Stopwatch a;
        if (!wholeDocument(path, &gridTime))
            state.SkipWithError("the document could not be written");
        add(ours, a.elapsed());

        const Stopwatch b;
        deflated = rawDeflate(pixels);
        add(raw, b.elapsed());
    }
    report(state, "raw_deflate", ours, raw);
    // The same without drawing the grid, which the table command does
    // before the export window's work begins.
    state.counters["vs_raw_deflate_after_grid"] = (ours.wall - gridTime.wall) / raw.wall;
    state.counters["ms_grid"] = 1000 * gridTime.wall / double(state.iterations());
    state.counters["kb_pdf"] = double(QFileInfo(path).size()) / 1024;
    state.counters["kb_deflate"] = double(deflated) / 1024;
}
BENCHMARK(BM_ChartAndTablePdf)->UseRealTime()->Unit(benchmark::kMillisecond);

// --- The steps one by one ---

// The document's steps in their order, each timed on its own (CPU ms of
// the process; the pictures' compression may finish in a later step):
// where the time beyond the deflate goes.
void BM_Step_Breakdown(benchmark::State &state)
{
    const Month &m = month();
    const QString path = g_dir->filePath(QStringLiteral("steps.pdf"));
    const char *names[] = {"grid",         "table_picture",           "chart_picture",
                           "chart_placed", "table_turned_and_placed", "end_doc"};
    Times t[6];
    for (auto _ : state) {
        Stopwatch w0;
        QImage grid;
        GridToBitmap(const_cast<TableGrid &>(m.grid), grid);
        add(t[0], w0.elapsed());
        Stopwatch w1;
        const QImage table = ExportTablePicture(std::move(grid), m.parts.title);
        add(t[1], w1.elapsed());
        Stopwatch w2;
        const QImage chart = Die4BilderZusammenfuegen(m.parts);
        add(t[2], w2.elapsed());
        Stopwatch w3;
        TmachPDF pdf;
        pdf.SetDisplayDpi(96, 96);
        pdf.PageWidth = 596;
        pdf.PageHeight = 842;
        pdf.FileName = path;
        pdf.BeginDoc();
        pdf.DrawBitmap(60, 40, chart);
        add(t[3], w3.elapsed());
        Stopwatch w4;
        pdf.NewPage();
        pdf.DrawBitmapScaled(30, 30, 9, 13, TurnedTableRows(table, 2));
        add(t[4], w4.elapsed());
        Stopwatch w5;
        pdf.EndDoc();
        add(t[5], w5.elapsed());
    }
    const double n = double(state.iterations());
    for (int i = 0; i < 6; ++i)
        state.counters[names[i]] = 1000 * t[i].cpu / n;
}
BENCHMARK(BM_Step_Breakdown)->Unit(benchmark::kMillisecond);

void BM_Step_WholeDocument(benchmark::State &state)
{
    const QString path = g_dir->filePath(QStringLiteral("whole.pdf"));
    for (auto _ : state)
        wholeDocument(path);
}
BENCHMARK(BM_Step_WholeDocument)->Unit(benchmark::kMillisecond);

void BM_Step_ChartPicture(benchmark::State &state)
{
    const Month &m = month();
    for (auto _ : state)
        benchmark::DoNotOptimize(Die4BilderZusammenfuegen(m.parts).constBits());
}
BENCHMARK(BM_Step_ChartPicture)->Unit(benchmark::kMillisecond);

void BM_Step_GridToBitmap(benchmark::State &state)
{
    const Month &m = month();
    QImage grid;
    for (auto _ : state)
        GridToBitmap(const_cast<TableGrid &>(m.grid), grid);
}
BENCHMARK(BM_Step_GridToBitmap)->Unit(benchmark::kMillisecond);

void BM_Step_TablePicture(benchmark::State &state)
{
    const Month &m = month();
    QImage grid;
    GridToBitmap(const_cast<TableGrid &>(m.grid), grid);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportTablePicture(grid, m.parts.title).constBits());
}
BENCHMARK(BM_Step_TablePicture)->Unit(benchmark::kMillisecond);

void BM_Step_NumberAndTurn(benchmark::State &state)
{
    const Month &m = month();
    QImage grid;
    GridToBitmap(const_cast<TableGrid &>(m.grid), grid);
    const QImage table = ExportTablePicture(grid, m.parts.title);
    for (auto _ : state)
        benchmark::DoNotOptimize(TurnedTablePage(table, 2).constBits());
}
BENCHMARK(BM_Step_NumberAndTurn)->Unit(benchmark::kMillisecond);

void BM_Step_Writer(benchmark::State &state)
{
    const Month &m = month();
    QImage grid;
    GridToBitmap(const_cast<TableGrid &>(m.grid), grid);
    const QImage turned = TurnedTablePage(ExportTablePicture(grid, m.parts.title), 2);
    const QImage chart = Die4BilderZusammenfuegen(m.parts);
    const QString path = g_dir->filePath(QStringLiteral("writer.pdf"));
    for (auto _ : state) {
        TmachPDF pdf;
        pdf.SetDisplayDpi(96, 96);
        pdf.PageWidth = 596;
        pdf.PageHeight = 842;
        pdf.FileName = path;
        pdf.BeginDoc();
        pdf.DrawBitmap(60, 40, chart);
        pdf.NewPage();
        pdf.DrawBitmapScaled(30, 30, 9, 13, turned);
        pdf.EndDoc();
    }
}
BENCHMARK(BM_Step_Writer)->Unit(benchmark::kMillisecond);

void BM_Step_Deflate(benchmark::State &state)
{
    const Month &m = month();
    QImage grid;
    GridToBitmap(const_cast<TableGrid &>(m.grid), grid);
    QImage table = ExportTablePicture(grid, m.parts.title);
    const QByteArray pixels = packedRgb(Die4BilderZusammenfuegen(m.parts)) + packedRgb(TurnClockwise(table));
    for (auto _ : state)
        benchmark::DoNotOptimize(rawDeflate(pixels));
    state.counters["mb_pixels"] = double(pixels.size()) / (1024 * 1024);
}
BENCHMARK(BM_Step_Deflate)->Unit(benchmark::kMillisecond);

void BM_PatientDataPages(benchmark::State &state)
{
    const Month &m = month();
    QImage grid;
    GridToBitmap(const_cast<TableGrid &>(m.grid), grid);
    DocumentContent content;
    content.kind = DocumentKind::TableOnly;
    content.tablePicture = ExportTablePicture(grid, m.parts.title);
    content.insertPatientData = true;
    content.place = PatientPlace::PageAfterTable;
    const int lines = int(state.range(0));
    for (int i = 0; i < lines; ++i)
        content.patientLines << QStringLiteral("Zeile %1: Blutdruck morgens und abends gemessen, Tabletten "
                                               "nach dem Frühstück, Gewicht am Montag, Arzttermin im Mai")
                                    .arg(i);
    content.patientLines[lines / 2] = QString(100000, u'W');
    const QString path = g_dir->filePath(QStringLiteral("patient.pdf"));
    for (auto _ : state) {
        if (!WriteExportDocument(content, path))
            state.SkipWithError("the document could not be written");
    }
    // The time per patient line (the table picture's share shrinks as the
    // lines grow).
    state.counters["per_line"] =
        benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["kb_pdf"] = double(QFileInfo(path).size()) / 1024;
}
BENCHMARK(BM_PatientDataPages)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
