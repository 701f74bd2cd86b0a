#pragma once

#include "analysis/trend.h"
#include "trendrecord.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

/// The transformer's file as its table shows it, its exports write it and
/// its report prints it: one row per test, oldest first.
namespace trendtable {

enum Column {
    Date,
    Laptop,
    Releveur,
    Ratio1,
    Ratio2,
    Ratio3,
    Epsilon1,
    Epsilon2,
    Epsilon3,
    Spread,
    RatioVerdict,
    Checks,
    Review, ///< the newest engineer's decision (approvalText())
    ColumnCount
};

/// The columns' captions, in the interface's language.
QStringList headers();

/// One test's row; cells hold the texts shown (ε with two decimals, in the
/// interface's locale), epsilon the raw values for the exports.
struct Row
{
    QStringList cells;
    QDate date;
    std::array<bool, 3> hasEpsilon {};
    std::array<double, 3> epsilon {};
    bool hasSpread = false;
    double spread = 0;
    /// The drift text of the test's largest move; empty when it holds.
    QString drift;
};

/// The rows of records, one each, with their points (the same order and
/// size, from assessTrend()).
QVector<Row> rows(const QVector<TrendRecord> &records, const QVector<TrendPoint> &points);

/// The date a check has been failing since, when it failed in test index
/// after passing in an earlier test: the date of the first test of the
/// failing run (tests without a verdict neither break nor start a run).
/// Invalid when the check does not fail there or never passed before.
QDate failingSince(const QVector<TrendRecord> &records, int check, int index);

/// The newest test by date (the last dated one); -1 when there is none.
int newestDated(const QVector<TrendRecord> &records);

} // namespace trendtable
