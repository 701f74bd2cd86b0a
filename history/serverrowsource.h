#pragma once

#include "records/approval.h"
#include "records/decisionsource.h"
#include "records/recorddata.h"


#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

/// A record as a records server lists it (no curves, comment or debug text).
struct ServerListRow
{
    qint64 id = 0; ///< the server's own
    RecordData summary; ///< identification, nameplate values, the 19 verdicts
    RecordData::Verdict verdict = RecordData::Verdict::None;
    QDate date; ///< invalid when the record's date is not one
    QString laptop; ///< who sent it
    QString sha256; ///< the record's key (lower-case hex)
    Approval approval; ///< its newest decision
};

/// Whether one of this laptop's records has reached the server.
enum class SentState {
    NotQueued, ///< saved while no server was set, or not by this program
    Waiting,
    Sent,
    Refused, ///< the server refused it for what it holds (its reason beside)
};

/// Where the history's list finds the records of a server beside this
/// laptop's; the window fills it from the fleet's server. The history
/// itself knows no server. Asking the server never blocks the caller: the
/// answer comes later, on the caller's thread, and never once the source
/// is gone.
class ServerRowSource : public DecisionSource
{
public:
    /// rows found, or problem: why the server could not be asked, in the
    /// operator's words (rows then empty).
    using RowsFound = std::function<void(const QVector<ServerListRow> &rows, const QString &problem)>;
    /// path: the record kept in a file on this laptop, or empty with problem
    /// in the operator's words.
    using Fetched = std::function<void(const QString &path, const QString &problem)>;

    virtual ~ServerRowSource() = default;

    /// This laptop's record files (absolute paths) the server has or waits for.
    virtual QHash<QString, SentState> sentStates() = 0;
    /// Why the server refused the Refused ones of sentStates(), by path.
    virtual QHash<QString, QString> refusalReasons() { return {}; }
    /// The newest records (at most limit) whose listed texts hold text
    /// (case-insensitive; empty: every record) or whose overall verdict is
    /// one of verdicts; found is called with them when they come. A search
    /// asked while an older one runs makes the older one's answer worthless:
    /// it may never come.
    virtual void search(
        const QString &text, const QVector<RecordData::Verdict> &verdicts, int limit, const RowsFound &found)
        = 0;
    /// Record id, fetched and kept in a file on this laptop; fetched is
    /// called when it is (or when it cannot be).
    virtual void fetch(qint64 id, const Fetched &fetched) = 0;
};
