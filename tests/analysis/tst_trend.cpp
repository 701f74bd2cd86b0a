// One transformer's tests as a trend: each test's deviations and limit, the
// reference (the first test judged) and the drift of each test from it.

#include "analysis/trend.h"
#include "support/recordbuilder.h"

#include <QtTest>

namespace {

// "Dyn11 0 2.5 4 | 50.1 50 ---": vector group ("-" for none), tap position,
// tap step, u_k ("-" for none), then the three phase ratios. 20 kV / 400 V:
// a nominal ratio of 50, so each 0.05 of a ratio is 0.1 % of deviation.
RecordData test(const QString &line)
{
    const QStringList halves = line.split(QLatin1Char('|'));
    const QStringList plate = halves.at(0).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList ratios = halves.at(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto field = [](const QString &v) { return v == QLatin1String("-") ? QString() : v; };
    return RecordBuilder()
        .voltages(QStringLiteral("20 kV"), QStringLiteral("400 V"))
        .nameplate(field(plate.at(0)), plate.at(1), plate.at(2), field(plate.at(3)))
        .ratios(ratios.at(0), ratios.at(1), ratios.at(2), QString());
}

// "x" not assessed, "-" assessed without drift, "2:-0.80" a drift of phase 3
// (index 2) by -0.80 percentage points.
QString outcome(const TrendPoint &p)
{
    if (!p.assessed)
        return p.drift ? QStringLiteral("x but drift") : QStringLiteral("x");
    if (!p.drift)
        return QStringLiteral("-");
    return QStringLiteral("%1:%2").arg(p.driftPhase).arg(p.driftPercent, 0, 'f', 2);
}

} // namespace

class TestTrend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drift_data();
    void drift();
    void driftText_data();
    void driftText();
};

void TestTrend::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestTrend::drift_data()
{
    QTest::addColumn<double>("threshold");
    QTest::addColumn<QStringList>("tests"); // oldest first
    QTest::addColumn<int>("reference");
    QTest::addColumn<QStringList>("expected"); // one outcome per test
    QTest::addColumn<QList<double>>("limits"); // each test's limit, percent

    const QList<double> half3 {0.5, 0.5, 0.5};
    // The first test has no vector group: its +1.00 % is shown, never a
    // reference; the drift of the third is measured from the second.
    QTest::newRow("first test not assessed")
        << 0.3 << QStringList {"- 0 2.5 - | 50.5 50 50", "Dyn11 0 2.5 - | 50 50 50", "Dyn11 0 2.5 - | 50.2 50 50"} << 1
        << QStringList {"x", "-", "0:0.40"} << half3;
    // Tap +2 x 2.5 %: 21 kV / 400 V, nominal 52.5; each test against its own.
    QTest::newRow("tap change alone is no drift")
        << 0.3 << QStringList {"Dyn11 0 2.5 - | 50 50.05 50", "Dyn11 2 2.5 - | 52.5 52.55 52.5"} << 0
        << QStringList {"-", "-"} << QList<double> {0.5, 0.5};
    QTest::newRow("drift across a tap change")
        << 0.3 << QStringList {"Dyn11 0 2.5 - | 50 50 50", "Dyn11 2 2.5 - | 52.5 52.5 52.7625"} << 0
        << QStringList {"-", "2:0.50"} << QList<double> {0.5, 0.5};
    // u_k 4 % limits that test to 0.4 %; u_k 6 % leaves 0.5 %.
    QTest::newRow("u_k limits") << 0.3
                                << QStringList {"Dyn11 0 2.5 4 | 50 50 50", "Dyn11 0 2.5 - | 50 50 50",
                                       "Dyn11 0 2.5 6 | 50 50 50"}
                                << 0 << QStringList {"-", "-", "-"} << QList<double> {0.4, 0.5, 0.5};
    const QStringList moved {"Dyn11 0 2.5 - | 50 50 50", "Dyn11 0 2.5 - | 50 50.2 50"};
    QTest::newRow("move of 0.40 over a 0.3 threshold")
        << 0.3 << moved << 0 << QStringList {"-", "1:0.40"} << QList<double> {0.5, 0.5};
    QTest::newRow("move of 0.40 under a 0.5 threshold")
        << 0.5 << moved << 0 << QStringList {"-", "-"} << QList<double> {0.5, 0.5};
    // A move shown as the threshold is none (-0.50 exactly, +0.503 shown
    // +0.50, as the deviations are judged); one shown 0.01 above is.
    QTest::newRow("move exactly at the threshold")
        << 0.5 << QStringList {"Dyn11 0 2.5 - | 50 50 50", "Dyn11 0 2.5 - | 50.2515 49.75 50"} << 0
        << QStringList {"-", "-"} << QList<double> {0.5, 0.5};
    QTest::newRow("move just over the threshold")
        << 0.5 << QStringList {"Dyn11 0 2.5 - | 50 50 50", "Dyn11 0 2.5 - | 50.25 49.745 50"} << 0
        << QStringList {"-", "1:-0.51"} << QList<double> {0.5, 0.5};
    // Only phases both tests measured compare: phase 1 missing in the later
    // test, phase 3 in the reference; phase 2 moved 0.20.
    QTest::newRow("phase unmeasured in one test")
        << 0.3 << QStringList {"Dyn11 0 2.5 - | 50.4 50 ---", "Dyn11 0 2.5 - | --- 50.1 51"} << 0
        << QStringList {"-", "-"} << QList<double> {0.5, 0.5};
    // Moves +0.40, -0.80, +0.60: the largest by size, with its sign.
    QTest::newRow("largest move with its sign")
        << 0.3 << QStringList {"Dyn11 0 2.5 - | 50 50 50", "Dyn11 0 2.5 - | 50.2 49.6 50.3"} << 0
        << QStringList {"-", "1:-0.80"} << QList<double> {0.5, 0.5};
    QTest::newRow("no test assessed") << 0.3 << QStringList {"- 0 2.5 - | 50 50 50", "- 0 2.5 - | 51 51 51"} << -1
                                      << QStringList {"x", "x"} << QList<double> {0.5, 0.5};
}

void TestTrend::drift()
{
    QFETCH(double, threshold);
    QFETCH(QStringList, tests);
    QFETCH(int, reference);
    QFETCH(QStringList, expected);
    QFETCH(QList<double>, limits);

    QVector<RecordData> records;
    for (const QString &t : tests)
        records << test(t);
    const QVector<TrendPoint> points = assessTrend(records, RatioBasis::LineVoltages, threshold);
    QCOMPARE(points.size(), tests.size());
    QStringList outcomes;
    for (int i = 0; i < points.size(); ++i) {
        QCOMPARE(points[i].reference, reference);
        QCOMPARE(points[i].analysis.limitPercent, limits.at(i));
        outcomes << outcome(points[i]);
    }
    QCOMPARE(outcomes, expected);
}

void TestTrend::driftText_data()
{
    QTest::addColumn<double>("move");
    QTest::addColumn<QString>("expected");
    QTest::newRow("up") << 0.62 << QStringLiteral("⚠ dérive +0,62 % depuis le 14/05/2011");
    QTest::newRow("down") << -0.615 << QStringLiteral("⚠ dérive \u22120,62 % depuis le 14/05/2011");
}

void TestTrend::driftText()
{
    QFETCH(double, move);
    QFETCH(QString, expected);
    QCOMPARE(::driftText(move, QDate(2011, 5, 14)), expected);
}

QTEST_GUILESS_MAIN(TestTrend)
#include "tst_trend.moc"
