#pragma once

#include "common/sqlconnection.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

/// One record waiting for the server: the saved file's bytes as they were
/// when saved, keyed by their SHA-256.
struct OutboxEntry
{
    QString sha256;
    QString file; ///< absolute path it was saved to
    QByteArray bytes;
    int attempts = 0;
};

/// The records saved on this laptop on their way to the fleet's server: an
/// SQLite file of its own beside the records (kFileName, Data/envoi.sqlite),
/// so that what waits survives a restart and a rebuild of the history's
/// index. A row stays once sent, without its bytes, to mark the file sent in
/// the history.
///
/// Each Outbox holds its own connection, for the thread that made it: the
/// window adds, the uploader's thread takes and marks. SQLite's lock keeps
/// them apart.
class Outbox
{
public:
    enum class State {
        NotQueued, ///< saved while no server was set, or not by this program
        Waiting,
        Sent,
        Refused, ///< the server refused it for what it holds: not sent again
    };

    static const char *const kFileName;

    /// path: the outbox's file (pathIn() a records folder).
    explicit Outbox(const QString &path);
    ~Outbox();
    Outbox(const Outbox &) = delete;
    Outbox &operator=(const Outbox &) = delete;

    /// Queues the file's bytes (read back from file, as saved). False, error
    /// set, when the file cannot be read or the queue written.
    bool add(const QString &file, QString *error);
    /// Queues bytes saved to file.
    bool add(const QString &file, const QByteArray &bytes, QString *error);
    /// The oldest waiting records, one per key, at most limit.
    QVector<OutboxEntry> waiting(int limit);
    /// How many records (distinct keys) wait; -1 when the queue cannot be read.
    int waitingCount();
    /// How many records (distinct keys) the server refused, and the latest
    /// refusal's reason; -1 when the queue cannot be read.
    int refusedCount(QString *latestReason = nullptr);
    /// Every key the queue knows: waiting, sent or refused.
    QSet<QString> knownKeys();
    /// When this outbox was first made (ms since the epoch); -1 when the
    /// queue cannot be read.
    qint64 createdAt();
    /// The server holds these records now.
    bool markSent(const QStringList &keys);
    /// A try that failed: counted, with its reason.
    bool noteFailure(const QStringList &keys, const QString &reason);
    /// The server refused this record for what it holds: set aside with its
    /// reason, never sent again.
    bool markRefused(const QString &key, const QString &reason);
    /// Each file the queue knows, by absolute path: sent, waiting or refused
    /// (its latest saving decides); reasons: the refused ones' reasons.
    QHash<QString, State> states(QHash<QString, QString> *reasons = nullptr);

    QString lastError() const { return m_error; }

    /// The outbox's file in a records folder.
    static QString pathIn(const QString &recordsFolder);
    /// Made ready at start, before anything else opens either file: a
    /// damaged outbox file at path is set aside (renamed
    /// path.damaged-<date>) and notice says so; then the entries an older
    /// program kept in the history's index (indexPath, its table "outbox")
    /// are moved here in one transaction, and dropped from the index only
    /// once this file has committed them. False, notice set, when that move
    /// failed: the entries stay in the index until the next start.
    static bool prepare(const QString &path, const QString &indexPath, QString *notice);

private:
    bool ready();
    QSqlDatabase db() const;
    /// Runs sql (two placeholders: value, then a key) for each key, in one
    /// transaction: all or none.
    bool updateEach(const QString &sql, const QVariant &value, const QStringList &keys);
    /// Brings a file an older program made up to date and notes when the
    /// outbox was made.
    bool upgrade();
    /// Dates the outbox back to msSinceEpoch (a damaged one's birth).
    bool noteCreated(qint64 msSinceEpoch);

    SqlConnection m_sql;
    bool m_created = false;
    QString m_error;
};
