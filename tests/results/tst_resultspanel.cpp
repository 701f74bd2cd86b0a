#include "protocol/cmdparser.h"
#include "results/curverefresher.h"
#include "results/recup_info.h"
#include "results/resultspanel.h"
#include "support/eventcounter.h"
#include "support/verdicticon.h"

#include <QtTest>
#include <QtWidgets>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>

#include <cmath>
#include <memory>

static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

// A record with points on every curve (wire numbers 0,1,2,4,5,6), every kind
// of verdict, the three ratios and a range.
const char kFirst[] = "Recup_courbe debut 01 7 \n"
                      "RESULT 01 T01 CORRECT 0 \n"
                      "RESULT 02 T02 DEFAUT 1 \n"
                      "RESULT 03 Test_clear CORRECT 0 \n"
                      "RESULT 19 T19 SUCCESS 0 \n"
                      "V. 0 P 0 Y 1 2 3 4 5 6 7 8 9 10 \n"
                      "V. 1 P 0 Y 1 1 1 1 1 1 1 1 1 1 \n"
                      "V. 2 P 0 Y 2 2 2 2 2 2 2 2 2 2 \n"
                      "V. 4 P 0 Y 4 4 4 4 4 4 4 4 4 4 \n"
                      "V. 5 P 0 Y 5 5 5 5 5 5 5 5 5 5 \n"
                      "V. 6 P 100 Y 6 6 6 6 6 6 6 6 6 6 \n"
                      "RAPPORT 0 x 20.1 y \n"
                      "RAPPORT 1 x 20.2 y \n"
                      "RAPPORT 2 x 20.6 y \n"
                      "Gamme 20kV x \n"
                      "Recup_courbe fin 01 00 7 \n";

// The panel handed widgets of its own, fed by a parser as the link feeds it.
struct Rig
{
    QWidget window;
    ResultsWidgets w;
    CmdParser parser;
    std::unique_ptr<ResultsPanel> panel;

    Rig()
    {
        for (QLabel *&icon : w.icons)
            icon = new QLabel(&window);
        w.plot = new QwtPlot(&window);
        for (QLineEdit *&ratio : w.ratios)
            ratio = new QLineEdit(&window);
        w.range = new QLineEdit(&window);
        w.comment = new QPlainTextEdit(&window);
        w.window = &window;
        panel = std::make_unique<ResultsPanel>(w, &parser);
    }

    // The instrument's lines, each ended by its CR.
    void receive(const QByteArray &lines)
    {
        for (const QByteArray &line : lines.split('\n')) {
            if (!line.isEmpty())
                parser.parseLine(line + '\r');
        }
    }

    QVector<QPointF> drawn(int curve) const
    {
        const QwtPlotCurve &c = panel->curve(curve);
        QVector<QPointF> pts;
        for (size_t i = 0; i < c.dataSize(); ++i)
            pts << c.sample(int(i));
        return pts;
    }

    // What the widgets show, in the shape of a record's results.
    RecordData shown() const
    {
        RecordData r;
        for (size_t i = 0; i < w.icons.size(); ++i) {
            const QString v = verdictShown(w.icons[i]);
            r.tests[i] = v == QLatin1String("ok") ? RecordData::Verdict::Pass
                : v == QLatin1String("nok")       ? RecordData::Verdict::Fail
                                                  : RecordData::Verdict::None;
        }
        for (size_t i = 0; i < w.ratios.size(); ++i)
            r.ratios[i] = w.ratios[i]->text();
        r.gamme = w.range->text();
        for (int c = 0; c < NB_CURVE; ++c)
            r.curves[size_t(c)] = drawn(c);
        r.comment = w.comment->toPlainText();
        r.recup = panel->debugWindow()->recupText();
        return r;
    }
};

// A line of ten points of curve wire from position x0, on a wave whose
// height grows with the position.
QByteArray valuesLine(int wire, int x0)
{
    QByteArray line = "V. " + QByteArray::number(wire) + " P " + QByteArray::number(x0) + " Y";
    for (int k = 0; k < 10; ++k) {
        const int x = x0 + k;
        line += ' ' + QByteArray::number(int(std::lround((40 + x / 4.0) * std::sin(x / 9.0 + wire))));
    }
    return line + " \n";
}

// What the screen shows of the plot's canvas (the window's buffer, not a
// fresh rendering).
QImage canvasOnScreen(const QwtPlot *plot)
{
    const QWidget *canvas = plot->canvas();
    const QRect area(canvas->mapTo(canvas->window(), QPoint(0, 0)), canvas->size());
    return canvas->screen()
        ->grabWindow(canvas->window()->winId(), area.x(), area.y(), area.width(), area.height())
        .toImage();
}

// The pixels of a whose colour b has neither there nor next to it: a line
// drawn in one picture and missing from the other, rather than one of the odd
// pixels where the pieces of a line join or two lines cross.
int unmatchedPixels(const QImage &a, const QImage &b)
{
    int unmatched = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb colour = a.pixel(x, y);
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = b.valid(x + dx, y + dy) && b.pixel(x + dx, y + dy) == colour;
            }
            unmatched += near ? 0 : 1;
        }
    }
    return unmatched;
}

QStringList results(const RecordData &r)
{
    QStringList s;
    for (size_t i = 0; i < r.tests.size(); ++i)
        s << QStringLiteral("T%1=%2").arg(i + 1).arg(int(r.tests[i]));
    for (size_t i = 0; i < r.ratios.size(); ++i)
        s << QStringLiteral("R%1=%2").arg(i).arg(r.ratios[i]);
    s << "range=" + r.gamme;
    for (size_t c = 0; c < r.curves.size(); ++c) {
        QStringList pts;
        for (const QPointF &p : r.curves[c])
            pts << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        s << QStringLiteral("C%1=%2").arg(c).arg(pts.join(' '));
    }
    s << "comment=" + r.comment << "debug=" + r.recup;
    return s;
}

} // namespace

class TestResultsPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordKeepsWhatIsShown();
    void recordShownAndTakenBack();
    void nextTransferClearsEverything();
    void clearStartLeavesWidgetsAlone();
    void pointsJustBeforeTheEndAreSaved();
    void liveDrawingShowsEveryPoint();
    void liveScalesGrowByHalf_data();
    void liveScalesGrowByHalf();
};

void TestResultsPanel::initTestCase()
{
    initResources();
}

// A transfer's results, the operator's comment included, are what the
// widgets show and what a record takes.
void TestResultsPanel::recordKeepsWhatIsShown()
{
    Rig rig;
    rig.w.comment->setPlainText(QStringLiteral("poste humide"));
    rig.receive(kFirst);
    rig.w.comment->moveCursor(QTextCursor::End);
    QTest::keyClicks(rig.w.comment, QStringLiteral(" !"));

    RecordData record;
    record.poste = QStringLiteral("Nord");
    rig.panel->toRecord(record);
    QCOMPARE(results(record), results(rig.shown()));
    QCOMPARE(record.poste, QStringLiteral("Nord"));
    QCOMPARE(record.tests[0], RecordData::Verdict::Pass);
    QCOMPARE(record.tests[1], RecordData::Verdict::Fail);
    QCOMPARE(record.tests[2], RecordData::Verdict::None);
    QCOMPARE(record.tests[18], RecordData::Verdict::Pass);
    QCOMPARE(record.ratios, (std::array<QString, 4> {"20.10", "20.20", "20.60", "20.30"}));
    QCOMPARE(rig.panel->ratios(), record.ratios);
    QCOMPARE(record.gamme, QStringLiteral("20kV"));
    QCOMPARE(record.curves[5].first(), QPointF(100, 6));
    QCOMPARE(record.comment, QStringLiteral("---\nposte humide !"));
    QVERIFY(record.recup.startsWith(QLatin1String("Recup_courbe debut 01 7 \nRESULT 01")));
    QVERIFY(record.recup.endsWith(QLatin1String("Recup_courbe fin 01 00 7 \n7\nfin de fichier")));
}

// A record shown (opened, downloaded) replaces every result, and a record
// taken back gives it again.
void TestResultsPanel::recordShownAndTakenBack()
{
    Rig rig;
    rig.receive(kFirst);
    RecordData other;
    other.tests[4] = RecordData::Verdict::Fail;
    other.ratios = {"51.02", "ERR", "", ""};
    other.gamme = QStringLiteral("400V");
    other.curves[3] = {QPointF(0, -5), QPointF(1, 7)};
    other.comment = QStringLiteral("---\nrelevé du matin");
    other.recup = QStringLiteral("Recup_courbe debut 02 8 \nRAPPORT 0 x 51.02 y ");
    QSignalSpy ratiosChanged(rig.panel.get(), &ResultsPanel::ratiosChanged);

    rig.panel->showRecord(other);
    QCOMPARE(results(rig.shown()), results(other));
    RecordData back;
    rig.panel->toRecord(back);
    QCOMPARE(results(back), results(other));
    QCOMPARE(rig.panel->verdict(4), RecordData::Verdict::Fail);
    QCOMPARE(rig.panel->curveData(3), other.curves[3]);
    QCOMPARE(ratiosChanged.size(), 1);
    // The same ratios again: the analysis has nothing to redo.
    rig.panel->showRecord(other);
    QCOMPARE(ratiosChanged.size(), 1);
}

void TestResultsPanel::nextTransferClearsEverything()
{
    Rig rig;
    rig.receive(kFirst);
    rig.panel->flushCurves();
    QVERIFY(!rig.drawn(5).isEmpty());
    QCOMPARE(rig.w.range->text(), QStringLiteral("20kV"));

    // Another transformer's record: points for HT.A only, the third ratio only,
    // no range line. Nothing of the first may be shown as this one's.
    rig.receive("Recup_courbe debut 02 8 \nRESULT 05 T05 CORRECT 0 \nV. 0 P 0 Y 9 9 9 9 9 9 9 9 9 9 \n"
                "RAPPORT 2 x 19.9 y \n");
    // Gone from the screen at once, before any redraw the event loop would do
    // and before the record ends.
    for (int c = 1; c < NB_CURVE; ++c)
        QVERIFY2(rig.drawn(c).isEmpty(), qPrintable(QString::number(c)));
    QCOMPARE(rig.w.range->text(), QString());
    rig.receive("Recup_courbe fin 02 00 8 \n");
    rig.panel->flushCurves();
    for (int n = 0; n < NB_TEST; ++n)
        QCOMPARE(verdictShown(rig.w.icons[size_t(n)]), QLatin1String(n == 4 ? "ok" : "none"));
    QCOMPARE(rig.drawn(0).size(), 10);
    for (int c = 1; c < NB_CURVE; ++c)
        QVERIFY2(rig.drawn(c).isEmpty(), qPrintable(QString::number(c)));
    QCOMPARE(rig.w.ratios[0]->text(), QString());
    QCOMPARE(rig.w.ratios[1]->text(), QString());
    QCOMPARE(rig.w.ratios[2]->text(), QStringLiteral("19.90"));
    QCOMPARE(rig.w.ratios[3]->text(), QString()); // no mean over ratios this record did not send
    QCOMPARE(rig.w.range->text(), QString());
    QVERIFY(rig.w.comment->toPlainText().startsWith(QLatin1String("---\n---\n")));
    QVERIFY(rig.panel->debugWindow()->recupText().startsWith(QLatin1String("Recup_courbe debut 02 8 ")));
    // And a record taken now holds this one's results only.
    RecordData record;
    rig.panel->toRecord(record);
    QCOMPARE(results(record), results(rig.shown()));
}

// A test starting on a panel already clear changes no widget: setting an
// icon or a text again would lay the window out and repaint it.
void TestResultsPanel::clearStartLeavesWidgetsAlone()
{
    Rig rig;
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    QCoreApplication::sendPostedEvents();
    EventCounter layouts(QEvent::LayoutRequest);
    layouts.watch(&rig.window);
    rig.receive("Recup_courbe debut 01 7 \n");
    rig.panel->flushCurves();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(layouts.count, 0);
}

// Redraws come later than the points: the points of the last lines, right
// before the end line and drawn by no redraw yet, are in the record all the
// same, and the plot shows what is saved. Also once a curve was redrawn at a
// length the trimming has since cut it below.
void TestResultsPanel::pointsJustBeforeTheEndAreSaved()
{
    Rig rig;
    rig.receive("Recup_courbe debut 01 7 \nV. 0 P 0 Y 1 2 3 4 5 6 7 8 9 10 \n");
    rig.panel->flushCurves(); // a redraw while the points stream in
    rig.receive("V. 0 P 10 Y 11 12 13 14 15 16 17 18 19 20 \nV. 1 P 0 Y 1 1 1 1 1 1 1 1 1 1 \n"
                "Recup_courbe fin 01 00 7 \n");
    RecordData record;
    rig.panel->toRecord(record);
    QCOMPARE(record.curves[0].size(), 20);
    QCOMPARE(record.curves[0].last(), QPointF(19, 20));
    QCOMPARE(record.curves[1].size(), 10);
    QCOMPARE(rig.drawn(0), record.curves[0]);
    QCOMPARE(rig.drawn(1), record.curves[1]);

    // A curve past the bound loses its oldest points at once; the plot,
    // last redrawn longer, reads only what is left until the next redraw.
    const int bound = ResultsPanel::kMaxCurvePoints;
    QVector<QPointF> many(bound + bound / 8, QPointF(1, 1));
    rig.panel->cmd_values_received(2, many);
    rig.panel->flushCurves();
    QVector<QPointF> more(10, QPointF(2, 2));
    rig.panel->cmd_values_received(2, more);
    QCOMPARE(rig.panel->curveData(2).size(), bound);
    QCOMPARE(int(rig.panel->curve(2).dataSize()), bound);
    rig.panel->toRecord(record);
    QCOMPARE(record.curves[2].size(), bound);
    QCOMPARE(record.curves[2].last(), QPointF(2, 2));
    QCOMPARE(rig.drawn(2).last(), QPointF(2, 2));
}

// While points stream in, only their new segments are drawn onto what the
// canvas shows, and the scales grow as the curves do: the screen then shows
// what a whole redraw shows, every point within the scales, and the curves
// were drawn whole only a few times.
void TestResultsPanel::liveDrawingShowsEveryPoint()
{
    Rig rig;
    rig.window.resize(640, 360);
    rig.w.plot->setGeometry(rig.window.rect());
    rig.w.plot->raise();
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    rig.receive("Recup_courbe debut 01 7 \n");
    const int wires[NB_CURVE] = {0, 1, 2, 4, 5, 6};
    const int points = 1000;
    for (int wire : wires) {
        for (int x0 = 0; x0 < points; x0 += 10) {
            rig.receive(valuesLine(wire, x0));
            // Redraws between lines, as the event loop makes them: one line, or several.
            if (x0 % 70 == 0 || x0 % 30 == 0)
                rig.panel->flushCurves();
        }
    }
    rig.panel->flushCurves();
    const QImage live = canvasOnScreen(rig.w.plot);

    const QwtScaleDiv x = rig.w.plot->axisScaleDiv(QwtPlot::xBottom);
    const QwtScaleDiv y = rig.w.plot->axisScaleDiv(QwtPlot::yLeft);
    for (int c = 0; c < NB_CURVE; ++c) {
        QCOMPARE(rig.drawn(c).size(), points);
        for (const QPointF &p : rig.drawn(c))
            QVERIFY2(x.contains(p.x()) && y.contains(p.y()),
                qPrintable(QStringLiteral("curve %1 point %2,%3").arg(c).arg(p.x()).arg(p.y())));
    }
    rig.w.plot->replot();
    const QImage whole = canvasOnScreen(rig.w.plot);
    QCOMPARE(unmatchedPixels(whole, live), 0);
    QCOMPARE(unmatchedPixels(live, whole), 0);
    // Drawn whole when cleared, then as the scales grow: each time by half,
    // from the first ten points' to 1000 (x) and the wave's height (y).
    QVERIFY2(rig.panel->wholeRedraws() < 16, qPrintable(QString::number(rig.panel->wholeRedraws())));

    // Complete, the record is drawn as it will be when opened: fitted to its points.
    rig.receive("Recup_courbe fin 01 00 7 \n");
    RecordData record;
    rig.panel->toRecord(record);
    Rig opened;
    opened.panel->showRecord(record);
    for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft})
        QCOMPARE(rig.w.plot->axisScaleDiv(axis), opened.w.plot->axisScaleDiv(axis));
    QVERIFY(rig.w.plot->axisScaleDiv(QwtPlot::yLeft) != y);
}

void TestResultsPanel::liveScalesGrowByHalf_data()
{
    QTest::addColumn<QwtInterval>("shown");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QwtInterval>("grown");

    QTest::newRow("holds") << QwtInterval(0, 100) << 0.0 << 100.0 << QwtInterval(0, 100);
    QTest::newRow("none yet") << QwtInterval() << 10.0 << 30.0 << QwtInterval(10, 40);
    QTest::newRow("a single value") << QwtInterval() << 4.0 << 4.0 << QwtInterval(4, 4);
    QTest::newRow("beyond the top") << QwtInterval(0, 100) << 50.0 << 120.0 << QwtInterval(0, 180);
    QTest::newRow("below the bottom") << QwtInterval(0, 100) << -20.0 << 50.0 << QwtInterval(-80, 100);
    QTest::newRow("both sides") << QwtInterval(0, 100) << -10.0 << 110.0 << QwtInterval(-70, 170);
}

// A span grows past what it must hold by half as much again, so that a
// steadily growing curve changes its scale (and is drawn whole) each time it
// grows by half: a number of times that grows with the log of its length.
void TestResultsPanel::liveScalesGrowByHalf()
{
    QFETCH(QwtInterval, shown);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QwtInterval, grown);
    QCOMPARE(grownSpan(shown, low, high), grown);
}

QTEST_MAIN(TestResultsPanel)
#include "tst_resultspanel.moc"
