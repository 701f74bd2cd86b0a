// Replaying a long capture through the real window (offscreen): how long it
// takes, how much memory it needs at its peak compared with the file, and how
// often the window got to run its event loop (and so repaint) meanwhile.
//
//   bench_replay [--mb N] [--single-record 1]
// The capture is a long day's traffic: the shipped sample sequence repeated
// until the file reaches N MB (50 by default). With --single-record 1 it is one
// record that never ends (a device that keeps sending points).

#include "app/mainwindow.h"
#include "results/resultspanel.h"
#include "support/scriptedservices.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

long peakRssKb()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

long currentRssKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * 4 : 0;
}

QByteArray makeCapture(qint64 bytes, bool singleRecord)
{
    QByteArray out;
    out.reserve(int(bytes) + 65536);
    if (singleRecord) {
        out += "Recup_courbe debut 01 7 \n";
        for (int i = 0; out.size() < bytes; ++i)
            out += QByteArray("V. ") + QByteArray::number(i % 7 == 3 ? 4 : i % 7) + " P "
                + QByteArray::number(i * 10) + " Y 512 498 470 455 431 420 401 388 376 360 \n";
        return out;
    }
    QFile sample(QStringLiteral(KVX2_CAPTURE_DIR "/kvx2_sequence_exemple.txt"));
    if (!sample.open(QIODevice::ReadOnly))
        qFatal("no sample capture");
    const QByteArray one = sample.readAll();
    while (out.size() < bytes)
        out += one;
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KVX2_EXTRA_PORTS", "");
    QApplication app(argc, argv);
    int mb = 50;
    bool single = false;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--mb")
            mb = std::max(1, QByteArray(argv[i + 1]).toInt());
        else if (QByteArray(argv[i]) == "--single-record")
            single = QByteArray(argv[i + 1]).toInt() != 0;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("day.txt"));
    qint64 fileBytes = 0;
    {
        const QByteArray capture = makeCapture(qint64(mb) << 20, single);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(capture) != capture.size())
            qFatal("cannot write the capture");
        fileBytes = capture.size();
    }

    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    w.showNormal();
    w.resize(1366, 768);
    QCoreApplication::processEvents();
    const long baseline = currentRssKb();
    const long peakBefore = peakRssKb();

    // A timer that only runs when the event loop does: its ticks show the
    // window could repaint, the longest gap how long it could not.
    int ticks = 0;
    qint64 longestGapMs = 0;
    QElapsedTimer sinceTick;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ++ticks;
        longestGapMs = std::max(longestGapMs, sinceTick.restart());
    });
    tick.start(10);
    sinceTick.start();

    ui.fileAnswers.enqueue(path);
    QElapsedTimer t;
    t.start();
    w.findChild<QAction *>(QStringLiteral("actionOuvrir_fichier_debug"))->trigger();
    const qint64 ms = t.elapsed();
    longestGapMs = std::max(longestGapMs, sinceTick.elapsed());
    tick.stop();

    const long peak = std::max(peakRssKb(), peakBefore);
    std::printf("capture            %s, %.1f MB\n", single ? "one endless record" : "a day's records",
        double(fileBytes) / (1 << 20));
    std::printf("replay time        %.2f s (%.1f MB/s)\n", double(ms) / 1000, double(fileBytes) / (1 << 20) / (double(ms) / 1000));
    std::printf("window ran         %d times, longest gap %lld ms\n", ticks, static_cast<long long>(longestGapMs));
    std::printf("peak memory        %.1f MB above the idle window (%.2f x the file)\n",
        double(peak - baseline) / 1024, double(peak - baseline) * 1024 / double(fileBytes));
    std::printf("serial buffer      %d bytes left\n", w.link().pendingReceiveBytes());
    std::printf("curve 0 points     %d\n", w.results().curveData(0).size());
    return 0;
}
