// The record history's listing (RecordIndex::refresh(), what "Historique"
// and "Comparer" run first) over folders of 2,000 and 20,000 record files of
// realistic size: six curves of kPoints points each, about 180 KB a file.
//
//   first listing: no index beside the records; every file's head is read
//                  and the index written in one transaction.
//   after one new file: the index is there; one file more than it knows.
//   dialog: the same listing (index present) and the Historique dialog built
//           on it (verdicts, model, sorted by date), shown and painted once:
//           what the operator waits for between the click and the list.
//   full read: readRecordFile() on a file, for scale: what each record would
//              cost without the summary reader.
//
// The folders are generated once per run, after the arguments are read (so
// --help generates nothing), in a temporary folder that is removed however
// the run ends: normally, on an error (qFatal aborts) or on SIGINT, SIGTERM
// or SIGHUP. In KVX2_BENCH_HISTORY_DIR instead they are kept between runs.
// Files just written sit in the page cache: the figures are for a warm
// cache, as on a second opening of the history; a cold disk adds its read
// time to the first listing.

#include "benchscratch.h"
#include "history/historydialog.h"
#include "history/recordgenerator.h"
#include "history/recordindex.h"
#include "history/recordsummary.h"
#include "records/recordfile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kPoints = 1000;
constexpr int kLarge = 20000;
constexpr int kSmall = 2000;

QString g_base;

QString folder(int count)
{
    return g_base + QStringLiteral("/r%1").arg(count);
}

QString fileName(int i)
{
    return QStringLiteral("rec_%1.kv2").arg(i, 5, 10, QLatin1Char('0'));
}

// The graph section of a record with six full curves, spliced into each
// generated record in place of its empty one: writing 20,000 records through
// the DOM writer would take far longer than the listing measured.
QByteArray recordBytes(int i, const QByteArray &graph)
{
    QByteArray bytes = recordToXml(generatedRecord(i, 0));
    const int from = bytes.indexOf("<graph");
    const int to = bytes.indexOf("</graph>");
    if (from < 0 || to < 0)
        qFatal("no graph section");
    bytes.replace(from, to + 8 - from, graph);
    return bytes;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray graphSection()
{
    const QByteArray full = recordToXml(generatedRecord(0, kPoints));
    const int from = full.indexOf("<graph");
    const int to = full.indexOf("</graph>");
    return full.mid(from, to + 8 - from);
}

void generate()
{
    const QByteArray graph = graphSection();
    QDir().mkpath(folder(kLarge));
    QDir().mkpath(folder(kSmall));
    QElapsedTimer t;
    t.start();
    qint64 bytes = 0;
    for (int i = 0; i < kLarge; ++i) {
        const QString path = folder(kLarge) + QLatin1Char('/') + fileName(i);
        if (!QFile::exists(path)) {
            const QByteArray data = recordBytes(i, graph);
            if (!writeBytes(path, data))
                qFatal("cannot write %s", qPrintable(path));
        }
        bytes += QFileInfo(path).size();
        // The small folder shares the first files (hard links: same bytes,
        // no more disk).
        if (i < kSmall) {
            const QString link = folder(kSmall) + QLatin1Char('/') + fileName(i);
            if (!QFile::exists(link)
                && ::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) != 0)
                qFatal("cannot link %s", qPrintable(link));
        }
    }
    std::printf("generated %d records (%d points per curve, %.0f KB each on average, %.1f GB) in %.1f s\n", kLarge,
        kPoints, double(bytes) / kLarge / 1024.0, double(bytes) / 1e9, double(t.elapsed()) / 1000.0);
}

void removeIndex(const QString &dir)
{
    QFile::remove(dir + QLatin1Char('/') + QLatin1String(RecordIndex::kFileName));
}

void BM_FirstListing(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString dir = folder(count);
    double total = 0;
    for (auto _ : state) {
        removeIndex(dir);
        QElapsedTimer t;
        t.start();
        RecordIndex index(dir);
        const QVector<IndexedRecord> records = index.refresh();
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        total += seconds;
        state.SetIterationTime(seconds);
        if (records.size() != count || index.filesRead() != count || !index.cacheWritten())
            state.SkipWithError("listing incomplete");
        benchmark::DoNotOptimize(records.data());
    }
    state.counters["records"] = count;
    // Growth is linear when this stays flat from 2,000 to 20,000.
    state.counters["us_per_record"] = total / double(state.iterations()) / count * 1e6;
}

void BM_ListingAfterOneNewFile(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString dir = folder(count);
    removeIndex(dir);
    RecordIndex(dir).refresh();
    const QByteArray graph = graphSection();
    QStringList added;
    for (auto _ : state) {
        const QString path = dir + QStringLiteral("/new_%1.kv2").arg(added.size());
        if (!writeBytes(path, recordBytes(kLarge + added.size(), graph)))
            state.SkipWithError("cannot write");
        added << path;
        QElapsedTimer t;
        t.start();
        RecordIndex index(dir);
        const QVector<IndexedRecord> records = index.refresh();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        if (records.size() != count + added.size() || index.filesRead() != 1)
            state.SkipWithError("listing wrong");
        benchmark::DoNotOptimize(records.data());
    }
    for (const QString &f : qAsConst(added))
        QFile::remove(f);
    removeIndex(dir);
    state.counters["records"] = count;
}

void BM_HistoryDialog(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString dir = folder(count);
    removeIndex(dir);
    RecordIndex(dir).refresh();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        RecordIndex index(dir);
        HistoryDialog dialog(index.refresh(), RatioBasis::LineVoltages);
        // Shown and painted once, as the operator first sees it.
        dialog.resize(1000, 600);
        dialog.show();
        QCoreApplication::processEvents();
        dialog.grab();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    removeIndex(dir);
    state.counters["records"] = count;
}

void BM_ReadOneRecord(benchmark::State &state)
{
    const bool summary = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        const QString path = folder(kLarge) + QLatin1Char('/') + fileName(i++ % kSmall);
        RecordData r;
        const bool ok = summary ? readRecordSummary(path, &r, nullptr) : readRecordFile(path, &r, nullptr);
        if (!ok)
            state.SkipWithError("unreadable");
        benchmark::DoNotOptimize(r.poste.data());
    }
    state.SetLabel(summary ? "summary reader" : "full reader (DOM)");
}

} // namespace

BENCHMARK(BM_FirstListing)->Arg(kSmall)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstListing)->Arg(kLarge)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingAfterOneNewFile)->Arg(kSmall)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingAfterOneNewFile)->Arg(kLarge)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryDialog)->Arg(kSmall)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryDialog)->Arg(kLarge)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOneRecord)->Arg(1)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadOneRecord)->Arg(0)->Iterations(100)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Arguments first: --help and a wrong argument end the run here, before
    // gigabytes are written.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::unique_ptr<BenchScratch> temporary;
    g_base = qEnvironmentVariable("KVX2_BENCH_HISTORY_DIR");
    if (g_base.isEmpty()) {
        temporary = std::make_unique<BenchScratch>("kvx2_bench_history");
        g_base = temporary->path();
    }
    generate();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
