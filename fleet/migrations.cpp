#include "migrations.h"

#include "logging.h"
#include "serverconnection.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

// The migrations live in a static library: nothing would pull them into
// the program without this reference.
static void initServerResources()
{
    Q_INIT_RESOURCE(server);
}

namespace {


QString migrationFile(int version)
{
    static const char *const kFiles[] = {"001_records.sql", "002_search.sql", "003_trust.sql", "004_approvals.sql"};
    static_assert(sizeof(kFiles) / sizeof(kFiles[0]) == kServerSchemaVersion, "one file per migration");
    return QStringLiteral(":/fleet/sql/") + QLatin1String(kFiles[version - 1]);
}

// Tables belong to the owning role, whose default rights give the
// technicians and engineers theirs (roles.sql), not to the account: the
// account takes that role for the transaction when it is a member.
bool takeOwnerRole(QSqlDatabase &db, QSqlError *error)
{
    QSqlQuery role(db);
    if (!role.exec(QStringLiteral("SELECT EXISTS (SELECT FROM pg_roles WHERE rolname = 'kvx2_admin') AND "
                                  "current_user <> 'kvx2_admin'"))
        || !role.next()) {
        *error = role.lastError();
        return false;
    }
    if (!role.value(0).toBool())
        return true;
    if (!role.exec(QStringLiteral("SELECT pg_has_role('kvx2_admin', 'MEMBER')")) || !role.next()) {
        *error = role.lastError();
        return false;
    }
    if (role.value(0).toBool() && !role.exec(QStringLiteral("SET LOCAL ROLE kvx2_admin"))) {
        *error = role.lastError();
        return false;
    }
    return true;
}

// Runs migration version's statements and notes it done. false: *missing
// when the file is not in the program, else *error.
bool applyMigration(QSqlDatabase &db, int version, bool *missing, QSqlError *error)
{
    QFile file(migrationFile(version));
    if (!file.open(QIODevice::ReadOnly)) {
        *missing = true;
        return false;
    }
    // One query object per statement: the driver frees a prepared statement
    // when the next one is prepared, which an aborted transaction refuses.
    for (const QString &statement : sqlStatements(QString::fromUtf8(file.readAll()))) {
        QSqlQuery apply(db);
        if (!apply.exec(statement)) {
            *error = apply.lastError();
            return false;
        }
    }
    QSqlQuery note(db);
    note.prepare(QStringLiteral("INSERT INTO kvx2.schema_version (version) VALUES (?)"));
    note.addBindValue(version);
    if (!note.exec()) {
        *error = note.lastError();
        return false;
    }
    qCDebug(lcFleet) << "server: schema migrated to version" << version;
    return true;
}

} // namespace

// A script's statements, one by one: the driver runs only the first of
// several sent at once and says nothing of the others' errors. Splits at
// the semicolons outside quotes, dollar quotes and comments.
QStringList sqlStatements(const QString &script)
{
    QStringList list;
    QString current;
    QString dollarTag; // inside $tag$ ... $tag$ when not empty
    bool inQuote = false;
    for (int i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (!dollarTag.isEmpty()) {
            if (script.midRef(i).startsWith(dollarTag)) {
                current += dollarTag;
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
        if (c == QLatin1Char('-') && script.midRef(i).startsWith(QLatin1String("--"))) {
            const int end = script.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? script.size() : end;
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('\'')) {
            inQuote = true;
        } else if (c == QLatin1Char('$')) {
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

int serverSchemaVersion(ServerConnection &connection)
{
    QSqlQuery q(connection.database());
    if (!q.exec(QStringLiteral("SELECT to_regclass('kvx2.schema_version') IS NOT NULL")) || !q.next()) {
        connection.failQuery(QStringLiteral("schema version"), q.lastError());
        return -1;
    }
    if (!q.value(0).toBool())
        return 0;
    if (!q.exec(QStringLiteral("SELECT coalesce(max(version), 0) FROM kvx2.schema_version")) || !q.next()) {
        connection.failQuery(QStringLiteral("schema version"), q.lastError());
        return -1;
    }
    return q.value(0).toInt();
}

bool migrateServerSchema(ServerConnection &connection, int *version)
{
    initServerResources();
    const int found = serverSchemaVersion(connection);
    if (version)
        *version = found;
    if (found < 0)
        return false;
    if (found >= kServerSchemaVersion)
        return true;
    QSqlDatabase db = connection.database();
    if (!db.transaction())
        return connection.failQuery(QStringLiteral("migration"), db.lastError());
    const auto abandon = [&](const QString &what, const QSqlError &e) {
        db.rollback();
        connection.failQuery(what, e);
        if (connection.problem() == ServerProblem::Refused) {
            connection.fail(ServerProblem::Schema,
                QCoreApplication::translate("ServerLink",
                    "la base est en version %1, ce programme attend la version %2 : un compte "
                    "administrateur doit s'y connecter une fois")
                    .arg(found)
                    .arg(kServerSchemaVersion));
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
    const int current = serverSchemaVersion(connection);
    if (current < 0) {
        db.rollback();
        return false;
    }
    if (version)
        *version = std::max(current, kServerSchemaVersion);
    QSqlError error;
    if (!takeOwnerRole(db, &error))
        return abandon(QStringLiteral("migration role"), error);
    for (int v = current + 1; v <= kServerSchemaVersion; ++v) {
        bool missing = false;
        if (!applyMigration(db, v, &missing, &error)) {
            if (!missing)
                return abandon(QStringLiteral("migration %1").arg(v), error);
            db.rollback();
            return connection.fail(ServerProblem::Other, QStringLiteral("migration %1 missing").arg(v));
        }
    }
    if (!db.commit())
        return connection.failQuery(QStringLiteral("migration"), db.lastError());
    return true;
}
