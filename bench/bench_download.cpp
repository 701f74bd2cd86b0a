// How close does downloading a stored record come to the line? The real
// window (offscreen) downloads record 1 from the simulator paced at the
// 115200-baud line rate, with its curves of the usual 250 points, the
// operator's choice scripted.
//
// Timed: from the choice in the selection dialog (the request leaves) to the
// end of the operation, the record shown. The floor is the record's bytes on
// the wire; the simulator's own reply delay is measured apart, as the round
// trip of a short command less its answer's wire time. Printed: the download
// time (the benchmark's time), wire_ms, reply_ms, the budget 1.2 x wire +
// reply (budget_ms) and the download's share of it (x_budget, at most 1).
//
//   bench_download [--benchmark_repetitions=N]

#include "app/mainwindow.h"
#include "pacedsimulator.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr double kLineBytesPerSecond = 115200.0 / 10.0;

void discardMessages(QtMsgType, const QMessageLogContext &, const QString &)
{ }

/// Bytes on the wire of what "TEST1 06 1" brings, each line with its CR.
qint64 recordWireBytes()
{
    qint64 bytes = 0;
    for (const QString &line : Simulator::storedRecord(1))
        bytes += line.size() + 1;
    return bytes;
}

void BM_DownloadStoredRecord(benchmark::State &state)
{
    qInstallMessageHandler(discardMessages);
    const qint64 bytes = recordWireBytes();
    PacedSimulator sim;
    qputenv("KVX2_EXTRA_PORTS", sim.device.toLocal8Bit());
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    if (bytes <= 0 || !w.isConnected()) {
        state.SkipWithError("simulator not reached");
        qInstallMessageHandler(nullptr);
        return;
    }

    // The simulator's reply delay: a short command's round trip, less the
    // wire time of its answer ("Enreg_en_cours 42 " and its CR).
    std::vector<double> trips;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer t;
        t.start();
        w.link().exchange(kvx2cmd::kRecordNumber, kvx2cmd::kRecordNumber.format(), QStringLiteral("bench"));
        trips.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::nth_element(trips.begin(), trips.begin() + 10, trips.end());
    const double replyMs = std::max(0.0, trips[10] - 19.0 / kLineBytesPerSecond * 1000.0);
    const double wireMs = double(bytes) / kLineBytesPerSecond * 1000.0;

    QAction *download = w.findChild<QAction *>(QStringLiteral("actionTelecharger"));
    QAction *print = w.findChild<QAction *>(QStringLiteral("actionImprimer"));
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        ui.dialogAnswers << [&t](QDialog *d) {
            d->findChild<QAbstractButton *>(QStringLiteral("pushButton_1"))->click();
            t.start();
        };
        download->trigger();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (!print->isEnabled()) {
            state.SkipWithError("the record did not arrive");
            break;
        }
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    const double budgetMs = 1.2 * wireMs + replyMs;
    state.counters["record_bytes"] = benchmark::Counter(double(bytes));
    state.counters["wire_ms"] = benchmark::Counter(wireMs);
    state.counters["reply_ms"] = benchmark::Counter(replyMs);
    state.counters["budget_ms"] = benchmark::Counter(budgetMs);
    state.counters["worst_ms"] = benchmark::Counter(worst);
    state.counters["x_budget"] = benchmark::Counter(worst / budgetMs);
    qInstallMessageHandler(nullptr);
}

} // namespace

BENCHMARK(BM_DownloadStoredRecord)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
