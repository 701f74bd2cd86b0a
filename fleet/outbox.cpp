/*
 * Keeps a durable SQLite queue of record files waiting to be sent to the fleet server, with one
 * row per (content hash, file path). ready() opens the file, creates the tables and upgrades them
 * the first time any method needs them. add() queues files, waiting() hands batches to the
 * uploader, and markSent(), noteFailure() and markRefused() record the outcomes through
 * updateEach() in one transaction each. prepare() runs before the outbox is used: it sets a
 * damaged file aside and moves an older outbox table out of the index into this file. Every
 * failure leaves its text in m_error.
 */
#include "outbox.h"

#include "logging.h"
#include "serverlink.h"

#include <QDir>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

const char *const Outbox::kFileName = "envoi.sqlite";

namespace {

// A file saved again with the same bytes replaces its row, while the same bytes under another path
// make a second row. The record blob is kept only while a row waits.
const char kCreateTable[] = "CREATE TABLE IF NOT EXISTS outbox (sha256 TEXT NOT NULL, file TEXT NOT NULL, "
                            "queued INTEGER NOT NULL, sent INTEGER, attempts INTEGER NOT NULL DEFAULT 0, "
                            "last_error TEXT, record BLOB, refused TEXT, PRIMARY KEY (sha256, file))";
// When the outbox was first made: the records saved since, with a server
// set, belong in it (see Uploader::queueMissed()).
const char kCreateInfo[] = "CREATE TABLE IF NOT EXISTS outbox_info (created INTEGER NOT NULL)";
// prepare() uses this list for both the copy's SELECT and its INSERT, and binds exactly seven
// values, so its count and order must match the INSERT's placeholders.
const char kColumns[] = "sha256, file, queued, sent, attempts, last_error, record";

// Whether the file at path is an SQLite base in good order (a missing file is).
bool soundFile(const QString &path)
{
    // A missing file counts as sound, so prepare() goes on and a fresh outbox is created later.
    if (!QFileInfo::exists(path))
        return true;
    // This connection has its own name and is read-only, so the check does not touch the outbox's
    // own connection and cannot change the file.
    SqlConnection check(QStringLiteral("QSQLITE"), QStringLiteral("kvx2outboxcheck"));
    QSqlDatabase d = check.db();
    d.setDatabaseName(path);
    d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!d.open())
        return false;
    QSqlQuery q(d);
    // Any first row other than "ok", or a failed query, counts as damage.
    return q.exec(QStringLiteral("PRAGMA quick_check")) && q.next() && q.value(0).toString() == QLatin1String("ok");
}

// Renames a damaged outbox aside; the notice for the status bar.
QString setAside(const QString &path)
{
    // The suffix is the current time to the second, so each set-aside file gets its own name.
    const QString aside
        = path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const bool moved = QFile::rename(path, aside);
    qCDebug(lcFleet) << "outbox: damaged" << path << (moved ? "set aside as" : "could not be renamed to") << aside;
    return moved
        ? QCoreApplication::translate("UploadService", "file d'envoi endommagée, mise de côté (%1)")
              .arg(QFileInfo(aside).fileName())
        : QCoreApplication::translate("UploadService", "file d'envoi endommagée (%1), impossible de la renommer")
              .arg(path);
}

} // namespace

// Only names the file here; it is opened later, in ready().
Outbox::Outbox(const QString &path)
    : m_sql(QStringLiteral("QSQLITE"), QStringLiteral("kvx2outbox"))
{
    QSqlDatabase d = db();
    d.setDatabaseName(path);
    // The window and the uploader's thread write the same file: wait for
    // each other's lock rather than fail.
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
}

Outbox::~Outbox() = default;

QSqlDatabase Outbox::db() const
{
    return m_sql.db();
}

QString Outbox::pathIn(const QString &recordsFolder)
{
    return QDir(recordsFolder).absoluteFilePath(QLatin1String(kFileName));
}

// Success is cached in m_created. A failure is not cached, so the next call tries again, and
// m_error holds the reason.
bool Outbox::ready()
{
    if (m_created)
        return true;
    QSqlDatabase d = db();
    if (!d.isOpen() && !d.open()) {
        m_error = d.lastError().text();
        qCDebug(lcFleet) << "outbox: cannot open" << d.databaseName() << m_error;
        return false;
    }
    QSqlQuery q(d);
    if (!q.exec(QLatin1String(kCreateTable))) {
        m_error = q.lastError().text();
        qCDebug(lcFleet) << "outbox: no table:" << m_error;
        return false;
    }
    if (!upgrade()) {
        qCDebug(lcFleet) << "outbox: cannot bring up to date:" << m_error;
        return false;
    }
    m_created = true;
    return true;
}

// Brings a table made without the refused column up to date and makes sure that outbox_info holds
// exactly one row. The WHERE NOT EXISTS seeds that row only once: with the earliest queued time,
// or with the current time in milliseconds when the outbox is empty.
bool Outbox::upgrade()
{
    QSqlQuery q(db());
    const auto failed = [&] {
        m_error = q.lastError().text();
        return false;
    };
    if (!q.exec(QStringLiteral("SELECT count(*) FROM pragma_table_info('outbox') WHERE name = 'refused'")) || !q.next())
        return failed();
    if (q.value(0).toInt() == 0 && !q.exec(QStringLiteral("ALTER TABLE outbox ADD COLUMN refused TEXT")))
        return failed();
    if (!q.exec(QLatin1String(kCreateInfo)))
        return failed();
    // An outbox an older program made dates from its first entry.
    return q.exec(QStringLiteral("INSERT INTO outbox_info (created) SELECT coalesce((SELECT min(queued) FROM outbox), "
                                 "CAST(strftime('%s', 'now') AS INTEGER) * 1000) "
                                 "WHERE NOT EXISTS (SELECT 1 FROM outbox_info)"))
        ? true
        : failed();
}

// A read error stops here with the file's error text, so a partial file is never queued.
bool Outbox::add(const QString &file, QString *error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return add(file, bytes, error);
}

// Queues the bytes under path in one transaction. When the same hash was already sent under any
// name, the new row takes that sent time and no blob, so it never shows as waiting. INSERT OR
// REPLACE also resets attempts, refused and last_error for that (hash, path).
bool Outbox::add(const QString &file, const QByteArray &bytes, QString *error)
{
    const auto failed = [&](const QString &why) {
        m_error = why;
        qCDebug(lcFleet) << "outbox: not queued:" << file << why;
        if (error)
            *error = why;
        return false;
    };
    if (!ready())
        return failed(m_error);
    QSqlDatabase d = db();
    if (!d.transaction())
        return failed(d.lastError().text());
    QSqlQuery q(d);
    const QString key = recordKey(bytes);
    // Using the absolute path keeps one file reached by different relative names as one row.
    const QString path = QFileInfo(file).absoluteFilePath();
    // The same bytes already sent under another name need no second trip.
    q.prepare(QStringLiteral("SELECT max(sent) FROM outbox WHERE sha256 = ?"));
    q.addBindValue(key);
    if (!q.exec() || !q.next()) {
        const QString why = q.lastError().text();
        d.rollback();
        return failed(why);
    }
    const QVariant sent = q.value(0);
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO outbox (sha256, file, queued, sent, attempts, record) "
                             "VALUES (?, ?, ?, ?, 0, ?)"));
    q.addBindValue(key);
    q.addBindValue(path);
    q.addBindValue(QDateTime::currentMSecsSinceEpoch());
    // A null LongLong QVariant binds SQL NULL, which marks the row as unsent.
    q.addBindValue(sent.isNull() ? QVariant(QVariant::LongLong) : sent);
    q.addBindValue(sent.isNull() ? QVariant(bytes) : QVariant(QVariant::ByteArray));
    if (!q.exec()) {
        const QString why = q.lastError().text();
        d.rollback();
        return failed(why);
    }
    if (!d.commit()) {
        const QString why = d.lastError().text();
        d.rollback();
        return failed(why);
    }
    return true;
}

// Rows are grouped by hash, so a record saved under several names is sent once. Ordering by fewest
// attempts, then oldest queue time, keeps a record that keeps failing from holding back the
// others. On a query failure the list is empty, just as when nothing waits, and m_error is set.
QVector<OutboxEntry> Outbox::waiting(int limit)
{
    QVector<OutboxEntry> entries;
    if (!ready())
        return entries;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT sha256, min(file), record, max(attempts), min(queued) AS first FROM outbox "
                       "WHERE sent IS NULL AND refused IS NULL GROUP BY sha256 ORDER BY max(attempts), first LIMIT ?"));
    q.addBindValue(limit);
    if (!q.exec()) {
        m_error = q.lastError().text();
        qCDebug(lcFleet) << "outbox: cannot read:" << m_error;
        return entries;
    }
    while (q.next()) {
        OutboxEntry e;
        e.sha256 = q.value(0).toString();
        e.file = q.value(1).toString();
        e.bytes = q.value(2).toByteArray();
        e.attempts = q.value(3).toInt();
        entries << e;
    }
    return entries;
}

// Counts distinct hashes, to match waiting(); returns -1 on failure.
int Outbox::waitingCount()
{
    if (!ready())
        return -1;
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("SELECT count(DISTINCT sha256) FROM outbox WHERE sent IS NULL AND refused IS NULL"))
        || !q.next()) {
        m_error = q.lastError().text();
        return -1;
    }
    return q.value(0).toInt();
}

// The subquery picks the reason on the most recently queued refused, unsent row. When there is
// none, the NULL becomes an empty string.
int Outbox::refusedCount(QString *latestReason)
{
    if (!ready())
        return -1;
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("SELECT count(DISTINCT sha256), (SELECT refused FROM outbox WHERE refused IS NOT NULL "
                               "AND sent IS NULL ORDER BY queued DESC LIMIT 1) FROM outbox "
                               "WHERE refused IS NOT NULL AND sent IS NULL"))
        || !q.next()) {
        m_error = q.lastError().text();
        return -1;
    }
    if (latestReason)
        *latestReason = q.value(1).toString();
    return q.value(0).toInt();
}

bool Outbox::noteCreated(qint64 msSinceEpoch)
{
    if (!ready())
        return false;
    QSqlQuery q(db());
    // min() only ever moves the creation time earlier; ready() has already seeded the single row
    // that this updates.
    q.prepare(QStringLiteral("UPDATE outbox_info SET created = min(created, ?)"));
    q.addBindValue(msSinceEpoch);
    if (!q.exec()) {
        m_error = q.lastError().text();
        qCDebug(lcFleet) << "outbox: creation time not noted:" << m_error;
        return false;
    }
    return true;
}

// Returns every hash ever queued, sent and refused ones included. A failed query leaves the set
// empty, because next() finds no row.
QSet<QString> Outbox::knownKeys()
{
    QSet<QString> keys;
    if (!ready())
        return keys;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT DISTINCT sha256 FROM outbox")))
        m_error = q.lastError().text();
    while (q.next())
        keys.insert(q.value(0).toString());
    return keys;
}

qint64 Outbox::createdAt()
{
    if (!ready())
        return -1;
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("SELECT min(created) FROM outbox_info")) || !q.next()) {
        m_error = q.lastError().text();
        return -1;
    }
    return q.value(0).toLongLong();
}

// Only unsent rows are refused, and their blob is dropped since it will not be sent.
bool Outbox::markRefused(const QString &key, const QString &reason)
{
    return updateEach(QStringLiteral("UPDATE outbox SET refused = ?, record = NULL WHERE sha256 = ? AND sent IS NULL"),
        reason, {key});
}

// There is no sent IS NULL condition here, so rows of the hash that were already sent get the new
// time too.
bool Outbox::markSent(const QStringList &keys)
{
    return updateEach(QStringLiteral("UPDATE outbox SET sent = ?, record = NULL, last_error = NULL WHERE sha256 = ?"),
        QDateTime::currentMSecsSinceEpoch(), keys);
}

// Raising attempts moves the record behind others in waiting()'s order.
bool Outbox::noteFailure(const QStringList &keys, const QString &reason)
{
    return updateEach(
        QStringLiteral("UPDATE outbox SET attempts = attempts + 1, last_error = ? WHERE sha256 = ? AND sent IS NULL"),
        reason, keys);
}

// Runs sql once per key with the value and the key bound positionally, all in one transaction, so
// either every key changes or none does.
bool Outbox::updateEach(const QString &sql, const QVariant &value, const QStringList &keys)
{
    if (!ready())
        return false;
    QSqlDatabase d = db();
    if (!d.transaction()) {
        m_error = d.lastError().text();
        return false;
    }
    QSqlQuery q(d);
    q.prepare(sql);
    for (const QString &key : keys) {
        q.addBindValue(value);
        q.addBindValue(key);
        if (!q.exec()) {
            m_error = q.lastError().text();
            d.rollback();
            return false;
        }
    }
    if (!d.commit()) {
        m_error = d.lastError().text();
        d.rollback();
        return false;
    }
    return true;
}

QHash<QString, Outbox::State> Outbox::states(QHash<QString, QString> *reasons)
{
    QHash<QString, State> states;
    if (!ready())
        return states;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // Rows by time of saving: a file saved again takes its latest state.
    if (!q.exec(QStringLiteral("SELECT file, sent IS NOT NULL, refused FROM outbox ORDER BY queued"))) {
        m_error = q.lastError().text();
        return states;
    }
    while (q.next()) {
        const QString file = q.value(0).toString();
        // A row counts as refused only when unsent and carrying a reason; sent outranks refused.
        // reasons drops the path again when a later row is not refused.
        const bool refused = !q.value(1).toBool() && !q.value(2).isNull();
        states.insert(file, q.value(1).toBool() ? State::Sent : refused ? State::Refused : State::Waiting);
        if (reasons && refused)
            reasons->insert(file, q.value(2).toString());
        else if (reasons)
            reasons->remove(file);
    }
    return states;
}

bool Outbox::prepare(const QString &path, const QString &indexPath, QString *notice)
{
    if (!soundFile(path)) {
        // The records it held are queued again by the uploader, as far back
        // as it went (all of the folder's when its birth is not known).
        const QDateTime born = QFileInfo(path).birthTime();
        *notice = setAside(path);
        // Only when the rename worked: this makes a new outbox whose seeded creation time min()
        // moves back to the old file's birth time, or to 0 when it is unknown, so the uploader
        // queues the folder's records again.
        if (!QFileInfo::exists(path))
            Outbox(path).noteCreated(born.isValid() ? born.toMSecsSinceEpoch() : 0);
    }
    if (!QFileInfo::exists(indexPath))
        return true;
    SqlConnection old(QStringLiteral("QSQLITE"), QStringLiteral("kvx2oldoutbox"));
    QSqlDatabase index = old.db();
    index.setDatabaseName(indexPath);
    index.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    QSqlQuery q(index);
    // Returns true when the index cannot be opened or has no outbox table, since there is then
    // nothing to move.
    if (!index.open()
        || !q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'outbox' AND type = 'table'"))
        || !q.next() || q.value(0).toInt() == 0)
        return true; // no older outbox there (or no index the history could read either)
    Outbox outbox(path);
    const auto failed = [&](const QString &why) {
        qCDebug(lcFleet) << "outbox: not moved from" << indexPath << why;
        *notice
            = QCoreApplication::translate("UploadService", "file d'envoi de l'ancien index non reprise (%1)").arg(why);
        return false;
    };
    if (!outbox.ready())
        return failed(outbox.lastError());
    QSqlDatabase d = outbox.db();
    if (!d.transaction())
        return failed(d.lastError().text());
    QSqlQuery insert(d);
    // OR IGNORE keeps any row already in the new file for the same (hash, path).
    insert.prepare(
        QStringLiteral("INSERT OR IGNORE INTO outbox (%1) VALUES (?, ?, ?, ?, ?, ?, ?)").arg(QLatin1String(kColumns)));
    q.setForwardOnly(true);
    bool ok = q.exec(QStringLiteral("SELECT %1 FROM outbox").arg(QLatin1String(kColumns)));
    while (ok && q.next()) {
        for (int c = 0; c < 7; ++c)
            insert.addBindValue(q.value(c));
        ok = insert.exec();
    }
    // q.lastError() catches a read failure that only ended the loop by making next() return false.
    // The reason prefers the insert's error, then the read's, then the database's.
    if (!ok || q.lastError().isValid() || !d.commit()) {
        const QString why = insert.lastError().isValid() ? insert.lastError().text() : q.lastError().text();
        d.rollback();
        return failed(why.isEmpty() ? d.lastError().text() : why);
    }
    // finish() releases the SELECT before the table is dropped. A failed drop is only logged; the
    // copied rows would be ignored on the next start thanks to OR IGNORE.
    q.finish();
    // Committed here: only now may the index lose them.
    if (!q.exec(QStringLiteral("DROP TABLE outbox")))
        qCDebug(lcFleet) << "outbox: moved, but the index keeps its old table:" << q.lastError().text();
    return true;
}
