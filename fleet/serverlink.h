#pragma once

#include "analysis/ratioanalysis.h"
#include "config/serversettings.h"
#include "migrations.h"
#include "records/approval.h"
#include "records/recorddata.h"
#include "serverconnection.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

/// One record ready for the server: its file's bytes, their SHA-256 (the
/// record's key) and what the server lists of it.
struct ServerUpload
{
    QString sha256; ///< lower-case hex
    QString fileName; ///< the file's name on the laptop (no folder)
    QByteArray bytes;
    RecordData record; ///< read from bytes
    RecordData::Verdict verdict = RecordData::Verdict::None;

    /// Reads bytes as a record; false (error set) when they are not one.
    /// headOnly: bytes are a record file saved by this program (the
    /// outbox's), so only its head is read when they end as such a file
    /// ends: the whole record costs a hundred times more.
    static bool fromBytes(const QString &fileName, const QByteArray &bytes, RatioBasis basis, ServerUpload *upload,
        QString *error, bool headOnly = false);
};

/// One record as the server lists it (no curves, comment or debug text).
struct ServerRow
{
    qint64 id = 0;
    QString sha256;
    QString laptop;
    QString fileName;
    QDateTime uploadedAt;
    RecordData summary; ///< identification, nameplate values, the 19 verdicts
    RecordData::Verdict verdict = RecordData::Verdict::None;
    QDate date; ///< invalid when the record's date is not one
    /// Its newest decision (search() and transformerHistory() read it).
    Approval approval;
};

/// The latest earlier record of a transformer on the server, read whole.
struct ServerPrevious
{
    bool found = false;
    ServerRow row;
    RecordData record;
};

/// The SHA-256 of bytes, lower-case hex: the key of a record everywhere.
QString recordKey(const QByteArray &bytes);

/// The fleet's base as the program uses it, for one thread: the uploader's,
/// or the window's for the history and "Comparer". Connects (connection())
/// and, at the first contact, brings the schema up to date (migrations.h);
/// then the queries. Every value goes in as a bound parameter.
/// The largest record file the server takes, in bytes: kvx2.record_size_limit()
/// in sql/003_trust.sql has the same bound.
constexpr qint64 kServerRecordLimit = 8 * 1024 * 1024;

/// Whether a failed submission's SQLSTATE says the server refused the
/// record for what it holds (data exception 22, integrity constraint 23,
/// program limit 54 (a file over the bound), a PL/pgSQL raise P0): sending
/// the same bytes again would be refused again. Anything else (network,
/// server, rights) is a failure to try again later.
bool isRecordRefusal(const QString &sqlState);

/// The longest comment of a decision, in characters: kvx2.decide_record()
/// in sql/004_approvals.sql has the same bound.
constexpr int kApprovalCommentLimit = 2000;

/// A decision as the server writes it ('approuve', 'a_reprendre', 'retire';
/// empty for None), and back (None for any other word).
QString decisionWord(Approval::Decision decision);
Approval::Decision decisionFromWord(const QString &word);

class ServerLink
{
public:
    /// The schema the program's queries need (the number of the last migration).
    static constexpr int kSchemaVersion = kServerSchemaVersion;

    explicit ServerLink(const ServerSettings &settings, int connectTimeoutS = 5, int statementTimeoutMs = 30000);
    ServerLink(const ServerLink &) = delete;
    ServerLink &operator=(const ServerLink &) = delete;

    /// Connects when not connected and makes sure of the schema. False, with
    /// problem() and error() set, when the server cannot be used. A base
    /// newer than the program is opened for reading: its queries are told
    /// when they fail, and insert() refuses (NewerSchema).
    bool open();
    void close() { m_connection.close(); }
    bool isOpen() const { return m_schemaReady && m_connection.isOpen(); }

    ServerProblem problem() const { return m_connection.problem(); }
    QString error() const { return m_connection.error(); }
    QString problemText() const { return m_connection.problemText(); }
    static QString problemText(ServerProblem problem, const QString &error)
    {
        return ServerConnection::problemText(problem, error);
    }

    /// The schema version of the base (0: none yet); -1 on failure.
    int schemaVersion() { return serverSchemaVersion(m_connection); }

    /// Inserts the records that are not on the server yet, in one
    /// transaction, each behind a savepoint of its own; a record already
    /// there (same key) is left as it is. A record the server refuses for
    /// what it holds (isRecordRefusal()) is left out with the server's
    /// reason in refused (by key) and the others go on; without refused,
    /// it fails the whole. added: how many were new. False, nothing
    /// committed, on any other failure (a base newer than the program is
    /// never written to).
    bool insert(const QVector<ServerUpload> &records, int *added = nullptr, QHash<QString, QString> *refused = nullptr);

    /// The newest records (by the record's date, then upload time) whose
    /// listed texts hold text (case-insensitive; empty: every record), or
    /// whose overall verdict is one of verdicts; at most limit of them.
    bool search(const QString &text, const QVector<RecordData::Verdict> &verdicts, int limit, QVector<ServerRow> *rows);
    /// Every test of one transformer, newest first, at most limit.
    bool transformerHistory(const QString &poste, const QString &transfo, int limit, QVector<ServerRow> *rows);
    /// The record that current follows on the server: same substation and
    /// transformer, an earlier date, or the same date and an earlier upload
    /// than current's own (ownKey, which may not be on the server), never
    /// current itself. previous->found false when there is none. The
    /// candidates are chosen by their listed columns, then the one chosen is
    /// fetched: one whose file is not a record (or not its key's) is passed
    /// over for the one before it, and told in skipped (the operator's words).
    bool previousRecord(
        const RecordData &current, const QString &ownKey, ServerPrevious *previous, QStringList *skipped = nullptr);
    /// The record file of row id, checked against its key.
    bool fetch(qint64 id, QByteArray *bytes, ServerRow *row);

    /// Records an engineer's decision on the record sha256 through
    /// kvx2.decide_record(), which stamps the login and the time; id: the
    /// decision's number. False when the server refuses (not an engineer,
    /// a record it does not have, a comment over kApprovalCommentLimit).
    bool decide(const QString &sha256, Approval::Decision decision, const QString &comment, qint64 *id = nullptr);
    /// The newest decision on each of sha256s that has one, in one query,
    /// readAt set to now; the undecided ones are left out of newest.
    bool approvals(const QStringList &sha256s, QHash<QString, Approval> *newest);
    /// Whether this account may decide (a member of kvx2_ingenieur).
    bool canDecide(bool *engineer);

    /// The connection, for tests and benchmarks.
    QSqlDatabase database() const { return m_connection.database(); }
    /// The statements of transformerHistory() and previousRecord(), for the
    /// benchmark's query plans.
    static QString transformerHistoryQuery();
    static QString previousRecordQuery();

private:
    bool readRows(class QSqlQuery &q, QVector<ServerRow> *rows);
    /// Each row's newest decision.
    bool readApprovals(QVector<ServerRow> *rows);
    /// The first columns of a row read with its record (fetch, previous).
    bool readKeyedRow(class QSqlQuery &q, QByteArray *bytes, ServerRow *row);
    /// The record file of row read; unreadable set (true returned) when it
    /// is not a record, not its key's, or gone. False: the server failed.
    bool readRecord(const ServerRow &row, RecordData *record, QString *unreadable);

    ServerConnection m_connection;
    bool m_schemaReady = false;
    /// The base's schema is newer than kSchemaVersion.
    bool m_schemaNewer = false;
};
