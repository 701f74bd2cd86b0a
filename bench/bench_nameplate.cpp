// The nameplate taken from a transformer's last test, on a laptop holding
// 20,000 records (60 substations of four transformers, tests over ten years):
//
//   directory build: what the window's worker thread does at start, a
//                    listing of the records folder (RecordIndex::refresh())
//                    and the directory of transformers built from it; with
//                    the index beside the records (every start but the
//                    first) and without it (the first start).
//   lookup on leaving the field: what the window's thread does when the
//                    technician leaves the transformer number: the newest
//                    test found and the nameplate fields filled, through
//                    the information form on its widgets.
//
// The records hold no curves: the listing reads only the head of a file
// and, with the index present, none at all; bench_history has the same
// listing over full-size files.

#include "app/infoform.h"
#include "benchscratch.h"
#include "app/nameplatelookup.h"
#include "app/settings.h"
#include "history/recordgenerator.h"
#include "history/recordindex.h"
#include "history/transformerdirectory.h"
#include "records/recordfile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtWidgets>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

constexpr int kRecords = 20000;
QString g_folder;

void generate()
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kRecords; ++i) {
        const QString path = g_folder + QStringLiteral("/rec_%1.kv2").arg(i, 5, 10, QLatin1Char('0'));
        QFile f(path);
        const QByteArray bytes = recordToXml(generatedRecord(i, 0));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    std::printf("generated %d records in %.1f s\n", kRecords, double(t.elapsed()) / 1000.0);
}

void removeIndex()
{
    QFile::remove(g_folder + QLatin1Char('/') + QLatin1String(RecordIndex::kFileName));
}

void BM_DirectoryBuild(benchmark::State &state)
{
    const bool indexed = state.range(0) != 0;
    if (indexed)
        RecordIndex(g_folder).refresh();
    double listing = 0;
    double directoryCpu = 0;
    for (auto _ : state) {
        if (!indexed)
            removeIndex();
        QElapsedTimer t;
        t.start();
        const QVector<IndexedRecord> records = RecordIndex(g_folder).refresh();
        listing += double(t.nsecsElapsed()) / 1e9;
        const std::clock_t cpu = std::clock();
        const TransformerDirectory directory = TransformerDirectory::fromRecords(records);
        directoryCpu += double(std::clock() - cpu) / CLOCKS_PER_SEC;
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        if (directory.size() != kRecords)
            state.SkipWithError("records missing");
    }
    state.SetLabel(indexed ? "index present" : "first start, no index");
    state.counters["listing_ms"] = listing / double(state.iterations()) * 1e3;
    // The directory's own part, in processor time (the machine may be shared).
    state.counters["directory_cpu_ms"] = directoryCpu / double(state.iterations()) * 1e3;
    state.counters["records"] = kRecords;
}

// The information form's widgets, as the window's form holds them.
struct Form
{
    QWidget parent;
    QLineEdit *edits[5] = {new QLineEdit(&parent), new QLineEdit(&parent), new QLineEdit(&parent),
        new QLineEdit(&parent), new QLineEdit(&parent)};
    QComboBox *boxes[6] = {new QComboBox(&parent), new QComboBox(&parent), new QComboBox(&parent),
        new QComboBox(&parent), new QComboBox(&parent), new QComboBox(&parent)};
    QLabel *labels[3] = {new QLabel(&parent), new QLabel(&parent), new QLabel(&parent)};
    QDateEdit *date = new QDateEdit(&parent);
    QSpinBox *tap = new QSpinBox(&parent);
    QDoubleSpinBox *step = new QDoubleSpinBox(&parent);
    std::unique_ptr<InfoForm> form;

    Form()
    {
        boxes[5]->setEditable(true);
        tap->setRange(-20, 20);
        form = std::make_unique<InfoForm>(InfoFormWidgets {edits[0], edits[1], edits[2], edits[3], date, boxes[0],
            boxes[1], boxes[2], boxes[3], boxes[4], labels[0], labels[1], labels[2], boxes[5], tap, step, edits[4]});
        AppSettings s;
        s.puissances = QStringList {QStringLiteral("100 kVA"), QStringLiteral("250 kVA"), QStringLiteral("Autre")};
        form->fillLists(s);
    }
};

void BM_LookupOnLeavingTheField(benchmark::State &state)
{
    Form form;
    NameplateLookup lookup(*form.form);
    QEventLoop wait;
    QObject::connect(&lookup, &NameplateLookup::ready, &wait, &QEventLoop::quit);
    QElapsedTimer build;
    build.start();
    lookup.loadFolder(g_folder);
    wait.exec();
    const double buildMs = double(build.elapsed());
    int filled = 0;
    QObject::connect(&lookup, &NameplateLookup::filled, [&filled] { ++filled; });
    lookup.reset();
    // The 60 substations' transformers in turn: the same pair is not looked
    // up twice running.
    QVector<RecordData> pairs;
    for (int k = 0; k < 60; ++k)
        pairs << generatedRecord(k, 0);
    int i = 0;
    for (auto _ : state) {
        const RecordData &pair = pairs[i++ % pairs.size()];
        form.edits[1]->setText(pair.poste);
        form.edits[2]->setText(pair.numTransfo);
        QElapsedTimer t;
        t.start();
        lookup.lookUp();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    if (filled != i)
        state.SkipWithError("not filled");
    state.counters["background_build_ms"] = buildMs;
    state.counters["records"] = lookup.directory().size();
}

} // namespace

BENCHMARK(BM_DirectoryBuild)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectoryBuild)->Arg(0)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupOnLeavingTheField)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
    BenchScratch scratch("kvx2_bench_nameplate");
    g_folder = scratch.path();
    generate();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
