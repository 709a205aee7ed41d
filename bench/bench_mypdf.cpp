// An A4 page with the chart picture (570 × 750) and the table picture
// (1164 × 802), written by TmachPDF. Each iteration also deflates the same
// pixel bytes with zlib alone and draws the same two pictures with
// QPdfWriter, so the counters compare the three in one run:
//   vs_deflate     writer time / raw deflate time
//   vs_qpdfwriter  writer time / QPdfWriter time
// Run: build/bench/bench_mypdf --benchmark_min_time=2
#include "export/mypdf/mypdf.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <unistd.h>
#include <zlib.h>

using namespace kordavo;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Something like the chart: a grid, three curves and labels on white.
QImage chartPicture()
{
    QImage img(570, 750, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QColor(200, 200, 200));
    for (int x = 40; x < 560; x += 16)
        p.drawLine(x, 40, x, 700);
    for (int y = 40; y < 700; y += 20)
        p.drawLine(40, y, 560, y);
    const QColor colours[3] = {Qt::red, Qt::blue, Qt::darkGreen};
    for (int c = 0; c < 3; ++c) {
        QPainterPath path;
        for (int d = 0; d < 31; ++d) {
            const QPointF pt(40 + d * 16, 200 + c * 150 + 40 * std::sin(d * 0.7 + c));
            d == 0 ? path.moveTo(pt) : path.lineTo(pt);
        }
        p.setPen(QPen(colours[c], 2));
        p.drawPath(path);
    }
    p.setPen(Qt::black);
    for (int d = 1; d <= 31; ++d)
        p.drawText(32 + d * 16, 720, QString::number(d));
    p.drawText(60, 25, QStringLiteral("Blutdruck und Puls im März 2024"));
    return img;
}

// Something like the table grid: cells with numbers and grey fixed rows.
QImage tablePicture()
{
    QImage img(1164, 802, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(0, 0, 1164, 24, QColor(220, 220, 220));
    p.fillRect(0, 0, 90, 802, QColor(220, 220, 220));
    p.setPen(Qt::black);
    for (int x = 0; x < 1164; x += 90)
        p.drawLine(x, 0, x, 802);
    for (int y = 0; y < 802; y += 24)
        p.drawLine(0, y, 1164, y);
    for (int row = 1; row * 24 < 802; ++row)
        for (int col = 1; col * 90 < 1164; ++col)
            p.drawText(col * 90 + 6, row * 24 + 17, QString::number(110 + (row * 7 + col * 13) % 60));
    return img;
}

QByteArray rgbRows(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray out;
    for (int y = 0; y < rgb.height(); ++y)
        out.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
    return out;
}

qint64 rawDeflate(const QByteArray &pixels)
{
    uLongf size = compressBound(static_cast<uLong>(pixels.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(pixels.constData()),
              static_cast<uLong>(pixels.size()), Z_DEFAULT_COMPRESSION);
    benchmark::DoNotOptimize(out.data());
    return static_cast<qint64>(size);
}

// The writer's page: the chart as the chart page places it, the table with
// the reference sizes of the table page.
qint64 writeMypdf(const QString &path, const QImage &chart, const QImage &table)
{
    TmachPDF pdf;
    pdf.SetDisplayDpi(96, 96);
    pdf.FileName = path;
    pdf.PageWidth = 596;
    pdf.PageHeight = 842;
    pdf.BeginDoc();
    pdf.Font.Face = 0;
    pdf.Font.Size = 8;
    pdf.TextOut(288, 15, QStringLiteral("Seite 1"));
    pdf.DrawBitmap(60, 40, chart);
    pdf.DrawBitmapScaled(30, 470, 9, 13, table);
    if (!pdf.EndDoc())
        return -1;
    return QFile(path).size();
}

// The same pictures in the same places through Qt's own PDF engine, synced to
// disk as the writer's atomic save is.
qint64 writeQPdfWriter(const QString &path, const QImage &chart, const QImage &table)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(72);
        QPainter p(&writer);
        p.setFont(QFont(QStringLiteral("Helvetica"), 8));
        p.drawText(288, 15, QStringLiteral("Seite 1"));
        p.drawImage(QRect(60, 40, 442, 619), chart);
        p.drawImage(QRect(30, 470, 802, 541), table);
    }
    file.flush();
    ::fsync(file.handle());
    return file.size();
}

void BM_MypdfA4TwoPictures(benchmark::State &state)
{
    const QImage chart = chartPicture();
    const QImage table = tablePicture();
    const QByteArray pixels = rgbRows(chart) + rgbRows(table);
    QTemporaryDir dir;
    const QString mine = dir.filePath(QStringLiteral("mypdf.pdf"));
    const QString theirs = dir.filePath(QStringLiteral("qpdfwriter.pdf"));

    double tMine = 0, tDeflate = 0, tQt = 0;
    qint64 sizeMine = 0, sizeDeflate = 0, sizeQt = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        sizeMine = writeMypdf(mine, chart, table);
        const double mineOnce = seconds(t0);
        tMine += mineOnce;
        state.SetIterationTime(mineOnce);

        t0 = Clock::now();
        sizeDeflate = rawDeflate(pixels);
        tDeflate += seconds(t0);

        t0 = Clock::now();
        sizeQt = writeQPdfWriter(theirs, chart, table);
        tQt += seconds(t0);
    }
    if (sizeMine < 0 || sizeQt < 0)
        state.SkipWithError("a document could not be written");
    state.counters["vs_deflate"] = tMine / tDeflate;
    state.counters["vs_qpdfwriter"] = tMine / tQt;
    state.counters["ms_deflate"] = 1000 * tDeflate / static_cast<double>(state.iterations());
    state.counters["ms_qpdfwriter"] = 1000 * tQt / static_cast<double>(state.iterations());
    state.counters["kb_mypdf"] = static_cast<double>(sizeMine) / 1024;
    state.counters["kb_deflate"] = static_cast<double>(sizeDeflate) / 1024;
    state.counters["kb_qpdfwriter"] = static_cast<double>(sizeQt) / 1024;
}
BENCHMARK(BM_MypdfA4TwoPictures)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
