// How close does a firmware update come to the line? Flashes a 32 KiB image
// into the simulator's boot loader (paced, 5 ms page write) over a
// pseudo-terminal that a relay thread holds to the real 115200-baud line rate
// in both directions, byte by byte.
//
// The floor is what no program can beat: every byte of the dialogue on the
// wire, one after the other since each command waits for its answer, plus the
// boot loader's page writes. Printed: the update's total time, the floor, and
// their ratio (x_floor). The relay also tells whose turn the line stood idle
// in: the program's own share (program_idle_s, and x_floor_program: the floor
// plus that share, over the floor), and the simulator's slack beyond its page
// writes (sim_extra_s) and its fixed restart and start delays (boot_fixed_s),
// which are not the program's, and how late the relay itself delivered
// (relay_late_s; it asks for real-time scheduling, which needs the right).
//
//   bench_firmware [--benchmark_repetitions=N]

#include "common/uiservices.h"
#include "firmware/bootloaderengine.h"
#include "firmware/firmwaredialog.h"
#include "firmware/firmwareimage.h"
#include "pacedsimulator.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <sched.h>
#include <termios.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {

constexpr double kLineBytesPerSecond = 115200.0 / 10.0;
constexpr int kImageBytes = 32 * 1024;
constexpr int kPageWriteMs = 5;
constexpr size_t kBytesPerWake = 12;
// The simulated boot loader's restart (to its BOOT line) and start delays.
constexpr double kBootFixedSeconds = 0.120 + 0.050;

void discardMessages(QtMsgType, const QMessageLogContext &, const QString &)
{ }

double nowSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void makeRaw(int fd)
{
    termios tio;
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
}

/// One direction of the wire: bytes leave in order, each one a character time
/// after the one before and never before it was handed over, as a UART sends
/// them. Late wake-ups do not slow it: bytes whose time has come go at once.
class WireDirection
{
public:
    WireDirection(int from, int to)
        : m_from(from)
        , m_to(to)
    { }

    void take(double now)
    {
        char buf[4096];
        const ssize_t n = ::read(m_from, buf, sizeof buf);
        if (n <= 0)
            return;
        if (m_queue.empty())
            m_lineFreeAt = std::max(m_lineFreeAt, now); // the line was idle
        m_queue.append(buf, size_t(n));
    }

    /// Delivers what is due; returns the seconds until the next byte is (or a long time).
    double deliver(double now)
    {
        const size_t due = m_queue.empty() ? 0 : size_t(std::max(0.0, (now - m_lineFreeAt) * kLineBytesPerSecond));
        const size_t n = std::min(due, m_queue.size());
        if (n > 0) {
            const ssize_t w = ::write(m_to, m_queue.data(), n);
            if (w > 0) {
                m_queue.erase(0, size_t(w));
                m_lineFreeAt += double(w) / kLineBytesPerSecond;
                bytes += w;
                lastDelivery = now;
                if (m_queue.empty())
                    late += now - m_lineFreeAt; // the message's end reached the far side this late
                if (firstDelivery == 0)
                    firstDelivery = now;
            }
        }
        // Wake for the end of what is queued, or a millisecond's worth of it:
        // the far side acts on a line's last byte, which arrives on time.
        const double chunk = double(std::min(m_queue.size(), kBytesPerWake));
        return m_queue.empty() ? 1e-3 : std::max(0.0, m_lineFreeAt + chunk / kLineBytesPerSecond - now);
    }

    bool idle() const { return m_queue.empty(); }

    std::atomic<long long> bytes {0};
    double firstDelivery = 0;
    double lastDelivery = 0;
    /// Delivery behind the line's own timing (the relay woke late).
    double late = 0;

private:
    int m_from;
    int m_to;
    std::string m_queue;
    double m_lineFreeAt = 0;
};

/// Stands for the wire between the program and the instrument, at the line
/// rate in both directions (the simulator's own pacing lets short bursts
/// through faster than the line). Counts the bytes each way.
class LineRelay
{
public:
    explicit LineRelay(const QByteArray &simDevice)
    {
        char name[128];
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
            qFatal("openpty failed");
        makeRaw(m_slave);
        device = QString::fromLocal8Bit(name);
        m_sim = ::open(simDevice.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_sim < 0)
            qFatal("cannot open %s", simDevice.constData());
        makeRaw(m_sim);
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        toInstrument = std::make_unique<WireDirection>(m_master, m_sim);
        fromInstrument = std::make_unique<WireDirection>(m_sim, m_master);
        m_thread = std::thread([this] { run(); });
    }
    ~LineRelay()
    {
        stop();
        ::close(m_sim);
        ::close(m_slave);
        ::close(m_master);
    }

    QString device;
    std::unique_ptr<WireDirection> toInstrument;
    std::unique_ptr<WireDirection> fromInstrument;
    /// Time the line stood idle in both directions, by whose turn it was:
    /// the program's after an answer reached it, the instrument's after a
    /// command reached it.
    double programIdle = 0;
    double instrumentIdle = 0;
    std::atomic<bool> realTime {false};

    void stop()
    {
        if (m_thread.joinable()) {
            m_stop = true;
            m_thread.join();
        }
    }

private:
    void run()
    {
        // The wire keeps its own time whatever else the machine runs.
        sched_param param {};
        param.sched_priority = sched_get_priority_min(SCHED_FIFO);
        realTime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
        while (!m_stop) {
            const double now = nowSeconds();
            const double wait = std::min(toInstrument->deliver(now), fromInstrument->deliver(now));
            pollfd fds[2] = {{m_master, POLLIN, 0}, {m_sim, POLLIN, 0}};
            const timespec timeout {0, long(wait * 1e9)};
            if (ppoll(fds, 2, &timeout, nullptr) <= 0)
                continue;
            const double arrival = nowSeconds();
            if (toInstrument->idle() && fromInstrument->idle() && (fds[0].revents | fds[1].revents) & POLLIN) {
                const bool answerWasLast = fromInstrument->lastDelivery > toInstrument->lastDelivery;
                const double since = std::max(fromInstrument->lastDelivery, toInstrument->lastDelivery);
                if (since > 0)
                    (answerWasLast ? programIdle : instrumentIdle) += arrival - since;
            }
            if (fds[0].revents & POLLIN)
                toInstrument->take(arrival);
            if (fds[1].revents & POLLIN)
                fromInstrument->take(arrival);
        }
    }

    int m_master = -1;
    int m_slave = -1;
    int m_sim = -1;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};

class SilentServices : public UiServices
{
public:
    void critical(QWidget *, const QString &, const QString &text) override { qFatal("%s", qPrintable(text)); }
    void information(QWidget *, const QString &, const QString &) override { }
    void warning(QWidget *, const QString &, const QString &text) override { qFatal("%s", qPrintable(text)); }
    QMessageBox::StandardButton question(
        QWidget *, const QString &, const QString &, QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        return QMessageBox::No;
    }
    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString getSaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool execPrintDialog(QPrinter *, QWidget *) override { return false; }
    bool openUrl(const QUrl &) override { return false; }
};

QByteArray sampleImage()
{
    QByteArray bytes(kImageBytes, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 31 + i / 512) & 0xFF);
    return bytes;
}

/// One update through the dialog (progress window, journal) or the engine alone.
void BM_FirmwareUpdate(benchmark::State &state)
{
    qInstallMessageHandler(discardMessages);
    const bool throughDialog = state.range(0) != 0;
    QTemporaryDir dir;
    const QString imagePath = dir.filePath(QStringLiteral("kvx2.bin"));
    {
        QFile f(imagePath);
        if (!f.open(QIODevice::WriteOnly) || f.write(sampleImage()) != kImageBytes)
            qFatal("cannot write the image");
    }
    const FirmwareImage image = FirmwareImage::load(imagePath);
    double total = 0;
    double floor = 0;
    double programIdle = 0;
    double instrumentExtra = 0;
    double relayLate = 0;
    bool relayRealTime = false;
    for (auto _ : state) {
        PacedSimulator sim({QStringLiteral("--page-write-ms"), QString::number(kPageWriteMs)});
        LineRelay wire(sim.device.toLocal8Bit());
        QSerialPort port;
        port.setPortName(wire.device);
        port.setBaudRate(115200);
        if (!port.open(QIODevice::ReadWrite))
            qFatal("cannot open %s", qPrintable(wire.device));

        const double t0 = nowSeconds();
        BootloaderEngine::Outcome outcome;
        if (throughDialog) {
            SilentServices services;
            FirmwareDialog dialog(&port, &services);
            outcome = dialog.run(imagePath).outcome;
        } else {
            BootloaderEngine engine(&port);
            outcome = engine.runUpdate(image).outcome;
        }
        const double elapsed = nowSeconds() - t0;
        wire.stop();
        if (outcome != BootloaderEngine::Outcome::Done)
            qFatal("the update did not complete: %d", int(outcome));
        state.SetIterationTime(elapsed);
        total += elapsed;
        const double pageWrites = image.pageCount() * kPageWriteMs / 1000.0;
        floor += double(wire.toInstrument->bytes + wire.fromInstrument->bytes) / kLineBytesPerSecond + pageWrites;
        // Before the first byte left and after the last answer came: the program's too.
        programIdle += wire.programIdle + (wire.toInstrument->firstDelivery - t0)
            + (t0 + elapsed - wire.fromInstrument->lastDelivery);
        relayLate += wire.toInstrument->late + wire.fromInstrument->late;
        relayRealTime = wire.realTime;
        instrumentExtra += wire.instrumentIdle - pageWrites - kBootFixedSeconds;
    }
    const double n = double(state.iterations());
    state.counters["total_s"] = total / n;
    state.counters["floor_s"] = floor / n;
    state.counters["x_floor"] = total / floor;
    // Where the rest went: the program's turns, the simulator's own slack
    // beyond its page writes and its fixed restart and start delays.
    state.counters["program_idle_s"] = programIdle / n;
    state.counters["x_floor_program"] = (floor + programIdle) / floor;
    state.counters["sim_extra_s"] = instrumentExtra / n;
    state.counters["boot_fixed_s"] = kBootFixedSeconds;
    state.counters["relay_late_s"] = relayLate / n;
    state.counters["relay_rt"] = relayRealTime ? 1 : 0;
    qInstallMessageHandler(nullptr);
}

} // namespace

BENCHMARK(BM_FirmwareUpdate)
    ->ArgName("dialog")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
