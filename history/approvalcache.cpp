/*
 * Keeps engineers' decisions in an "approvals" table inside RecordIndex's SQLite index file, one
 * row per record keyed by its sha256. store() and load() each open a connection named
 * kvx2approvals on that file and first check that its user_version equals
 * RecordIndex::kSchemaVersion, because the table only lasts as long as an index RecordIndex
 * accepts. store() asks RecordIndex to refresh once when the file is missing or not its own, then
 * tries again; load() only reads, read-only. Times are stored as milliseconds since the epoch,
 * with NULL for an invalid time.
 */
#include "approvalcache.h"

#include "common/sqlconnection.h"
#include "logging.h"
#include "recordindex.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The index's own schema version: the index file is RecordIndex's, and a
// file it does not know as its own it would throw away, this table with it.
int indexVersion(QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA user_version")) && q.next() ? q.value(0).toInt() : -1;
}

QVariant msecs(const QDateTime &t)
{
    // An invalid time is bound as a typed null integer, so the column holds NULL and not 0;
    // fromMsecs turns that NULL back into an invalid QDateTime.
    return t.isValid() ? QVariant(t.toMSecsSinceEpoch()) : QVariant(QVariant::LongLong);
}

QDateTime fromMsecs(const QVariant &v)
{
    // Read back in UTC, the zone the epoch count is counted in.
    return v.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(v.toLongLong(), Qt::UTC);
}

// Logs the statement and the driver's error, and returns false so that callers can end with return
// failed(q).
bool failed(const QSqlQuery &q)
{
    qCDebug(lcHistory) << "approval cache:" << q.lastQuery() << "failed:" << q.lastError().text();
    return false;
}

// Creates the table on first use, then writes every row in one transaction: a failing insert rolls
// back, so newest is kept whole or not at all. INSERT OR REPLACE on the sha256 primary key makes
// each row replace what was kept of its record.
bool writeRows(QSqlDatabase &db, const QHash<QString, Approval> &newest)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS approvals (sha256 TEXT PRIMARY KEY NOT NULL, "
                               "id INTEGER NOT NULL, decision INTEGER NOT NULL, decided_by TEXT, decided_at INTEGER, "
                               "comment TEXT, read_at INTEGER)")))
        return failed(q);
    if (!db.transaction())
        return false;
    if (!q.prepare(QStringLiteral("INSERT OR REPLACE INTO approvals (sha256, id, decision, decided_by, decided_at, "
                                  "comment, read_at) VALUES (?, ?, ?, ?, ?, ?, ?)"))) {
        db.rollback();
        return failed(q);
    }
    for (auto it = newest.cbegin(); it != newest.cend(); ++it) {
        const Approval &a = it.value();
        // Bound by position in the prepared statement's column order; the decision as its enum's
        // int value, both times through msecs.
        for (const QVariant &v : {QVariant(it.key()), QVariant(a.id), QVariant(int(a.decision)), QVariant(a.decidedBy),
                 msecs(a.decidedAt), QVariant(a.comment), msecs(a.readAt)})
            q.addBindValue(v);
        if (!q.exec()) {
            db.rollback();
            return failed(q);
        }
    }
    return db.commit();
}

} // namespace

ApprovalCache::ApprovalCache(const QString &recordsFolder)
    : m_folder(QDir(recordsFolder).absolutePath())
{ }

bool ApprovalCache::store(const QHash<QString, Approval> &newest)
{
    // An empty answer is stored without touching the index, so it never causes one to be built.
    if (newest.isEmpty())
        return true;
    RecordIndex index(m_folder);
    // The first attempt uses the index if it is already usable; if not, refresh() builds it and
    // the second tries again. A second miss returns false.
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            SqlConnection connection(QStringLiteral("QSQLITE"), QStringLiteral("kvx2approvals"));
            QSqlDatabase db = connection.db();
            db.setDatabaseName(index.indexPath());
            // Existence is checked before open(), since SQLite opening a missing path would create
            // an empty file that is not the index.
            if (QFileInfo::exists(index.indexPath()) && db.open() && indexVersion(db) == RecordIndex::kSchemaVersion)
                return writeRows(db, newest);
        }
        // No index the history would keep yet: it makes one first.
        if (attempt == 0)
            index.refresh();
    }
    qCDebug(lcHistory) << "approval cache: no usable index in" << m_folder;
    return false;
}

QHash<QString, Approval> ApprovalCache::load(const QStringList &sha256s) const
{
    QHash<QString, Approval> kept;
    const QString path = RecordIndex(m_folder).indexPath();
    // No hashes asked or no index yet: an empty hash, and no file is created.
    if (sha256s.isEmpty() || !QFileInfo::exists(path))
        return kept;
    SqlConnection connection(QStringLiteral("QSQLITE"), QStringLiteral("kvx2approvals"));
    QSqlDatabase db = connection.db();
    db.setDatabaseName(path);
    // Read-only: loading never creates or changes the file.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open() || indexVersion(db) != RecordIndex::kSchemaVersion)
        return kept;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT id, decision, decided_by, decided_at, comment, read_at FROM approvals "
                                  "WHERE sha256 = ?")))
        return kept; // nothing kept yet: no table
    // One exec per hash on the same prepared statement; hashes with no row are left out. A failing
    // exec stops the loop, keeping what was read before it.
    for (const QString &sha256 : sha256s) {
        q.addBindValue(sha256);
        if (!q.exec()) {
            failed(q);
            break;
        }
        if (!q.next())
            continue;
        Approval a;
        a.id = q.value(0).toLongLong();
        const int decision = q.value(1).toInt();
        // A stored decision outside None..Withdrawn skips that record instead of being cast to a
        // value the enum does not have.
        if (decision < int(Approval::Decision::None) || decision > int(Approval::Decision::Withdrawn))
            continue;
        a.decision = Approval::Decision(decision);
        a.decidedBy = q.value(2).toString();
        a.decidedAt = fromMsecs(q.value(3));
        a.comment = q.value(4).toString();
        a.readAt = fromMsecs(q.value(5));
        kept.insert(sha256, a);
    }
    return kept;
}
