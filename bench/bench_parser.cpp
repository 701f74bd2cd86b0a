// Framing and parser throughput on a realistic transfer, fed in the chunks a USB-serial
// adapter delivers. Prints MB/s and the multiple of the 115200-baud line rate.

#include "protocol/cmdparser.h"
#include "protocol/lineframer.h"
#include "transfer.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void discardMessages(QtMsgType, const QMessageLogContext &, const QString &)
{ }

void BM_ParseTransfer(benchmark::State &state)
{
    qInstallMessageHandler(discardMessages);
    const QByteArray transfer = makeTransfer(int(state.range(0)));
    const int chunk = int(state.range(1));
    CmdParser parser;
    // The window's slots are connected in the program; count deliveries so
    // the signals are not optimised into nothing.
    qint64 delivered = 0;
    QObject::connect(
        &parser, &CmdParser::CmdValuesReceived, [&delivered](uint, QVector<QPointF> &d) { delivered += d.size(); });
    QObject::connect(&parser, &CmdParser::CmdRawDataReceived, [&delivered](QString) { ++delivered; });
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        LineFramer framer;
        for (int pos = 0; pos < transfer.size(); pos += chunk) {
            for (const QByteArray &line :
                framer.feed(transfer.constData() + pos, std::min(chunk, int(transfer.size()) - pos)))
                parser.parseLine(line);
        }
        benchmark::DoNotOptimize(delivered);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * transfer.size());
    // How many times faster than the wire delivers it: a plain multiple, so
    // timed here rather than left to a per-second rate counter.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double wireSeconds = double(transfer.size()) / kLineRateBytesPerSecond * double(state.iterations());
    state.counters["x_line_rate"] = benchmark::Counter(wireSeconds / seconds);
    qInstallMessageHandler(nullptr);
}

} // namespace

// Points per curve (simulator default and 100 times that), bytes per chunk.
BENCHMARK(BM_ParseTransfer)->Args({250, 32})->Args({250, 4096})->Args({25000, 32})->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
