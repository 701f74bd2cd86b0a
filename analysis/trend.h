#pragma once

#include "ratioanalysis.h"
#include "records/recorddata.h"

#include <QDate>
#include <QString>
#include <QVector>

/// One test of a transformer as its trend judges it.
struct TrendPoint
{
    /// The test's own ratio analysis: each phase's deviation (epsilon) and
    /// the limit of that test (+-0.5 % or u_k/10).
    RatioAnalysis analysis;
    /// Whether the test's ratios could be judged (analysis.problem is
    /// None). A test not assessed shows its deviations for information only
    /// and never carries a drift.
    bool assessed = false;
    /// The index of the first assessed test, from which every drift is
    /// measured; -1 when no test of the series is assessed.
    int reference = -1;
    /// Whether a phase's deviation moved from the reference's by more than
    /// the threshold; driftPhase (0..2) is the phase that moved most and
    /// driftPercent its move, signed, in percentage points.
    bool drift = false;
    int driftPhase = -1;
    double driftPercent = 0;
};

/// tests: one transformer's tests, oldest first. thresholdPercent: the
/// comparison threshold of config.xml (seuil_comparaison), in percentage
/// points of a phase's deviation. One point per test, in the same order.
QVector<TrendPoint> assessTrend(const QVector<RecordData> &tests, RatioBasis basis, double thresholdPercent);

/// "⚠ dérive +0,62 % depuis le 14/05/2011", in the interface's language.
QString driftText(double movePercent, const QDate &since);
