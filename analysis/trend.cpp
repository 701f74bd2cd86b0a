#include "trend.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace {

// The largest move of a phase's deviation from the reference's, over the
// phases both tests measured; phase -1 when none of them can be compared.
void largestMove(const RatioAnalysis &test, const RatioAnalysis &reference, int *phase, double *move)
{
    *phase = -1;
    *move = 0;
    for (int i = 0; i < 3; ++i) {
        const RatioAnalysis::Phase &p = test.phases[size_t(i)];
        const RatioAnalysis::Phase &r = reference.phases[size_t(i)];
        if (!p.hasDeviation || !r.hasDeviation)
            continue;
        const double m = p.deviationPercent - r.deviationPercent;
        if (*phase < 0 || std::fabs(m) > std::fabs(*move)) {
            *phase = i;
            *move = m;
        }
    }
}

} // namespace

QVector<TrendPoint> assessTrend(const QVector<RecordData> &tests, RatioBasis basis, double thresholdPercent)
{
    QVector<TrendPoint> points;
    points.reserve(tests.size());
    int reference = -1;
    for (const RecordData &test : tests) {
        TrendPoint p;
        p.analysis = analyseRatios(test, basis);
        p.assessed = p.analysis.problem == RatioAnalysis::Problem::None;
        if (p.assessed && reference < 0)
            reference = points.size();
        points.append(p);
    }
    for (TrendPoint &p : points) {
        p.reference = reference;
        if (!p.assessed)
            continue;
        int phase = -1;
        double move = 0;
        largestMove(p.analysis, points[reference].analysis, &phase, &move);
        // Judged as shown, to two decimals, as the deviations themselves: a
        // move shown as the threshold is no drift.
        const double shown = std::round(std::fabs(move) * 100.0) / 100.0;
        if (phase >= 0 && shown > thresholdPercent + 1e-9) {
            p.drift = true;
            p.driftPhase = phase;
            p.driftPercent = move;
        }
    }
    return points;
}

QString driftText(double movePercent, const QDate &since)
{
    // The interface's short date, with the year in four digits.
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return QCoreApplication::translate("Trend", "⚠ dérive %1 depuis le %2")
        .arg(percentText(movePercent), locale.toString(since, format));
}
