// What does the port search cost per port? InstrumentLink's search over one
// port at a time: a path that does not open, a silent device (the instrument's
// probe and then the boot loader's page selection both unanswered), the
// simulator's boot loader, and the simulator's instrument. The silent port is
// the one the boot loader's question makes longer, by at most
// InstrumentLink::kBootProbePolls polls.
//
//   bench_search [--benchmark_repetitions=N]

#include "serial/instrumentlink.h"
#include "support/simulator.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void discardMessages(QtMsgType, const QMessageLogContext &, const QString &)
{ }

enum class Port { Absent, Silent, BootLoader, Instrument };

void BM_Search(benchmark::State &state, Port kind)
{
    qInstallMessageHandler(discardMessages);
    std::unique_ptr<Simulator> sim;
    if (kind == Port::Absent) {
        setExtraPorts({QStringLiteral("/dev/kvx2-absent")});
    } else {
        sim = std::make_unique<Simulator>(kind == Port::Silent ? QStringList {"--silent"}
                : kind == Port::BootLoader                     ? QStringList {"--boot-loader"}
                                                               : QStringList());
        if (!sim->started()) {
            state.SkipWithError("simulator not started");
            qInstallMessageHandler(nullptr);
            return;
        }
        setExtraPorts({sim->device()});
    }
    InstrumentLink link;
    const bool expected = kind == Port::Instrument || kind == Port::BootLoader;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        link.findInstrument();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        if ((link.isConnected() || link.isInBootLoader()) != expected) {
            state.SkipWithError("the search did not end as it should");
            break;
        }
    }
    qInstallMessageHandler(nullptr);
}

} // namespace

BENCHMARK_CAPTURE(BM_Search, absent_port, Port::Absent)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, silent_port, Port::Silent)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, boot_loader, Port::BootLoader)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, instrument, Port::Instrument)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
