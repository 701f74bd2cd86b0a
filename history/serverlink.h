#pragma once

#include "analysis/ratioanalysis.h"
#include "config/serversettings.h"
#include "records/recorddata.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

/// What went wrong with the record server, in the operator's terms.
enum class ServerProblem {
    None,
    Settings, ///< the "serveur" section of config.xml cannot be used
    Unreachable, ///< no answer: host unknown, nothing listening, network down, connection lost
    Authentication, ///< the server refused the account or its password
    Tls, ///< the server's certificate or the TLS set-up was refused
    Schema, ///< the base is older than the program and this account may not bring it up to date
    Refused, ///< the account may not do what was asked
    Queue, ///< the outbox on this laptop cannot be read or marked
    Other,
};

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
    /// When the file at path still holds these bytes, only its head is read
    /// (the history's summary reader): the whole record costs a hundred
    /// times more.
    static bool fromBytes(const QString &fileName, const QByteArray &bytes, RatioBasis basis, ServerUpload *upload,
        QString *error, const QString &path = QString());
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
/// Substation or transformer as the server's keys hold them: trimmed,
/// case-folded, as the history compares them, and cut at 256 characters.
QString serverKey(const QString &text);

/// A connection to the fleet's PostgreSQL base, for one thread: the
/// uploader's, or the window's for the history and "Comparer". Every value
/// goes in as a bound parameter; the password is libpq's business
/// (~/.pgpass), never this class's.
///
/// open() connects and, at the first contact, brings the schema up to date
/// with the migrations built into the program (kvx2.schema_version), in one
/// transaction under a lock on kvx2.schema_version (only the administrator
/// may take it) so that two laptops never apply them together.
class ServerLink
{
public:
    /// The schema the program's queries need (the number of the last migration).
    static constexpr int kSchemaVersion = 3;

    explicit ServerLink(const ServerSettings &settings, int connectTimeoutS = 5, int statementTimeoutMs = 30000);
    ~ServerLink();
    ServerLink(const ServerLink &) = delete;
    ServerLink &operator=(const ServerLink &) = delete;

    /// Connects when not connected and makes sure of the schema. False, with
    /// problem() and error() set, when the server cannot be used.
    bool open();
    void close();
    bool isOpen() const { return m_ready; }

    ServerProblem problem() const { return m_problem; }
    /// libpq's or the server's own words, for the debug output and the
    /// "Other" problem; never holds a password.
    QString error() const { return m_error; }
    /// The problem as the status bar and the boxes say it ("" for None).
    QString problemText() const;
    static QString problemText(ServerProblem problem, const QString &error);

    /// The schema version of the base (0: none yet); -1 on failure.
    int schemaVersion();

    /// Inserts the records that are not on the server yet, in one
    /// transaction; a record already there (same key) is left as it is.
    /// added: how many were new. False, nothing committed, on failure.
    bool insert(const QVector<ServerUpload> &records, int *added = nullptr);

    /// The newest records (by the record's date, then upload time) whose
    /// listed texts hold text (case-insensitive; empty: every record), or
    /// whose overall verdict is one of verdicts; at most limit of them.
    bool search(const QString &text, const QVector<RecordData::Verdict> &verdicts, int limit, QVector<ServerRow> *rows);
    /// Every test of one transformer, newest first, at most limit.
    bool transformerHistory(const QString &poste, const QString &transfo, int limit, QVector<ServerRow> *rows);
    /// The record that current follows on the server: same substation and
    /// transformer, an earlier date, or the same date and an earlier upload
    /// than current's own (ownKey, which may not be on the server), never
    /// current itself. previous->found false when there is none.
    bool previousRecord(const RecordData &current, const QString &ownKey, ServerPrevious *previous);
    /// The record file of row id, checked against its key.
    bool fetch(qint64 id, QByteArray *bytes, ServerRow *row);

    /// The connection, for tests and benchmarks.
    QSqlDatabase database() const;
    /// The statements of transformerHistory() and previousRecord(), for the
    /// benchmark's query plans.
    static QString transformerHistoryQuery();
    static QString previousRecordQuery();

private:
    bool fail(ServerProblem problem, const QString &error);
    bool failQuery(const QString &what, const class QSqlError &error);
    bool migrate();
    bool readRows(class QSqlQuery &q, QVector<ServerRow> *rows);

    ServerSettings m_settings;
    QString m_name;
    bool m_ready = false;
    ServerProblem m_problem = ServerProblem::None;
    QString m_error;
};

/// Keeps a record fetched from the server in folder (created when missing)
/// under its laptop's file name and the start of its key, all-or-nothing;
/// the path, or empty with error set.
QString keepServerRecord(const QString &folder, const ServerRow &row, const QByteArray &bytes, QString *error);
