#pragma once

#include "records/approval.h"
#include "records/decisionsource.h"
#include "records/recordcolumns.h"
#include "records/recorddata.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

/// One test of a transformer, found on this laptop, on the fleet's server
/// or on both.
struct TrendRecord
{
    QString sha256; ///< lower-case hex: the same record wherever it lies
    QString path; ///< the file on this laptop; empty when only the server has it
    qint64 serverId = 0; ///< the server's row; 0 when the server was not asked or has none
    QString laptop; ///< the laptop that sent it (server rows); empty for this laptop's
    bool onThisLaptop = false;
    /// Identification, nameplate values, the 19 verdicts and the ratio
    /// texts; no curves, comment or debug text.
    RecordData summary;
    QDate date; ///< the test's date; invalid when the record's is not one
    /// Orders tests of one date: the file's modification time, or the
    /// server's upload time.
    QDateTime stamp;
    /// Its newest engineer's decision (None when never decided).
    Approval approval;
    /// approval is this laptop's copy, read earlier (Approval::readAt), not
    /// the server's answer.
    bool approvalFromCache = false;
};

/// This laptop's and the server's records of one transformer as one list,
/// oldest first (date, then stamp, then SHA-256; undated records last):
/// the same SHA-256 counts once, this laptop's copy kept (it opens without
/// the server) with the server's row number, sending laptop and decision
/// beside it (the server's decision replaces this laptop's copy of it).
QVector<TrendRecord> mergeTrendRecords(const QVector<TrendRecord> &laptop, const QVector<TrendRecord> &server);

/// Where the transformer's file finds its tests; the window fills it from
/// the records folder and the fleet's server. The server is never waited
/// for: its answers come later, on the caller's thread, never once the
/// source is gone.
class TrendSource : public DecisionSource
{
public:
    using Found = std::function<void(const QVector<TrendRecord> &records, const QString &problem)>;
    using Fetched = std::function<void(const QString &path, const QString &problem)>;

    virtual ~TrendSource() = default;

    /// This laptop's records of key, with their SHA-256, at once.
    virtual QVector<TrendRecord> laptopRecords(const TransformerKey &key) = 0;
    /// Whether a server is set (then serverRecords() answers).
    virtual bool hasServer() const = 0;
    /// The server's records of key; found is called with them, or with the
    /// reason (the operator's words) why the server could not be asked.
    virtual void serverRecords(const TransformerKey &key, const Found &found) = 0;
    /// A record only the server has, fetched and kept in a file on this
    /// laptop.
    virtual void fetch(qint64 serverId, const Fetched &fetched) = 0;
};
