/*
 * Links the program to the shared PostgreSQL base of records through Qt's QPSQL driver: it brings
 * the base's schema up to date from the SQL files built in as resources, sends records, and reads
 * rows back for search, a transformer's history, the previous record and a single download. Each
 * public query first calls open(), which checks the settings, connects and migrates once, then
 * marks the link ready until close(). Every failure goes through fail(), which keeps a
 * ServerProblem and a message for problemText() and closes the connection when the server could
 * not be reached, so the next open() connects again. Rows are read by position, in the order of
 * kRowColumns, with record_xml appended as column 22 where the whole file is wanted.
 */
#include "serverlink.h"

#include "common/dateformat.h"
#include "logging.h"
#include "records/recordfile.h"
#include "records/savefile.h"
#include "recordsummary.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <array>

// The migrations live in a static library: nothing would pull them into
// the program without this reference.
static void initServerResources()
{
    // Registers the resource named server, from which migrationFile() reads ":/history/sql/...";
    // every ServerLink constructor calls this before any migration can run.
    Q_INIT_RESOURCE(server);
}

namespace {

// The order is relied on: readRows() and the hand-read rows take id, sha256, laptop, file_name and
// uploaded_at as columns 0 to 4, the info fields next, then couplage to ucc, tests as column 20
// and verdict as 21; a query that appends record_xml finds it at 22.
const char kRowColumns[] = "id, sha256, laptop, file_name, uploaded_at, releveur, date_text, poste, code_gdo, "
                           "num_transfo, puissance, fabricant, tension_ht1, fusible, tension_bt, gamme_mesure, "
                           "couplage, prise, pas, ucc, tests, verdict";

// Pass gives 'P', Fail gives 'F', anything else '-'. search() writes these letters straight into
// its SQL, so only these three characters reach it.
QChar verdictLetter(RecordData::Verdict v)
{
    return v == RecordData::Verdict::Pass ? QLatin1Char('P')
        : v == RecordData::Verdict::Fail  ? QLatin1Char('F')
                                          : QLatin1Char('-');
}

// The inverse of verdictLetter(): any character but 'P' or 'F', '-' included, reads as None.
RecordData::Verdict verdictOf(QChar c)
{
    return c == QLatin1Char('P') ? RecordData::Verdict::Pass
        : c == QLatin1Char('F')  ? RecordData::Verdict::Fail
                                 : RecordData::Verdict::None;
}

// A text column: Qt binds a null QString as NULL, an empty field is ''.
QVariant text(const QString &s)
{
    // QLatin1String("") builds an empty but non-null QString, so a missing name is sent as ''
    // instead of NULL.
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

// PostgreSQL's SQLSTATE decides first: class 28 is an authorization failure, class 08 and 57P01 to
// 57P03 a lost or refused connection, 42501 missing privilege. Without a known state the message
// words decide, authentication before TLS before reachability, so a message naming both a password
// and SSL counts as Authentication.
ServerProblem classify(const QString &message, const QString &sqlState)
{
    if (sqlState.startsWith(QLatin1String("28")))
        return ServerProblem::Authentication;
    if (sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01")
        || sqlState == QLatin1String("57P02") || sqlState == QLatin1String("57P03"))
        return ServerProblem::Unreachable;
    if (sqlState == QLatin1String("42501"))
        return ServerProblem::Refused;
    const QString m = message.toLower();
    const auto has = [&m](const char *s) { return m.contains(QLatin1String(s)); };
    if (has("password") || has("authentication") || has("pg_hba.conf") || (has("role") && has("does not exist")))
        return ServerProblem::Authentication;
    if (has("ssl") || has("certificate"))
        return ServerProblem::Tls;
    if (has("could not connect") || has("connection refused") || has("could not translate host name")
        || has("timeout expired") || has("server closed the connection") || has("terminating connection")
        || has("no connection to the server") || has("network is unreachable") || has("no route to host")
        || (has("connection to server") && has("failed")))
        return ServerProblem::Unreachable;
    return ServerProblem::Other;
}

// A script's statements, one by one: the driver runs only the first of
// several sent at once and says nothing of the others' errors. Splits at
// the semicolons outside quotes, dollar quotes and comments.
QStringList statements(const QString &script)
{
    QStringList list;
    QString current;
    QString dollarTag; // inside $tag$ ... $tag$ when not empty
    bool inQuote = false;
    for (int i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        // Inside a dollar quote everything is copied, semicolons included, until the same tag
        // appears again.
        if (!dollarTag.isEmpty()) {
            if (script.midRef(i).startsWith(dollarTag)) {
                current += dollarTag;
                // One less than the tag's length: the loop's ++i steps past its last character.
                i += dollarTag.size() - 1;
                dollarTag.clear();
            } else {
                current += c;
            }
            continue;
        }
        if (inQuote) {
            inQuote = c != QLatin1Char('\'');
            current += c;
            continue;
        }
        // A line comment is dropped up to its line break; a break is written instead so the words
        // on either side stay apart, and the loop's ++i skips the original one.
        if (c == QLatin1Char('-') && script.midRef(i).startsWith(QLatin1String("--"))) {
            const int end = script.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? script.size() : end;
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('\'')) {
            inQuote = true;
        } else if (c == QLatin1Char('$')) {
            // A $ opens a dollar quote only when another $ follows with nothing but letters,
            // digits or _ between: "$$" and "$body$" do, "$1, $2" does not and is copied as plain
            // text.
            const int end = script.indexOf(QLatin1Char('$'), i + 1);
            const QString tag = end < 0 ? QString() : script.mid(i, end - i + 1);
            bool word = true;
            for (int k = 1; k + 1 < tag.size(); ++k)
                word = word && (tag.at(k).isLetterOrNumber() || tag.at(k) == QLatin1Char('_'));
            if (!tag.isEmpty() && word) {
                dollarTag = tag;
                current += tag;
                i = end;
                continue;
            }
        } else if (c == QLatin1Char(';')) {
            // The semicolon itself is not kept, and an empty statement between two semicolons is
            // dropped.
            if (!current.trimmed().isEmpty())
                list << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        list << current.trimmed();
    return list;
}

QString migrationFile(int version)
{
    // Version v maps to kFiles[v - 1], so v runs from 1 to kSchemaVersion: migrationFile(3) is
    // ":/history/sql/003_trust.sql".
    static const char *const kFiles[] = {"001_records.sql", "002_search.sql", "003_trust.sql"};
    static_assert(sizeof(kFiles) / sizeof(kFiles[0]) == ServerLink::kSchemaVersion, "one file per migration");
    return QStringLiteral(":/history/sql/") + QLatin1String(kFiles[version - 1]);
}

} // namespace

// When path is given and its current bytes are exactly bytes, the head-only readRecordSummary()
// fills the record; otherwise bytes are parsed whole by recordFromXml(), the only step whose
// failure is returned. The key and the stored bytes always come from bytes, never from the file.
bool ServerUpload::fromBytes(const QString &fileName, const QByteArray &bytes, RatioBasis basis, ServerUpload *upload,
    QString *error, const QString &path)
{
    RecordData record;
    bool read = false;
    if (!path.isEmpty()) {
        QFile file(path);
        read = file.open(QIODevice::ReadOnly) && file.size() == bytes.size() && file.readAll() == bytes
            && readRecordSummary(path, &record, nullptr);
    }
    if (!read && !recordFromXml(bytes, &record, error))
        return false;
    upload->sha256 = recordKey(bytes);
    upload->fileName = fileName;
    upload->bytes = bytes;
    upload->verdict = overallVerdict(record, analyseRatios(record, basis));
    upload->record = std::move(record);
    return true;
}

// toHex() gives lower-case hex, so the key is 64 lower-case characters and compares equal to what
// the server stores.
QString recordKey(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Trims and case-folds, then keeps the first 256 code points: counting UCS-4 units never splits a
// surrogate pair, and a 300-character name keeps its first 256.
QString serverKey(const QString &text)
{
    // The server cuts its keys at 256 characters (kvx2.record_key()): the
    // transformer index's rows must stay under PostgreSQL's limit.
    const QString key = text.trimmed().toCaseFolded();
    const QVector<uint> chars = key.toUcs4();
    return chars.size() <= 256 ? key : QString::fromUcs4(chars.constData(), 256);
}

// A process-wide counter gives each link its own connection name, kvx2server-0, -1 and so on, so
// links never share Qt's connection. The connection is only described here; open() connects.
ServerLink::ServerLink(const ServerSettings &settings, int connectTimeoutS, int statementTimeoutMs)
    : m_settings(settings)
{
    initServerResources();
    static QAtomicInt counter;
    m_name = QStringLiteral("kvx2server-%1").arg(counter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setDatabaseName(settings.database);
    db.setUserName(settings.user);
    db.setConnectOptions(settings.connectOptions(connectTimeoutS, statementTimeoutMs));
}

// The inner scope drops the QSqlDatabase handle before removeDatabase(), which Qt otherwise
// reports as a connection still in use.
ServerLink::~ServerLink()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase ServerLink::database() const
{
    // false: getting the handle never opens the connection by itself.
    return QSqlDatabase::database(m_name, false);
}

// Always returns false, so callers end with return fail(...); the problem and message stay until
// the next successful open().
bool ServerLink::fail(ServerProblem problem, const QString &error)
{
    m_problem = problem;
    m_error = error;
    qCDebug(lcHistory) << "server:" << error;
    // After a lost connection the driver still calls itself open.
    if (problem == ServerProblem::Unreachable)
        close();
    return false;
}

// The server's own text is preferred; classify() sees it with the driver's text and the native
// SQLSTATE.
bool ServerLink::failQuery(const QString &what, const QSqlError &error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return fail(classify(text + QLatin1Char(' ') + error.driverText(), error.nativeErrorCode()),
        what + QStringLiteral(": ") + text.trimmed());
}

// The settings are checked on every call, even when ready; once m_ready, the connection is not
// looked at again until close(). Success clears the last problem.
bool ServerLink::open()
{
    if (!m_settings.isEnabled())
        return fail(
            ServerProblem::Settings, QCoreApplication::translate("ServerLink", "aucun serveur dans config.xml"));
    if (!m_settings.problem.isEmpty())
        return fail(ServerProblem::Settings, m_settings.problem);
    if (m_ready)
        return true;
    QSqlDatabase db = database();
    if (!db.isValid())
        return fail(
            ServerProblem::Other, QCoreApplication::translate("ServerLink", "pilote PostgreSQL (QPSQL) absent"));
    if (!db.isOpen() && !db.open()) {
        const QSqlError e = db.lastError();
        return fail(classify(e.databaseText() + QLatin1Char(' ') + e.driverText(), e.nativeErrorCode()),
            e.databaseText().trimmed().isEmpty() ? e.text() : e.databaseText().trimmed());
    }
    if (!migrate())
        return false;
    m_ready = true;
    m_problem = ServerProblem::None;
    m_error.clear();
    return true;
}

// Clearing m_ready makes the next open() reconnect and check the schema again.
void ServerLink::close()
{
    m_ready = false;
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
}

// -1 when a query failed (the problem is kept), 0 when the version table does not exist yet,
// otherwise the highest version noted in it.
int ServerLink::schemaVersion()
{
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("SELECT to_regclass('kvx2.schema_version') IS NOT NULL")) || !q.next()) {
        failQuery(QStringLiteral("schema version"), q.lastError());
        return -1;
    }
    if (!q.value(0).toBool())
        return 0;
    if (!q.exec(QStringLiteral("SELECT coalesce(max(version), 0) FROM kvx2.schema_version")) || !q.next()) {
        failQuery(QStringLiteral("schema version"), q.lastError());
        return -1;
    }
    return q.value(0).toInt();
}

bool ServerLink::migrate()
{
    const int found = schemaVersion();
    if (found < 0)
        return false;
    // A base newer than this program is used as it is.
    if (found >= kSchemaVersion)
        return true;
    QSqlDatabase db = database();
    // Every missing migration runs in this one transaction: a failure rolls all of them back,
    // leaving the base at found.
    if (!db.transaction())
        return failQuery(QStringLiteral("migration"), db.lastError());
    // One query object per statement: the driver frees a prepared statement
    // when the next one is prepared, which an aborted transaction refuses.
    const auto abandon = [&](const QString &what, const QSqlError &e) {
        db.rollback();
        failQuery(what, e);
        // A privilege refusal means this account cannot migrate; it is told as a Schema problem
        // naming both versions, for instance base 2 where 3 is expected.
        if (m_problem == ServerProblem::Refused) {
            m_problem = ServerProblem::Schema;
            m_error = QCoreApplication::translate("ServerLink",
                "la base est en version %1, ce programme attend la version %2 : un compte "
                "administrateur doit s'y connecter une fois")
                          .arg(found)
                          .arg(kSchemaVersion);
        }
        return false;
    };
    // Taken inside the migration transaction: two laptops meeting a new base
    // at once apply the migrations one after the other, the second finding
    // them done. Only the administrator may write the version table, and so
    // take this lock; a base without it yet has no migration to wait for.
    if (found > 0) {
        QSqlQuery lock(db);
        if (!lock.exec(QStringLiteral("LOCK TABLE kvx2.schema_version IN EXCLUSIVE MODE")))
            return abandon(QStringLiteral("migration lock"), lock.lastError());
    }
    // Another laptop may have done it while this one waited for the lock.
    const int version = schemaVersion();
    // schemaVersion() has already kept the problem.
    if (version < 0) {
        db.rollback();
        return false;
    }
    // Tables belong to the owning role, whose default rights give the
    // technicians and engineers theirs (roles.sql), not to the account.
    {
        QSqlQuery role(db);
        // Switches to kvx2_admin only when that role exists, is not already the account, and the
        // account is a member; SET LOCAL lasts until the transaction ends.
        if (!role.exec(QStringLiteral("SELECT EXISTS (SELECT FROM pg_roles WHERE rolname = 'kvx2_admin') AND "
                                      "current_user <> 'kvx2_admin'"))
            || !role.next())
            return abandon(QStringLiteral("migration role"), role.lastError());
        if (role.value(0).toBool()) {
            if (!role.exec(QStringLiteral("SELECT pg_has_role('kvx2_admin', 'MEMBER')")) || !role.next())
                return abandon(QStringLiteral("migration role"), role.lastError());
            if (role.value(0).toBool() && !role.exec(QStringLiteral("SET LOCAL ROLE kvx2_admin")))
                return abandon(QStringLiteral("migration role"), role.lastError());
        }
    }
    // From the next version up: at version 1 this applies 002 and 003, noting each in
    // kvx2.schema_version.
    for (int v = version + 1; v <= kSchemaVersion; ++v) {
        QFile file(migrationFile(v));
        if (!file.open(QIODevice::ReadOnly)) {
            db.rollback();
            return fail(ServerProblem::Other, QStringLiteral("migration %1 missing").arg(v));
        }
        // One statement per query, as statements() splits them; the first failing one abandons the
        // whole migration.
        for (const QString &statement : statements(QString::fromUtf8(file.readAll()))) {
            QSqlQuery apply(db);
            if (!apply.exec(statement))
                return abandon(QStringLiteral("migration %1").arg(v), apply.lastError());
        }
        QSqlQuery note(db);
        note.prepare(QStringLiteral("INSERT INTO kvx2.schema_version (version) VALUES (?)"));
        note.addBindValue(v);
        if (!note.exec())
            return abandon(QStringLiteral("migration %1").arg(v), note.lastError());
        qCDebug(lcHistory) << "server: schema migrated to version" << v;
    }
    if (!db.commit())
        return failQuery(QStringLiteral("migration"), db.lastError());
    return true;
}

QString ServerLink::problemText() const
{
    return problemText(m_problem, m_error);
}

// Static, so a caller holding only a problem and a message gets the same wording; Other and
// unknown values fall to the generic "Serveur : %1".
QString ServerLink::problemText(ServerProblem problem, const QString &error)
{
    switch (problem) {
    case ServerProblem::None:
        return QString();
    case ServerProblem::Settings:
        return QCoreApplication::translate("ServerLink", "Serveur : réglages de config.xml inutilisables (%1)")
            .arg(error);
    case ServerProblem::Unreachable:
        return QCoreApplication::translate("ServerLink", "Serveur injoignable");
    case ServerProblem::Authentication:
        return QCoreApplication::translate("ServerLink", "Serveur : compte ou mot de passe refusé");
    case ServerProblem::Tls:
        return QCoreApplication::translate("ServerLink", "Serveur : connexion chiffrée refusée (certificat)");
    case ServerProblem::Schema:
        return QCoreApplication::translate("ServerLink", "Serveur : %1").arg(error);
    case ServerProblem::Refused:
        return QCoreApplication::translate("ServerLink", "Serveur : droits insuffisants pour ce compte");
    case ServerProblem::Queue:
        return QCoreApplication::translate("ServerLink", "Envoi au serveur : file d'attente inutilisable (%1)")
            .arg(error);
    case ServerProblem::Other:
        break;
    }
    return QCoreApplication::translate("ServerLink", "Serveur : %1").arg(error);
}

// All records go in one transaction: any failure rolls back every one and added stays 0. added
// counts the records for which kvx2.submit_record returned true.
bool ServerLink::insert(const QVector<ServerUpload> &records, int *added)
{
    if (added)
        *added = 0;
    if (!open())
        return false;
    QSqlDatabase db = database();
    if (!db.transaction())
        return failQuery(QStringLiteral("insert"), db.lastError());
    // The server reads the listed columns from the bytes and stamps the row
    // itself; the laptop's and the file's names are for information.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT kvx2.submit_record(?, ?, ?)"));
    int count = 0;
    const QString laptop = m_settings.laptopName();
    for (const ServerUpload &u : records) {
        q.addBindValue(QVariant(u.bytes));
        q.addBindValue(text(laptop));
        q.addBindValue(text(u.fileName));
        // next() is needed to reach the function's boolean result.
        if (!q.exec() || !q.next()) {
            const QSqlError e = q.lastError();
            db.rollback();
            return failQuery(QStringLiteral("insert"), e);
        }
        count += q.value(0).toBool() ? 1 : 0;
    }
    if (!db.commit()) {
        const QSqlError e = db.lastError();
        db.rollback();
        return failQuery(QStringLiteral("commit"), e);
    }
    if (added)
        *added = count;
    return true;
}

// Reads every remaining row by position in kRowColumns order. tests holds one letter per test;
// letters past its end count as None, so "PPF" gives tests 0 and 1 Pass, 2 Fail, the rest None. On
// a read error the rows already read stay in rows and false is returned.
bool ServerLink::readRows(QSqlQuery &q, QVector<ServerRow> *rows)
{
    rows->clear();
    while (q.next()) {
        ServerRow row;
        int c = 0;
        row.id = q.value(c++).toLongLong();
        row.sha256 = q.value(c++).toString();
        row.laptop = q.value(c++).toString();
        row.fileName = q.value(c++).toString();
        row.uploadedAt = q.value(c++).toDateTime();
        for (const RecordInfoField &f : kRecordInfoFields) {
            // The info tags in file order, releveur to gamme_mesure, are the
            // columns' order too.
            row.summary.*f.field = q.value(c++).toString();
        }
        row.summary.nameplate.vectorGroup = q.value(c++).toString();
        row.summary.nameplate.tapPosition = q.value(c++).toString();
        row.summary.nameplate.tapStep = q.value(c++).toString();
        row.summary.nameplate.uk = q.value(c++).toString();
        const QString tests = q.value(c++).toString();
        for (int i = 0; i < RecordData::kTests; ++i)
            row.summary.tests[size_t(i)] = verdictOf(i < tests.size() ? tests.at(i) : QLatin1Char('-'));
        const QString verdict = q.value(c++).toString();
        row.verdict = verdictOf(verdict.isEmpty() ? QLatin1Char('-') : verdict.at(0));
        row.date = recordDate(row.summary.date);
        rows->append(std::move(row));
    }
    if (q.lastError().isValid())
        return failQuery(QStringLiteral("read"), q.lastError());
    return true;
}

// The text condition and each verdict condition are joined with OR: a row matching the text or any
// chosen verdict is listed. With no text and no verdicts the newest limit rows come back.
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
            .arg(QLatin1String(kRowColumns),
                conditions.isEmpty() ? QString() : QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" OR "))));
    // Bound in placeholder order: the pattern, when there is one, then the limit.
    if (!text.isEmpty())
        q.addBindValue(likePattern(text));
    q.addBindValue(limit);
    if (!q.exec())
        return failQuery(QStringLiteral("search"), q.lastError());
    return readRows(q, rows);
}

// Callers bind poste and transfo through serverKey(), trimmed, folded and cut as on the server,
// then the limit.
QString ServerLink::transformerHistoryQuery()
{
    return QStringLiteral("SELECT %1 FROM kvx2.records WHERE poste_key = ? AND transfo_key = ? "
                          "ORDER BY test_date DESC NULLS LAST, uploaded_at DESC LIMIT ?")
        .arg(QLatin1String(kRowColumns));
}

// Six placeholders: poste key, transformer key, the shown record's own sha256 (excluded), its date
// twice, and its sha256 again for its upload time; when it is not on the server, 'infinity' lets
// every same-date row count.
QString ServerLink::previousRecordQuery()
{
    // "test_date <= ?" lets the transformer index bound the scan; the OR
    // keeps, on the same date, what reached the server before this record.
    return QStringLiteral("SELECT %1, record_xml FROM kvx2.records WHERE poste_key = ? AND transfo_key = ? "
                          "AND sha256 <> ? AND test_date <= ? AND (test_date < ? OR uploaded_at < "
                          "coalesce((SELECT uploaded_at FROM kvx2.records WHERE sha256 = ?), 'infinity')) "
                          "ORDER BY test_date DESC NULLS LAST, uploaded_at DESC LIMIT 1")
        .arg(QLatin1String(kRowColumns));
}

bool ServerLink::transformerHistory(const QString &poste, const QString &transfo, int limit, QVector<ServerRow> *rows)
{
    rows->clear();
    if (!open())
        return false;
    QSqlQuery q(database());
    q.setForwardOnly(true);
    q.prepare(transformerHistoryQuery());
    q.addBindValue(serverKey(poste));
    q.addBindValue(serverKey(transfo));
    q.addBindValue(limit);
    if (!q.exec())
        return failQuery(QStringLiteral("transformer history"), q.lastError());
    return readRows(q, rows);
}

// ownKey is the sha256 of the shown record's bytes. An unreadable date returns true with nothing
// found, without contacting the server.
bool ServerLink::previousRecord(const RecordData &current, const QString &ownKey, ServerPrevious *previous)
{
    *previous = ServerPrevious();
    const QDate date = recordDate(current.date);
    if (!date.isValid())
        return true;
    if (!open())
        return false;
    QSqlQuery q(database());
    q.setForwardOnly(true);
    q.prepare(previousRecordQuery());
    for (const QVariant &v : {text(serverKey(current.poste)), text(serverKey(current.numTransfo)), text(ownKey),
             QVariant(date), QVariant(date), text(ownKey)})
        q.addBindValue(v);
    if (!q.exec())
        return failQuery(QStringLiteral("previous record"), q.lastError());
    if (!q.next())
        return q.lastError().isValid() ? failQuery(QStringLiteral("previous record"), q.lastError()) : true;
    // record_xml, appended after the 22 listed columns.
    const QByteArray bytes = q.value(22).toByteArray();
    // readRows() walks the query on; this row is read by hand instead.
    ServerRow row;
    row.id = q.value(0).toLongLong();
    row.sha256 = q.value(1).toString();
    row.laptop = q.value(2).toString();
    row.fileName = q.value(3).toString();
    row.uploadedAt = q.value(4).toDateTime();
    // Bytes that do not hash to their stored key are an error, not a miss: nothing is returned for
    // them.
    if (recordKey(bytes) != row.sha256)
        return fail(ServerProblem::Other,
            QCoreApplication::translate("ServerLink", "l'enregistrement %1 du serveur ne correspond pas à sa clé")
                .arg(row.fileName));
    QString error;
    RecordData record;
    if (!recordFromXml(bytes, &record, &error))
        return fail(ServerProblem::Other,
            QCoreApplication::translate("ServerLink", "l'enregistrement %1 du serveur est illisible : %2")
                .arg(row.fileName, error));
    // The summary is the whole record parsed from the bytes; the row's tests come from it, not
    // from the tests column.
    row.summary = record;
    row.date = recordDate(record.date);
    // Column 21 is the verdict letter the server stored; an empty one reads as None.
    row.verdict = verdictOf(q.value(21).toString().isEmpty() ? QLatin1Char('-') : q.value(21).toString().at(0));
    previous->found = true;
    previous->row = std::move(row);
    previous->record = std::move(record);
    return true;
}

// Only the first five columns fill row; its summary, date and verdict are left as they were. An id
// no longer on the server is an Other problem.
bool ServerLink::fetch(qint64 id, QByteArray *bytes, ServerRow *row)
{
    if (!open())
        return false;
    QSqlQuery q(database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1, record_xml FROM kvx2.records WHERE id = ?").arg(QLatin1String(kRowColumns)));
    q.addBindValue(id);
    if (!q.exec())
        return failQuery(QStringLiteral("fetch"), q.lastError());
    if (!q.next())
        return fail(ServerProblem::Other,
            QCoreApplication::translate("ServerLink", "l'enregistrement n'est plus sur le serveur"));
    *bytes = q.value(22).toByteArray();
    row->id = q.value(0).toLongLong();
    row->sha256 = q.value(1).toString();
    row->laptop = q.value(2).toString();
    row->fileName = q.value(3).toString();
    row->uploadedAt = q.value(4).toDateTime();
    if (recordKey(*bytes) != row->sha256)
        return fail(ServerProblem::Other,
            QCoreApplication::translate("ServerLink", "l'enregistrement %1 du serveur ne correspond pas à sa clé")
                .arg(row->fileName));
    return true;
}

// Returns the saved file's path, or an empty string with error set when the folder cannot be made
// or the save fails.
QString keepServerRecord(const QString &folder, const ServerRow &row, const QByteArray &bytes, QString *error)
{
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QCoreApplication::translate("ServerLink", "impossible de créer le dossier %1").arg(folder);
        return QString();
    }
    // The name another laptop gave it, reduced to a plain file name, and the
    // start of its key: two tests of one transformer are usually saved under
    // the same name.
    QString base = QFileInfo(row.fileName).completeBaseName();
    // completeBaseName() drops only the last suffix; a name ending in ".kv2", in any case, loses
    // exactly those four characters from its file name.
    if (row.fileName.endsWith(QLatin1String(".kv2"), Qt::CaseInsensitive))
        base = QFileInfo(row.fileName).fileName().chopped(4);
    // Neither slash may stay: the name must not reach outside folder.
    base.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    // A name left empty or starting with a dot gets "serveur" in front; ".kv2" becomes "serveur".
    if (base.isEmpty() || base.startsWith(QLatin1Char('.')))
        base.prepend(QLatin1String("serveur"));
    // At most 120 characters of the name and the first 12 of the key: "T12.kv2" with key
    // "ab12cd34ef56..." gives "T12_ab12cd34ef56.kv2", so two files of one name stay apart.
    const QString path
        = QDir(folder).absoluteFilePath(QStringLiteral("%1_%2.kv2").arg(base.left(120), row.sha256.left(12)));
    if (!saveFileAtomically(path, bytes, error))
        return QString();
    return path;
}
