// Keeps the window up with the instrument? Replays a full transfer through the
// real window (offscreen) and its real serial port: a writer thread plays the
// instrument on a pseudo-terminal at the 115200-baud line rate, the window
// reads, parses and draws on the GUI thread. Prints, for curves 1x, 10x and
// 100x the simulator's length, the GUI thread's CPU time as a fraction of the
// transfer's wire time, and its cost per line.
//
// Also prints how many times the plot was drawn whole (the other redraws draw
// the new segments only).
//
//   bench_liveplot [--speed N] [--slice-ms MS] [--lengths 1,10,100]
//     --speed N      feed N times faster than the wire (redraws get less time)
//     --slice-ms MS  how often the adapter hands bytes over (default 5)
//     --lengths      curve lengths to run, in multiples of 250 points
//     --repeat N     run each length N times and print the median run
//     --breakdown 1  also print handler time by receiver class and event type
//     --slow US      print every event handled in over US microseconds during
//                    the transfer, after the widgets it painted, laid out,
//                    moved or resized (on stderr)

#include "app/mainwindow.h"
#include "results/recup_info.h"
#include "support/scriptedservices.h"
#include "transfer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

void discardMessages(QtMsgType, const QMessageLogContext &, const QString &)
{ }

double threadCpuSeconds();

// Times every event the GUI thread handles (socket notifications and the
// reads, parsing and slots behind them, timers, paints): the program's own
// work, as opposed to the event loop waiting and polling.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        // The bench's own timer, which only looks whether the transfer is
        // over, is not the window's work.
        if (receiver == notTimed)
            return QApplication::notify(receiver, event);
        if (m_depth++ > 0) {
            if (measuring && slowSeconds > 0)
                noteWidgetWork(receiver, event);
            const bool r = QApplication::notify(receiver, event);
            --m_depth;
            return r;
        }
        const double t0 = threadCpuSeconds();
        const int type = event->type();
        const char *cls = receiver->metaObject()->className();
        const bool r = QApplication::notify(receiver, event);
        const double spent = threadCpuSeconds() - t0;
        handlerSeconds += spent;
        if (measuring && slowSeconds > 0 && spent > slowSeconds)
            std::fprintf(stderr, "%s/%d %.0f us\n", cls, type, spent * 1e6);
        if (breakdown) {
            auto &slot = byHandler[QStringLiteral("%1/%2").arg(QLatin1String(cls)).arg(type)];
            slot.first += spent;
            ++slot.second;
        }
        --m_depth;
        return r;
    }
    double handlerSeconds = 0;
    const QObject *notTimed = nullptr;
    bool breakdown = false;
    double slowSeconds = 0;
    bool measuring = false;
    QMap<QString, QPair<double, int>> byHandler; // receiver class/event type: seconds, count

private:
    static void noteWidgetWork(QObject *receiver, QEvent *event)
    {
        const char *what = event->type() == QEvent::Paint ? "paint"
            : event->type() == QEvent::LayoutRequest      ? "layout"
            : event->type() == QEvent::Move               ? "move"
            : event->type() == QEvent::Resize             ? "resize"
                                                          : nullptr;
        if (!what)
            return;
        QString size;
        if (event->type() == QEvent::Resize) {
            const auto *resize = static_cast<const QResizeEvent *>(event);
            size = QStringLiteral(" %1x%2 -> %3x%4")
                       .arg(resize->oldSize().width())
                       .arg(resize->oldSize().height())
                       .arg(resize->size().width())
                       .arg(resize->size().height());
        }
        std::fprintf(stderr, "  %s %s %s%s\n", what, receiver->metaObject()->className(),
            qPrintable(receiver->objectName()), qPrintable(size));
    }

    int m_depth = 0;
};

double threadCpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Writes bytes at the given rate in slices, as a USB adapter delivers them:
// a full-speed FTDI adapter sends a packet when its 62 data bytes are full,
// which at this rate is about every 5 ms.
void pacedWrite(int fd, const QByteArray &bytes, double bytesPerSecond, int sliceMs, std::atomic<bool> &done)
{
    QElapsedTimer clock;
    clock.start();
    qint64 sent = 0;
    while (sent < bytes.size()) {
        const qint64 due = std::min<qint64>(bytes.size(), qint64(double(clock.nsecsElapsed()) / 1e9 * bytesPerSecond));
        while (sent < due) {
            const ssize_t n = ::write(fd, bytes.constData() + sent, size_t(due - sent));
            if (n > 0)
                sent += n;
            else
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(sliceMs));
    }
    done = true;
}

struct Result
{
    int points = 0;
    qint64 bytes = 0;
    int lines = 0;
    int wholeRedraws = 0;
    double wireSeconds = 0;
    double cpuSeconds = 0;
    double handlerSeconds = 0;
};

Result run(TimedApplication &app, int pointsPerCurve, double speed, int sliceMs)
{
    Result r;
    r.points = pointsPerCurve;
    const QByteArray transfer = makeTransfer(pointsPerCurve);
    r.bytes = transfer.size();
    r.lines = transfer.count('\r');
    r.wireSeconds = double(transfer.size()) / kLineRateBytesPerSecond;

    int master = -1;
    int slave = -1;
    char name[128];
    termios tio {};
    cfmakeraw(&tio);
    if (openpty(&master, &slave, name, &tio, nullptr) != 0)
        qFatal("no pseudo-terminal");

    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    // A laptop's screen, not the offscreen platform's default 800 x 600.
    w.showNormal();
    w.resize(1366, 768);
    if (!w.link().openPort(QString::fromLocal8Bit(name), 115200))
        qFatal("cannot open %s", name);
    // Let the window finish its first layout and paint before measuring.
    {
        QEventLoop idle;
        QTimer::singleShot(1000, &idle, &QEventLoop::quit);
        idle.exec();
    }

    std::atomic<bool> written {false};
    const double cpu0 = threadCpuSeconds();
    const double handlers0 = app.handlerSeconds;
    const int whole0 = w.results().wholeRedraws();
    app.byHandler.clear();
    app.measuring = true;
    std::thread writer(pacedWrite, master, transfer, kLineRateBytesPerSecond * speed, sliceMs, std::ref(written));
    // The GUI thread only runs its event loop, as in the program; the end of the
    // transfer is when the end line has been handled and nothing is left to draw.
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (written && w.link().parser().answered(REP_FIN_ENREG)
            && size_t(w.results().curveData(5).size()) == w.results().curve(5).dataSize())
            loop.quit();
    });
    check.start(20);
    app.notTimed = &check;
    loop.exec();
    app.notTimed = nullptr;
    r.cpuSeconds = threadCpuSeconds() - cpu0;
    app.measuring = false;
    r.handlerSeconds = app.handlerSeconds - handlers0;
    r.wholeRedraws = w.results().wholeRedraws() - whole0;
    writer.join();
    if (w.results().curveData(0).size() != pointsPerCurve || w.results().curve(0).dataSize() != size_t(pointsPerCurve))
        qFatal("lost points: %d of %d", int(w.results().curve(0).dataSize()), pointsPerCurve);
    w.link().closePort();
    ::close(slave);
    ::close(master);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KVX2_EXTRA_PORTS", "");
    TimedApplication app(argc, argv);
    double speed = 1.0;
    int sliceMs = 5;
    QList<int> factors {1, 10, 100};
    int repeat = 1;
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray arg(argv[i]);
        const QByteArray value(argv[i + 1]);
        if (arg == "--speed")
            speed = std::max(1.0, value.toDouble());
        else if (arg == "--slice-ms")
            sliceMs = std::max(1, value.toInt());
        else if (arg == "--repeat")
            repeat = std::max(1, value.toInt());
        else if (arg == "--breakdown")
            app.breakdown = value.toInt() != 0;
        else if (arg == "--slow")
            app.slowSeconds = std::max(1, value.toInt()) / 1e6;
        else if (arg == "--lengths") {
            factors.clear();
            for (const QByteArray &f : value.split(','))
                factors << std::max(1, f.toInt());
        }
    }
    qInstallMessageHandler(discardMessages);

    std::printf("Live transfer through the window at %.0fx the 115200-baud line rate, %d ms slices"
                " (GUI thread CPU time)\n",
        speed, sliceMs);
    std::printf("handlers: time in the window's event handlers (reads, parsing, slots, redraws);\n"
                "thread: all CPU time of the GUI thread, the event loop's own polling included\n");
    std::printf("%8s %9s %7s %8s %10s %10s %15s %13s %12s %6s\n", "length", "bytes", "lines", "wire s", "handlers s",
        "thread s", "handlers/wire", "thread/wire", "us/line", "whole");
    double firstPerLine = 0;
    double lastPerLine = 0;
    for (int factor : factors) {
        // A short transfer is a few hundred events: the median of several.
        std::vector<Result> runs;
        for (int k = 0; k < repeat; ++k)
            runs.push_back(run(app, 250 * factor, speed, sliceMs));
        std::sort(runs.begin(), runs.end(),
            [](const Result &a, const Result &b) { return a.handlerSeconds < b.handlerSeconds; });
        const Result r = runs.at(runs.size() / 2);
        const double perLine = r.handlerSeconds / r.lines * 1e6;
        if (factor == 1)
            firstPerLine = perLine;
        lastPerLine = perLine;
        std::printf("%7dx %9lld %7d %8.2f %10.3f %10.3f %14.2f%% %12.2f%% %12.1f %6d\n", factor,
            static_cast<long long>(r.bytes), r.lines, r.wireSeconds, r.handlerSeconds, r.cpuSeconds,
            100.0 * r.handlerSeconds / r.wireSeconds, 100.0 * r.cpuSeconds / r.wireSeconds, perLine, r.wholeRedraws);
        std::fflush(stdout);
    }
    std::printf("handler cost per line, longest over shortest: %.2f\n", lastPerLine / firstPerLine);
    QList<QPair<double, QString>> top;
    for (auto it = app.byHandler.cbegin(); it != app.byHandler.cend(); ++it)
        top << qMakePair(it.value().first, it.key());
    std::sort(top.begin(), top.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &entry : top.mid(0, 12))
        std::printf("  %-40s %8.3f s %8d events\n", qPrintable(entry.second), entry.first,
            app.byHandler.value(entry.second).second);
    return 0;
}
