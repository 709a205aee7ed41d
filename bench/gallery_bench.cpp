// Nimbora's "copy all years" over a gallery of 20 year folders with 24 month
// files each (12 pictures, 12 documents), beside `cp -r` of the same folder
// tree in the same run. Each copy goes into an empty cloud folder.
//   build/bench/bench_gallery --benchmark_min_time=2
// BM_Paired runs both in every iteration and reports their ratio;
// BM_UnsafeCopy writes the files straight under their names, for reference.
#include "gallery/CloudGallery.h"
#include "gallery/FolderTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr int kYears = 20;
constexpr int kPictureBytes = 80 * 1024;   // a month picture of the main program
constexpr int kDocumentBytes = 150 * 1024; // a month document

struct Gallery {
    QTemporaryDir dir;
    QString gallery;
    QStringList years;
    qint64 bytes = 0;
    int files = 0;

    Gallery()
    {
        gallery = dir.path() + QStringLiteral("/Kordavo-Daten-Galerie/");
        const std::array<const char *, 12> months = {"Januar",    "Februar", "M_rz",     "April",
                                                     "Mai",       "Juni",    "Juli",     "August",
                                                     "September", "Oktober", "November", "Dezember"};
        QRandomGenerator random(7);
        for (int y = 0; y < kYears; ++y) {
            const QString year = QString::number(2001 + y);
            QDir().mkpath(gallery + year);
            for (size_t m = 0; m < months.size(); ++m) {
                const QString month = QString::fromLatin1(months[m]);
                write(gallery + year + u'/' + month + u'_' + year + QStringLiteral("_Eva_Muster.jpg"), kPictureBytes,
                      random);
                const QString docMonth = m == 2 ? QStringLiteral("März") : month;
                write(gallery + year + u'/' + docMonth + u' ' + year + QStringLiteral(" Eva Muster.pdf"),
                      kDocumentBytes, random);
            }
        }
        years = kordavo::gallery::FourCharacterNodes(kordavo::gallery::BuildFolderTree(gallery));
    }

    void write(const QString &path, int size, QRandomGenerator &random)
    {
        QByteArray b(size, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32 *>(b.data()), size / 4);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(b);
        bytes += size;
        ++files;
    }

    QString target(const char *name) const { return dir.path() + u'/' + QString::fromLatin1(name) + u'/'; }
};

Gallery &gallery()
{
    static Gallery g;
    return g;
}

void clear(const QString &folder)
{
    QDir(folder).removeRecursively();
}

void nimboraCopy(const QString &cloud)
{
    QDir().mkpath(cloud);
    const auto all = kordavo::gallery::CopyAllYearsToCloud(gallery().gallery, cloud, gallery().years);
    if (all.copied != gallery().files)
        qFatal("copied %d of %d", all.copied, gallery().files);
}

void cpR(const QString &target)
{
    if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), gallery().gallery, target}) != 0)
        qFatal("cp -r failed");
}

void counters(benchmark::State &st)
{
    st.SetBytesProcessed(st.iterations() * gallery().bytes);
    st.counters["files"] = gallery().files;
}

void BM_NimboraAllYears(benchmark::State &st)
{
    const QString cloud = gallery().target("Cloud");
    for (auto _ : st) {
        st.PauseTiming();
        clear(cloud);
        st.ResumeTiming();
        nimboraCopy(cloud);
    }
    counters(st);
}
BENCHMARK(BM_NimboraAllYears)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CpR(benchmark::State &st)
{
    const QString target = gallery().target("cp");
    for (auto _ : st) {
        st.PauseTiming();
        clear(target);
        st.ResumeTiming();
        cpR(target);
    }
    counters(st);
}
BENCHMARK(BM_CpR)->Unit(benchmark::kMillisecond)->UseRealTime();

// For reference: the same files written straight under their names, with
// no temporary name - what the whole-file safety costs.
void BM_UnsafeCopy(benchmark::State &st)
{
    const QString target = gallery().target("plain");
    for (auto _ : st) {
        st.PauseTiming();
        clear(target);
        st.ResumeTiming();
        for (const QString &year : gallery().years) {
            QDir().mkpath(target + year);
            const QString from = gallery().gallery + year + u'/';
            for (const QString &name : QDir(from).entryList(QDir::Files)) {
                QFile in(from + name);
                QFile out(target + year + u'/' + name);
                if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)
                    || out.write(in.readAll()) != in.size())
                    qFatal("copy failed");
            }
        }
    }
    counters(st);
}
BENCHMARK(BM_UnsafeCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both in each iteration, in turn, so that the load of the machine falls on
// both alike. The time shown is Nimbora's; "ratio" is Nimbora's time over
// cp's, summed over the iterations.
void BM_Paired(benchmark::State &st)
{
    const QString cloud = gallery().target("Cloud");
    const QString target = gallery().target("cp");
    double nimbora = 0, cp = 0;
    QElapsedTimer t;
    for (auto _ : st) {
        clear(cloud);
        clear(target);
        t.start();
        nimboraCopy(cloud);
        const double a = t.nsecsElapsed() / 1e9;
        t.start();
        cpR(target);
        const double b = t.nsecsElapsed() / 1e9;
        nimbora += a;
        cp += b;
        st.SetIterationTime(a);
    }
    st.counters["cp_ms"] = benchmark::Counter(cp * 1e3 / static_cast<double>(st.iterations()));
    st.counters["ratio"] = cp > 0 ? nimbora / cp : 0;
    counters(st);
}
BENCHMARK(BM_Paired)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    gallery();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
