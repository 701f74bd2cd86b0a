// The comparison with an earlier record, given its plot and labels: the
// earlier curves dashed over the shown ones, the change of each phase ratio
// marked beyond the threshold, the earlier record's date as the window
// writes dates, and everything taken away again.

#include "results/comparisonoverlay.h"
#include "support/eventcounter.h"
#include "support/recordbuilder.h"

#include <QtTest>
#include <QtWidgets>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <memory>

namespace {

const QChar kMark(0x26a0);

// The plot with its six shown curves, the three ratio labels and the
// caption, as the window lays them out.
struct Widgets
{
    QwtPlot plot;
    std::array<QwtPlotCurve *, RecordData::kCurves> shown {};
    std::array<QLabel, 3> evolution;
    QLabel caption;

    Widgets()
    {
        for (int i = 0; i < RecordData::kCurves; ++i) {
            shown[size_t(i)] = new QwtPlotCurve(QStringLiteral("Courbe %1").arg(i));
            shown[size_t(i)]->setPen(QColor::fromHsv(60 * i, 255, 200), 2);
            shown[size_t(i)]->attach(&plot);
        }
    }
    ComparisonWidgets handed()
    {
        ComparisonWidgets w;
        w.plot = &plot;
        std::copy(shown.begin(), shown.end(), w.shownCurves.begin());
        for (int i = 0; i < 3; ++i)
            w.evolution[size_t(i)] = &evolution[size_t(i)];
        w.caption = &caption;
        return w;
    }
    // The curves the overlay added, with the index of the shown one each
    // takes its colour from.
    QList<QPair<int, const QwtPlotCurve *>> overlaid() const
    {
        QList<QPair<int, const QwtPlotCurve *>> out;
        for (const QwtPlotItem *item : plot.itemList(QwtPlotItem::Rtti_PlotCurve)) {
            const auto *c = static_cast<const QwtPlotCurve *>(item);
            if (std::find(shown.begin(), shown.end(), c) != shown.end())
                continue;
            const auto same = std::find_if(shown.begin(), shown.end(),
                [c](const QwtPlotCurve *s) { return s->pen().color() == c->pen().color(); });
            out << qMakePair(int(same - shown.begin()), c);
        }
        return out;
    }
};

QVector<QPointF> samples(const QwtPlotCurve *c)
{
    QVector<QPointF> points;
    for (size_t i = 0; i < c->dataSize(); ++i)
        points << c->sample(i);
    return points;
}

} // namespace

class TestComparisonOverlay : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void ratioChanges_data();
    void ratioChanges();
    void overlayDrawnAndCleared();
};

void TestComparisonOverlay::ratioChanges_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("label"); // at a threshold of 0.5 %
    QTest::addColumn<bool>("marked");
    QTest::newRow("small rise") << "48.72"
                                << "48.70"
                                << "+0.04 %" << false;
    QTest::newRow("fall beyond") << "48.20"
                                 << "48.70" << QString(kMark) + " -1.03 %" << true;
    QTest::newRow("rise beyond") << "49"
                                 << "48.70" << QString(kMark) + " +0.62 %" << true;
    QTest::newRow("at the threshold") << "50.25"
                                      << "50"
                                      << "+0.50 %" << false;
    QTest::newRow("rounds to zero") << "48.701"
                                    << "48.70"
                                    << "0.00 %" << false;
    QTest::newRow("decimal comma") << "48,72"
                                   << "48.70"
                                   << "+0.04 %" << false;
    QTest::newRow("not measured now") << "---"
                                      << "48.70" << QString(QChar(0x2014)) << false;
    QTest::newRow("not measured then") << "48.70"
                                       << "" << QString(QChar(0x2014)) << false;
    QTest::newRow("zero before") << "48.70"
                                 << "0" << QString(QChar(0x2014)) << false;
}

void TestComparisonOverlay::ratioChanges()
{
    QFETCH(QString, current);
    QFETCH(QString, previous);
    QFETCH(QString, label);
    QFETCH(bool, marked);
    Widgets w;
    ComparisonOverlay overlay(w.handed());
    RecordData before = RecordBuilder().date("10/01/2020");
    RecordData now = RecordBuilder();
    before.ratios[1] = previous;
    now.ratios[1] = current;
    overlay.show(before, now, 0.5, QStringLiteral("avant.kv2"));
    QLabel &l = w.evolution[1];
    QCOMPARE(l.text(), label);
    QCOMPARE(l.styleSheet().contains(QLatin1String("color")), marked);
    QVERIFY(!l.toolTip().isEmpty());
}

void TestComparisonOverlay::overlayDrawnAndCleared()
{
    Widgets w;
    ComparisonOverlay overlay(w.handed());
    const RecordData previous = RecordBuilder()
                                    .date(" 10/01/2020")
                                    .ratios("48.70", "48.70", "48.70", "48.70")
                                    .curve(0, {{0, 100}, {1, 200}, {2, 150}})
                                    .curve(4, {{0, -5}, {10, 7}});
    const RecordData current = RecordBuilder().ratios("48.72", "48.20", "---", "");
    overlay.show(previous, current, 0.5, QStringLiteral("précédent.kv2"));

    // Only the earlier record's curves that hold points, dashed, in the
    // colour and under the title of the shown curve, with the date as the
    // window writes it (here month first).
    const auto overlaid = w.overlaid();
    QCOMPARE(overlaid.size(), 2);
    for (const auto &[index, curve] : overlaid) {
        QVERIFY2(index == 0 || index == 4, qPrintable(curve->title().text()));
        QCOMPARE(samples(curve), previous.curves[size_t(index)]);
        QCOMPARE(curve->pen().style(), Qt::DashLine);
        QCOMPARE(curve->title().text(), w.shown[size_t(index)]->title().text() + " (1/10/2020)");
    }
    QCOMPARE(w.plot.itemList(QwtPlotItem::Rtti_PlotCurve).size(), RecordData::kCurves + 2);
    QCOMPARE(w.evolution[0].text(), QStringLiteral("+0.04 %"));
    QVERIFY(w.evolution[1].text().startsWith(kMark));
    QCOMPARE(w.evolution[2].text(), QString(QChar(0x2014)));
    QVERIFY2(w.caption.text().contains(QStringLiteral("précédent.kv2 du 1/10/2020")), qPrintable(w.caption.text()));
    QVERIFY(w.caption.text().contains(QLatin1String("0.5 %")));

    // The form's own retranslation empties the labels; the overlay fills
    // them again as they were.
    const QString caption = w.caption.text();
    const QString marked = w.evolution[1].text();
    w.caption.clear();
    w.evolution[1].clear();
    overlay.retranslate();
    QCOMPARE(w.caption.text(), caption);
    QCOMPARE(w.evolution[1].text(), marked);
    QCOMPARE(w.overlaid().size(), 2);

    // Cleared: the shown curves alone, every label empty and unmarked; a
    // retranslation then brings nothing back.
    overlay.clear();
    QVERIFY(w.overlaid().isEmpty());
    QCOMPARE(w.plot.itemList(QwtPlotItem::Rtti_PlotCurve).size(), RecordData::kCurves);
    for (const QLabel &l : w.evolution) {
        QVERIFY(l.text().isEmpty());
        QVERIFY(l.styleSheet().isEmpty());
        QVERIFY(l.toolTip().isEmpty());
    }
    QVERIFY(w.caption.text().isEmpty());
    overlay.retranslate();
    QVERIFY(w.caption.text().isEmpty());

    // Cleared again (every live test starts so): the labels are left alone,
    // as setting them again would lay their group out again.
    EventCounter changes(QEvent::ToolTipChange);
    for (QLabel &l : w.evolution)
        changes.watch(&l);
    overlay.clear();
    QCOMPARE(changes.count, 0);
}

QTEST_MAIN(TestComparisonOverlay)
#include "tst_comparisonoverlay.moc"
