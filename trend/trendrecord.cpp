#include "trendrecord.h"

#include <QHash>

#include <algorithm>

namespace {

// Oldest first: date, then stamp, then SHA-256; undated records last.
bool earlier(const TrendRecord &a, const TrendRecord &b)
{
    if (a.date.isValid() != b.date.isValid())
        return a.date.isValid();
    if (a.date != b.date)
        return a.date < b.date;
    if (a.stamp != b.stamp) {
        if (a.stamp.isValid() != b.stamp.isValid())
            return a.stamp.isValid();
        return a.stamp < b.stamp;
    }
    return a.sha256 < b.sha256;
}

// records in order, each SHA-256 once (the first copy in that order); a
// record without SHA-256 is kept as it is.
QVector<TrendRecord> sortedOnce(QVector<TrendRecord> records)
{
    std::stable_sort(records.begin(), records.end(), earlier);
    QVector<TrendRecord> once;
    once.reserve(records.size());
    QHash<QString, int> seen;
    for (TrendRecord &r : records) {
        if (!r.sha256.isEmpty() && seen.contains(r.sha256))
            continue;
        if (!r.sha256.isEmpty())
            seen.insert(r.sha256, once.size());
        once.append(std::move(r));
    }
    return once;
}

} // namespace

QVector<TrendRecord> mergeTrendRecords(const QVector<TrendRecord> &laptop, const QVector<TrendRecord> &server)
{
    QVector<TrendRecord> merged = sortedOnce(laptop);
    QHash<QString, int> local;
    for (int i = 0; i < merged.size(); ++i) {
        merged[i].onThisLaptop = true;
        if (!merged[i].sha256.isEmpty())
            local.insert(merged[i].sha256, i);
    }
    for (const TrendRecord &s : sortedOnce(server)) {
        const auto hit = local.constFind(s.sha256);
        if (hit == local.constEnd()) {
            merged.append(s);
            merged.last().onThisLaptop = false;
            continue;
        }
        // This laptop's copy opens without the server; the server's row, the
        // laptop that sent it and its decision go beside it.
        TrendRecord &own = merged[*hit];
        own.serverId = s.serverId;
        own.laptop = s.laptop;
        own.approval = s.approval;
        own.approvalFromCache = s.approvalFromCache;
    }
    std::stable_sort(merged.begin(), merged.end(), earlier);
    return merged;
}
