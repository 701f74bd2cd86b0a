/*
 * Reads and writes the fleet's records on the PostgreSQL server through one ServerConnection.
 * open() connects and brings the server's schema up to date, and it notes when the schema is newer
 * than this program; writes (insert, decide) then stop with NewerSchema, while reads go on. Listed
 * reads select rowColumns(), turn each row into a ServerRow with readRow() in the same column
 * order, and then attach each key's newest approval. A record's key is the SHA-256 of its exact
 * bytes, and bytes read back from the server are checked against it before use.
 */
#include "serverlink.h"

#include "common/dateformat.h"
#include "logging.h"
#include "records/recordcolumns.h"
#include "records/recordfile.h"
#include "records/xmlrecord.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// A listed text's column on the server: the record's date is kept as its
// text beside the date it reads as (test_date).
QString columnName(const RecordColumn &c)
{
    // A RecordColumn named "date" maps to the server's date_text; every other name is used as it
    // stands.
    return qstrcmp(c.name, "date") == 0 ? QStringLiteral("date_text") : QLatin1String(c.name);
}

// The columns of a listed row: the server's own, then the record's listed
// texts (the record's date as its text), the verdicts and the overall verdict.
QString rowColumns()
{
    // The order here is the order readRow() reads, value by value; a change to one must be made in
    // the other.
    QStringList names {QStringLiteral("id"), QStringLiteral("sha256"), QStringLiteral("laptop"),
        QStringLiteral("file_name"), QStringLiteral("uploaded_at")};
    for (const RecordColumn &c : recordColumns())
        names << columnName(c);
    names << QStringLiteral("tests") << QStringLiteral("verdict");
    return names.join(QStringLiteral(", "));
}
// The record_xml column after the row's.
constexpr int kXmlColumn = 22;

// A text column: Qt binds a null QString as NULL, an empty field is ''.
QVariant text(const QString &s)
{
    // A null QString would be bound as NULL; an empty but non-null QString keeps an absent field
    // as ''.
    return QVariant(s.isNull() ? QString(QLatin1String("")) : s);
}

// A search text as a LIKE pattern: its own % _ and \ taken literally.
QString likePattern(const QString &text)
{
    QString escaped;
    for (const QChar c : text.toCaseFolded()) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// One row of rowColumns() (the query on it).
void readRow(const QSqlQuery &q, ServerRow *row)
{
    // c walks the columns in rowColumns() order: five of the server's, one per RecordColumn, then
    // tests and verdict.
    int c = 0;
    row->id = q.value(c++).toLongLong();
    row->sha256 = q.value(c++).toString();
    row->laptop = q.value(c++).toString();
    row->fileName = q.value(c++).toString();
    row->uploadedAt = q.value(c++).toDateTime();
    for (const RecordColumn &column : recordColumns())
        column.set(&row->summary, q.value(c++).toString());
    readVerdictLetters(q.value(c++).toString(), &row->summary);
    const QString verdict = q.value(c++).toString();
    // An empty verdict column is read as the letter '-'.
    row->verdict = verdictFromLetter(verdict.isEmpty() ? QLatin1Char('-') : verdict.at(0));
    row->date = recordDate(row->summary.date);
}

// The head alone of a record file's bytes when they end as this program's
// files end (the root's end tag): the rest is curves.
bool readHead(const QByteArray &bytes, RecordData *record)
{
    // Only bytes that end with this root end tag, after trimming, are read for their head alone;
    // any others get the full read in fromBytes().
    static const QByteArray kRootEnd("</DaxoKelvorantum>");
    return bytes.trimmed().endsWith(kRootEnd)
        && xmlrecord::read(bytes, xmlrecord::Scope::Head, true, record, nullptr) == xmlrecord::Outcome::Done;
}

} // namespace

bool ServerUpload::fromBytes(const QString &fileName, const QByteArray &bytes, RatioBasis basis, ServerUpload *upload,
    QString *error, bool headOnly)
{
    RecordData record;
    // When headOnly is false, or the head read fails, the full record is parsed; only this full
    // read sets error.
    if (!(headOnly && readHead(bytes, &record)) && !recordFromXml(bytes, &record, error))
        return false;
    // The key comes from the exact bytes sent, not from the parsed record.
    upload->sha256 = recordKey(bytes);
    upload->fileName = fileName;
    upload->bytes = bytes;
    // The verdict is taken from the record before it is moved into the upload on the next line.
    upload->verdict = overallVerdict(record, analyseRatios(record, basis));
    upload->record = std::move(record);
    return true;
}

QString recordKey(const QByteArray &bytes)
{
    // 32 hash bytes give 64 lowercase hex characters, the form compared with the server's sha256
    // column.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

ServerLink::ServerLink(const ServerSettings &settings, int connectTimeoutS, int statementTimeoutMs)
    : m_connection(settings, connectTimeoutS, statementTimeoutMs)
{ }

bool ServerLink::open()
{
    // An open link returns at once, without looking at the schema again.
    if (isOpen())
        return true;
    if (!m_connection.open())
        return false;
    // Stays false until the migration succeeds, so a failed migration leaves the schema marked not
    // ready.
    m_schemaReady = false;
    int version = 0;
    if (!migrateServerSchema(m_connection, &version))
        return false;
    m_schemaReady = true;
    m_schemaNewer = version > kSchemaVersion;
    // A successful open clears any problem left from an earlier failure.
    m_connection.clearProblem();
    return true;
}

bool isRecordRefusal(const QString &sqlState)
{
    // An error whose SQLSTATE starts with one of these classes is held to be about the record
    // sent, so insert() can set that record aside, not the whole batch.
    for (const char *refusalClass : {"22", "23", "54", "P0"})
        if (sqlState.startsWith(QLatin1String(refusalClass)))
            return true;
    return false;
}

// One transaction for the batch. With refused given, each record runs inside its own savepoint,
// and a record-level refusal rolls back only that record; without it, any error rolls back all.
// added is set only after the commit succeeds.
bool ServerLink::insert(const QVector<ServerUpload> &records, int *added, QHash<QString, QString> *refused)
{
    if (added)
        *added = 0;
    if (!open())
        return false;
    // Its rules may have changed in ways this program cannot know.
    if (m_schemaNewer)
        return m_connection.fail(ServerProblem::NewerSchema,
            QStringLiteral("schema newer than version %1").arg(kSchemaVersion));
    QSqlDatabase db = database();
    if (!db.transaction())
        return m_connection.failQuery(QStringLiteral("insert"), db.lastError());
    // Rolls the transaction back before noting the error, so the connection is not left inside an
    // aborted transaction.
    const auto fail = [&](const QString &what, const QSqlError &e) {
        db.rollback();
        return m_connection.failQuery(what, e);
    };
    // The server reads the listed columns from the bytes and stamps the row
    // itself; the laptop's and the file's names are for information.
    QSqlQuery q(db);
    QSqlQuery savepoint(db);
    // Prepared once; each pass binds its three values again before exec().
    q.prepare(QStringLiteral("SELECT kvx2.submit_record(?, ?, ?)"));
    int count = 0;
    const QString laptop = m_connection.settings().laptopName();
    for (const ServerUpload &u : records) {
        if (refused && !savepoint.exec(QStringLiteral("SAVEPOINT record")))
            return fail(QStringLiteral("insert"), savepoint.lastError());
        q.addBindValue(QVariant(u.bytes));
        q.addBindValue(text(laptop));
        q.addBindValue(text(u.fileName));
        if (!q.exec() || !q.next()) {
            const QSqlError e = q.lastError();
            if (!refused || !isRecordRefusal(e.nativeErrorCode()))
                return fail(QStringLiteral("insert"), e);
            // Set aside; the others go on.
            if (!savepoint.exec(QStringLiteral("ROLLBACK TO SAVEPOINT record")))
                return fail(QStringLiteral("insert"), savepoint.lastError());
            QString reason = e.databaseText().trimmed();
            // "ERROR:  value too long" becomes "value too long".
            if (reason.startsWith(QLatin1String("ERROR:")))
                reason = reason.mid(6).trimmed();
            qCDebug(lcFleet) << "insert: refused" << u.fileName << e.nativeErrorCode() << reason;
            // Keyed by the record's SHA-256; Qt's own text is used when the server gave no reason.
            refused->insert(u.sha256, reason.isEmpty() ? e.text() : reason);
            continue;
        }
        // Counts only the records for which submit_record returned true.
        count += q.value(0).toBool() ? 1 : 0;
        if (refused && !savepoint.exec(QStringLiteral("RELEASE SAVEPOINT record")))
            return fail(QStringLiteral("insert"), savepoint.lastError());
    }
    if (!db.commit())
        return fail(QStringLiteral("commit"), db.lastError());
    if (added)
        *added = count;
    return true;
}

bool ServerLink::readRows(QSqlQuery &q, QVector<ServerRow> *rows)
{
    // Cleared first, so a failure leaves no rows from an earlier call.
    rows->clear();
    while (q.next()) {
        ServerRow row;
        readRow(q, &row);
        rows->append(std::move(row));
    }
    // An error met while stepping through the rows is caught here, after the loop, and turned into
    // a failure.
    if (q.lastError().isValid())
        return m_connection.failQuery(QStringLiteral("read"), q.lastError());
    return true;
}

bool ServerLink::readKeyedRow(QSqlQuery &q, QByteArray *bytes, ServerRow *row)
{
    readRow(q, row);
    *bytes = q.value(kXmlColumn).toByteArray();
    if (recordKey(*bytes) != row->sha256)
        return m_connection.fail(ServerProblem::Other,
            QCoreApplication::translate("ServerLink", "l'enregistrement %1 du serveur ne correspond pas à sa clé")
                .arg(row->fileName));
    return true;
}

// The conditions are joined with OR: a row matches the text or any of the verdicts; with neither,
// the newest rows up to limit are listed. Verdict letters go into the SQL text itself; the pattern
// and the limit are bound, in their placeholders' order.
bool ServerLink::search(
    const QString &text, const QVector<RecordData::Verdict> &verdicts, int limit, QVector<ServerRow> *rows)
{
    rows->clear();
    if (!open())
        return false;
    QStringList conditions;
    if (!text.isEmpty())
        conditions << QStringLiteral("search_text LIKE ?");
    for (const RecordData::Verdict v : verdicts)
        conditions << QStringLiteral("verdict = '%1'").arg(verdictLetter(v));
    QSqlQuery q(database());
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT %1 FROM kvx2.records %2 ORDER BY test_date DESC NULLS LAST, uploaded_at DESC "
                       "LIMIT ?")
            .arg(rowColumns(),
                conditions.isEmpty() ? QString() : QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" OR "))));
    if (!text.isEmpty())
        q.addBindValue(likePattern(text));
    q.addBindValue(limit);
    if (!q.exec())
        return m_connection.failQuery(QStringLiteral("search"), q.lastError());
    return readRows(q, rows) && readApprovals(rows);
}

QString ServerLink::transformerHistoryQuery()
{
    // The poste and transfo keys are bound after TransformerKey::fold(), matching the form the
    // server's key columns are compared in.
    return QStringLiteral("SELECT %1 FROM kvx2.records WHERE poste_key = ? AND transfo_key = ? "
                          "ORDER BY test_date DESC NULLS LAST, uploaded_at DESC LIMIT ?")
        .arg(rowColumns());
}

QString ServerLink::previousRecordQuery()
{
    // The listed columns only (no record file): "test_date <= ?" lets the
    // transformer index bound the scan; the OR keeps, on the same date, what
    // reached the server before this record. The offset passes over the
    // later rows that could not be read.
    return QStringLiteral("SELECT %1 FROM kvx2.records WHERE poste_key = ? AND transfo_key = ? "
                          "AND sha256 <> ? AND test_date <= ? AND (test_date < ? OR uploaded_at < "
                          "coalesce((SELECT uploaded_at FROM kvx2.records WHERE sha256 = ?), 'infinity')) "
                          "ORDER BY test_date DESC NULLS LAST, uploaded_at DESC LIMIT 1 OFFSET ?")
        .arg(rowColumns());
}

bool ServerLink::transformerHistory(const QString &poste, const QString &transfo, int limit, QVector<ServerRow> *rows)
{
    rows->clear();
    if (!open())
        return false;
    QSqlQuery q(database());
    q.setForwardOnly(true);
    q.prepare(transformerHistoryQuery());
    q.addBindValue(TransformerKey::fold(poste));
    q.addBindValue(TransformerKey::fold(transfo));
    q.addBindValue(limit);
    if (!q.exec())
        return m_connection.failQuery(QStringLiteral("transformer history"), q.lastError());
    return readRows(q, rows) && readApprovals(rows);
}

// A record without a valid date returns true with found false, before connecting. Otherwise, each
// pass asks for the older-th candidate: an unreadable one is added to skipped and the next offset
// is tried. The loop ends on the first readable record, or on no row left (true, found false).
bool ServerLink::previousRecord(
    const RecordData &current, const QString &ownKey, ServerPrevious *previous, QStringList *skipped)
{
    *previous = ServerPrevious();
    const QDate date = recordDate(current.date);
    if (!date.isValid())
        return true;
    if (!open())
        return false;
    const TransformerKey key = TransformerKey::of(current);
    for (int older = 0;; ++older) {
        QSqlQuery q(database());
        q.setForwardOnly(true);
        q.prepare(previousRecordQuery());
        // The values in placeholder order: poste, transfo, ownKey for "sha256 <>", date for "<=",
        // date for "<", ownKey for the subquery, then older as the offset.
        for (const QVariant &v : {text(key.poste), text(key.transfo), text(ownKey), QVariant(date), QVariant(date),
                 text(ownKey), QVariant(older)})
            q.addBindValue(v);
        if (!q.exec())
            return m_connection.failQuery(QStringLiteral("previous record"), q.lastError());
        if (!q.next())
            return q.lastError().isValid() ? m_connection.failQuery(QStringLiteral("previous record"), q.lastError())
                                           : true;
        ServerRow row;
        readRow(q, &row);
        // Frees the result before readRecord() runs its own query on the same connection.
        q.finish();
        QString unreadable;
        RecordData record;
        // False only when the server itself failed; a record that cannot be used comes back
        // through unreadable.
        if (!readRecord(row, &record, &unreadable))
            return false;
        if (!unreadable.isEmpty()) {
            // An older test of the transformer may still be read.
            if (skipped)
                *skipped << unreadable;
            continue;
        }
        // The listed columns are replaced by the full record that was just read.
        row.summary = record;
        row.date = recordDate(record.date);
        previous->found = true;
        previous->row = std::move(row);
        previous->record = std::move(record);
        return true;
    }
}

// Three outcomes: false on a failed query; true with unreadable set when the row is gone, its
// bytes do not match its key, or they cannot be parsed; true with record filled otherwise. On a
// key mismatch, record is left untouched.
bool ServerLink::readRecord(const ServerRow &row, RecordData *record, QString *unreadable)
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT record_xml FROM kvx2.records WHERE id = ?"));
    q.addBindValue(row.id);
    if (!q.exec())
        return m_connection.failQuery(QStringLiteral("fetch"), q.lastError());
    if (!q.next()) {
        if (q.lastError().isValid())
            return m_connection.failQuery(QStringLiteral("fetch"), q.lastError());
        *unreadable = QCoreApplication::translate("ServerLink", "l'enregistrement n'est plus sur le serveur");
        return true;
    }
    const QByteArray bytes = q.value(0).toByteArray();
    QString error;
    if (recordKey(bytes) != row.sha256)
        *unreadable
            = QCoreApplication::translate("ServerLink", "l'enregistrement %1 du serveur ne correspond pas à sa clé")
                  .arg(row.fileName);
    else if (!recordFromXml(bytes, record, &error))
        *unreadable = QCoreApplication::translate("ServerLink", "l'enregistrement %1 du serveur est illisible : %2")
                          .arg(row.fileName, error);
    return true;
}

bool ServerLink::fetch(qint64 id, QByteArray *bytes, ServerRow *row)
{
    if (!open())
        return false;
    QSqlQuery q(database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1, record_xml FROM kvx2.records WHERE id = ?").arg(rowColumns()));
    q.addBindValue(id);
    if (!q.exec())
        return m_connection.failQuery(QStringLiteral("fetch"), q.lastError());
    // Unlike in readRecord(), a row that has gone is a failure here.
    if (!q.next())
        return m_connection.fail(ServerProblem::Other,
            QCoreApplication::translate("ServerLink", "l'enregistrement n'est plus sur le serveur"));
    return readKeyedRow(q, bytes, row);
}

// The words the server stores for decisions; None has no word and gives an empty string.
QString decisionWord(Approval::Decision decision)
{
    switch (decision) {
    case Approval::Decision::Approved:
        return QStringLiteral("approuve");
    case Approval::Decision::ToRework:
        return QStringLiteral("a_reprendre");
    case Approval::Decision::Withdrawn:
        return QStringLiteral("retire");
    case Approval::Decision::None:
        break;
    }
    return QString();
}

Approval::Decision decisionFromWord(const QString &word)
{
    // The inverse of decisionWord(): an unknown or empty word gives None.
    for (const auto d : {Approval::Decision::Approved, Approval::Decision::ToRework, Approval::Decision::Withdrawn})
        if (word == decisionWord(d))
            return d;
    return Approval::Decision::None;
}

bool ServerLink::decide(const QString &sha256, Approval::Decision decision, const QString &comment, qint64 *id)
{
    // id is 0 whenever the decision was not recorded.
    if (id)
        *id = 0;
    if (!open())
        return false;
    if (m_schemaNewer)
        return m_connection.fail(
            ServerProblem::NewerSchema, QStringLiteral("schema newer than version %1").arg(kSchemaVersion));
    QSqlQuery q(database());
    q.prepare(QStringLiteral("SELECT kvx2.decide_record(?, ?, ?)"));
    q.addBindValue(text(sha256));
    q.addBindValue(text(decisionWord(decision)));
    // No comment is none at all, not an empty one.
    q.addBindValue(comment.trimmed().isEmpty() ? QVariant(QVariant::String) : QVariant(comment));
    if (!q.exec() || !q.next()) {
        const QSqlError e = q.lastError();
        // The server's own reason (a record it does not have, a decision it
        // does not know) is the operator's.
        if (e.nativeErrorCode().startsWith(QLatin1String("P0"))
            || e.nativeErrorCode().startsWith(QLatin1String("22"))) {
            QString reason = e.databaseText().trimmed();
            if (reason.startsWith(QLatin1String("ERROR:")))
                reason = reason.mid(6).trimmed();
            return m_connection.fail(ServerProblem::Other, reason);
        }
        return m_connection.failQuery(QStringLiteral("decide"), e);
    }
    if (id)
        *id = q.value(0).toLongLong();
    return true;
}

bool ServerLink::approvals(const QStringList &sha256s, QHash<QString, Approval> *newest)
{
    newest->clear();
    // An empty list returns true without connecting.
    if (sha256s.isEmpty())
        return true;
    if (!open())
        return false;
    // The keys as one array literal: each quoted, its quotes and
    // backslashes escaped (a key is hex, but the server is told nothing raw).
    QStringList quoted;
    // key is a copy, so replace() leaves sha256s unchanged. The keys ab and cd give the literal
    // {"ab","cd"}.
    for (QString key : sha256s)
        quoted << QLatin1Char('"')
                + key.replace(QLatin1String("\\"), QLatin1String("\\\\"))
                      .replace(QLatin1String("\""), QLatin1String("\\\""))
                + QLatin1Char('"');
    QSqlQuery q(database());
    q.setForwardOnly(true);
    // Each key's newest decision through the index on (sha256, id).
    q.prepare(QStringLiteral(
        "SELECT k.sha256, a.id, a.decision, a.decided_by, a.decided_at, a.comment "
        "FROM unnest(CAST(? AS text[])) AS k(sha256) CROSS JOIN LATERAL "
        "(SELECT id, decision, decided_by, decided_at, comment FROM kvx2.approvals d WHERE d.sha256 = k.sha256 "
        "ORDER BY d.id DESC LIMIT 1) a"));
    q.addBindValue(QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}'));
    if (!q.exec())
        return m_connection.failQuery(QStringLiteral("approvals"), q.lastError());
    // One UTC instant stamps every approval read by this call.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    while (q.next()) {
        Approval a;
        a.id = q.value(1).toLongLong();
        a.decision = decisionFromWord(q.value(2).toString());
        a.decidedBy = q.value(3).toString();
        a.decidedAt = q.value(4).toDateTime();
        a.comment = q.value(5).toString();
        a.readAt = now;
        newest->insert(q.value(0).toString(), a);
    }
    if (q.lastError().isValid())
        return m_connection.failQuery(QStringLiteral("approvals"), q.lastError());
    return true;
}

bool ServerLink::readApprovals(QVector<ServerRow> *rows)
{
    QStringList keys;
    for (const ServerRow &r : *rows)
        keys << r.sha256;
    QHash<QString, Approval> newest;
    if (!approvals(keys, &newest))
        return false;
    for (ServerRow &r : *rows)
        r.approval = newest.value(r.sha256);
    return true;
}

bool ServerLink::canDecide(bool *engineer)
{
    *engineer = false;
    if (!open())
        return false;
    QSqlQuery q(database());
    // True when the session's account is a member of the kvx2_ingenieur role.
    if (!q.exec(QStringLiteral("SELECT pg_has_role(session_user, 'kvx2_ingenieur', 'MEMBER')")) || !q.next())
        return m_connection.failQuery(QStringLiteral("can decide"), q.lastError());
    *engineer = q.value(0).toBool();
    return true;
}
