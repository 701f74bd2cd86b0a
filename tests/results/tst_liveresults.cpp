/*
 * Drives whole main windows against a simulated instrument, or replays captures through the
 * debug-file action, and checks what the results panel shows. Each window is built after
 * setExtraPorts names the ports it may find, and ScriptedUiServices answers file dialogs from its
 * queue, so replay enqueues a path before triggering the action. The snapshot helper flattens
 * verdict icons, drawn curves, ratio and range fields and the debug text into one string list, so
 * a live run and a replay of the same capture compare as a single value.
 */
#include "app/mainwindow.h"
#include "results/recup_info.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"
#include "support/verdicticon.h"

#include <QtTest>
#include <QtWidgets>

#include <qwt_plot_curve.h>

namespace {

// The capture path comes from a build-time directory macro; initTestCase fails early if the file
// is absent.
const QString kShippedCapture = QStringLiteral(KVX2_CAPTURE_DIR "/kvx2_sequence_exemple.txt");

// A short record with every kind of verdict: pass, fail, "clear", and a test
// number outside 1..19; curves on the instrument's wire numbers 0,1,2,4,5,6.
const char kFixture[] = "Recup_courbe debut 01 7 \n"
                        "IDENT KVX2 V501 SN0001 \n"
                        "RESULT 01 T01 CORRECT 0 \n"
                        "RESULT 02 T02 DEFAUT 1 \n"
                        "RESULT 03 Test_clear CORRECT 0 \n"
                        "RESULT 20 T20 CORRECT 0 \n"
                        "RESULT 19 T19 SUCCESS 0 \n"
                        "V. 0 P 0 Y 1 2 3 4 5 6 7 8 9 10 \n"
                        "V. 0 P 10 Y 11 12 13 14 15 16 17 18 19 20 \n"
                        "V. 1 P 0 Y 1 1 1 1 1 1 1 1 1 1 \n"
                        "V. 2 P 0 Y 2 2 2 2 2 2 2 2 2 2 \n"
                        "V. 4 P 0 Y 4 4 4 4 4 4 4 4 4 4 \n"
                        "V. 5 P 0 Y 5 5 5 5 5 5 5 5 5 5 \n"
                        "V. 6 P 100 Y 6 6 6 6 6 6 6 6 6 6 \n"
                        "NOT_A_KEYWORD x \n"
                        "RAPPORT 0 x 20.1 y \n"
                        "RAPPORT 1 x 20.2 y \n"
                        "RAPPORT 2 x 20.6 y \n"
                        "Gamme 20kV x \n"
                        "Recup_courbe fin 01 00 7 \n";

// Uses qFatal rather than QVERIFY because QVERIFY returns from the enclosing function, which
// cannot be done in a function returning a value; a write failure aborts the whole run.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    if (!writeBytes(path, content))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString text(MainWindow &w, const char *field)
{
    return child<QLineEdit>(w, field)->text();
}

// Reads what the plot curve holds, not the panel's stored data, so it shows only what the last
// redraw applied.
QList<QPointF> drawn(MainWindow &w, int curve)
{
    const QwtPlotCurve &c = w.results().curve(curve);
    QList<QPointF> pts;
    for (size_t i = 0; i < c.dataSize(); ++i)
        pts << c.sample(int(i));
    return pts;
}

// Everything the results panel shows, in one comparable value.
QStringList snapshot(MainWindow &w)
{
    // Flushes first so coalesced redraws are applied and drawn() sees every received point.
    w.results().flushCurves();
    QStringList s;
    // Each entry pairs the icon's verdict with testOk at the zero-based index, e.g. "T2=nok/0" for
    // test 2.
    for (int n = 1; n <= 19; ++n)
        s << QStringLiteral("T%1=%2/%3")
                 .arg(n)
                 .arg(verdictShown(child<QLabel>(w, qPrintable(QStringLiteral("IconT%1").arg(n)))))
                 .arg(w.results().testOk(n - 1));
    for (int c = 0; c < NB_CURVE; ++c) {
        QStringList pts;
        for (const QPointF &p : drawn(w, c))
            pts << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        s << QStringLiteral("C%1=%2").arg(c).arg(pts.join(' '));
    }
    for (const char *f : {"EditRapportL1", "EditRapportL2", "EditRapportL3", "leratio", "le_gamme"})
        s << QStringLiteral("%1=%2").arg(QLatin1String(f), text(w, f));
    s << "debug=" + w.results().debugWindow()->recupText();
    return s;
}

QString commentText(MainWindow &w)
{
    return child<QPlainTextEdit>(w, "CommentText")->toPlainText();
}

// The path must be queued before the trigger, since the action's file dialog is answered from that
// queue.
void replay(MainWindow &w, ScriptedUiServices &ui, const QString &path)
{
    ui.fileAnswers.enqueue(path);
    child<QAction>(w, "actionOuvrir_fichier_debug")->trigger();
}

} // namespace

class TestLiveResults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void liveSequenceFillsWindow();
    void shippedCaptureReplaysLikeLive();
    void longReplayHoldsOffOtherActions();

private:
    QTemporaryDir m_dir;
};

void TestLiveResults::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QFile::exists(kShippedCapture));
}

void TestLiveResults::liveSequenceFillsWindow()
{
    const QString fixture = writeFile(m_dir, "fixture.txt", kFixture);
    Simulator instrument({"--pace", "--record-file", fixture});
    setExtraPorts({instrument.device()});
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    QVERIFY(w.isConnected());
    child<QPlainTextEdit>(w, "CommentText")->setPlainText("poste humide");

    instrument.startLiveTest();
    // The panel appends "fin de fichier" to the debug text after the end line, so this waits for
    // the whole record.
    QTRY_VERIFY(w.results().debugWindow()->recupText().contains(QLatin1String("fin de fichier")));
    // Redraws are coalesced, but once the loop is idle every point is drawn.
    for (int c = 0; c < NB_CURVE; ++c)
        QTRY_COMPARE(w.results().curve(c).dataSize(), size_t(w.results().curveData(c).size()));
    // Curve 0 receives two lines of ten values, at P 0 and P 10, giving 20 points with y = x + 1.
    QCOMPARE(w.results().curve(0).dataSize(), size_t(20));
    const QStringList s = snapshot(w);

    // T3 is the "Test_clear" line and stays none despite CORRECT; T19's SUCCESS counts as ok; the
    // RESULT 20 line lands on no icon.
    QCOMPARE(s.mid(0, 3), QStringList({"T1=ok/1", "T2=nok/0", "T3=none/0"}));
    QCOMPARE(s.at(18), QStringLiteral("T19=ok/1"));
    for (int n = 4; n <= 18; ++n)
        QCOMPARE(s.at(n - 1), QStringLiteral("T%1=none/0").arg(n));

    QList<QPointF> curve0;
    for (int x = 0; x < 20; ++x)
        curve0 << QPointF(x, x + 1);
    QCOMPARE(drawn(w, 0), curve0);
    // Wires 0,1,2,4,5,6 feed curves 0..5 and each line's values equal its wire number, so curve c
    // starts at level[c]; curve 5 (wire 6) starts at P 100, hence x 100.
    const int level[NB_CURVE] = {0, 1, 2, 4, 5, 6};
    for (int c = 1; c < NB_CURVE; ++c) {
        const QList<QPointF> pts = drawn(w, c);
        QCOMPARE(pts.size(), 10);
        QCOMPARE(pts.first().y(), double(level[c]));
    }
    QCOMPARE(drawn(w, 5).first().x(), 100.0);
    QCOMPARE(w.results().curve(3).title().text(), QStringLiteral("bt.a"));

    QCOMPARE(text(w, "EditRapportL1"), QStringLiteral("20.10"));
    QCOMPARE(text(w, "EditRapportL2"), QStringLiteral("20.20"));
    QCOMPARE(text(w, "EditRapportL3"), QStringLiteral("20.60"));
    // The mean of the three ratios: (20.1 + 20.2 + 20.6) / 3 = 20.30.
    QCOMPARE(text(w, "leratio"), QStringLiteral("20.30"));
    QCOMPARE(text(w, "le_gamme"), QStringLiteral("20kV"));

    // Every recognised line once, without its CR, then the extended end line.
    QStringList expected = QString::fromLatin1(kFixture).split('\n', Qt::SkipEmptyParts);
    // The unknown keyword is left out and the end line is replaced by itself followed by "7" and
    // "fin de fichier".
    expected.removeAll(QStringLiteral("NOT_A_KEYWORD x "));
    expected.removeLast();
    expected << QStringLiteral("Recup_courbe fin 01 00 7 \n7\nfin de fichier");
    QCOMPARE(w.results().debugWindow()->recupText(), expected.join('\n'));

    // The panel puts a "---" line before the operator's existing comment.
    QCOMPARE(commentText(w), QStringLiteral("---\nposte humide"));
}

void TestLiveResults::shippedCaptureReplaysLikeLive()
{
    Simulator instrument({"--record-file", kShippedCapture});
    setExtraPorts({instrument.device()});
    ScriptedUiServices ui;
    MainWindow live(nullptr, &ui);
    QVERIFY(live.isConnected());
    instrument.startLiveTest();
    QTRY_VERIFY(live.results().debugWindow()->recupText().contains(QLatin1String("fin de fichier")));
    const QStringList fromInstrument = snapshot(live);
    QCOMPARE(drawn(live, 0).size(), 250);
    QVERIFY(fromInstrument.contains(QStringLiteral("T12=nok/0")));

    // No extra ports, so this window finds no instrument and printing stays disabled until
    // something is replayed.
    setExtraPorts({});
    MainWindow replayed(nullptr, &ui);
    QVERIFY(!child<QAction>(replayed, "actionImprimer")->isEnabled());
    replay(replayed, ui, kShippedCapture);
    QCOMPARE(snapshot(replayed), fromInstrument);
    QVERIFY(child<QAction>(replayed, "actionImprimer")->isEnabled());
    QVERIFY(child<QAction>(replayed, "actionEnregistrer")->isEnabled());

    // Even an empty capture enables printing and saving.
    MainWindow empty(nullptr, &ui);
    replay(empty, ui, writeFile(m_dir, "empty.txt", QByteArray()));
    QVERIFY(child<QAction>(empty, "actionImprimer")->isEnabled());
    QVERIFY(child<QAction>(empty, "actionEnregistrer")->isEnabled());
}

// A long capture lets the window run while it replays: meanwhile nothing
// that would feed the parser or search the ports starts, and its records do
// not pass for a live test.
void TestLiveResults::longReplayHoldsOffOtherActions()
{
    QFile sample(kShippedCapture);
    QVERIFY(sample.open(QIODevice::ReadOnly));
    const QByteArray one = sample.readAll();
    QByteArray day;
    // 4 << 20 is 4 MiB; whole copies of the capture are appended until the data exceeds it.
    while (day.size() <= 4 << 20) // past the size that gets a progress window
        day += one;
    setExtraPorts({});
    ScriptedUiServices ui;
    MainWindow w(nullptr, &ui);
    QStringList seen;
    QTimer watch;
    // A zero-interval timer fires on each pass of the event loop; it only records while a progress
    // dialog exists, that is, while the replay lets the loop run.
    connect(&watch, &QTimer::timeout, &w, [&] {
        if (!w.findChild<QProgressDialog *>())
            return;
        for (const char *name : {"actionOuvrir_fichier_debug", "actionUSB_recherche_automatique"})
            seen << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(child<QAction>(w, name)->isEnabled());
        seen << w.windowTitle();
    });
    watch.start(0);
    replay(w, ui, writeFile(m_dir, "day.txt", day));
    watch.stop();

    QVERIFY(!seen.isEmpty());
    seen.removeDuplicates();
    // After removing duplicates, every sample must show both actions disabled and the title
    // without its " - " suffix, meaning the title took its replay suffix only after the progress
    // window closed.
    QCOMPARE(seen,
        QStringList({"actionOuvrir_fichier_debug=0", "actionUSB_recherche_automatique=0",
            w.windowTitle().section(" - ", 0, 0)}));
    // Once the replay ends, the title names the replayed file and both actions are enabled again.
    QVERIFY(w.windowTitle().endsWith(QLatin1String(" - relecture de day.txt")));
    QVERIFY(child<QAction>(w, "actionOuvrir_fichier_debug")->isEnabled());
    QVERIFY(child<QAction>(w, "actionUSB_recherche_automatique")->isEnabled());
}

QTEST_MAIN(TestLiveResults)
#include "tst_liveresults.moc"
