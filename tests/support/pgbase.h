#pragma once

// What the server tests build on the private cluster (pgcluster.h): a base
// as the administrator leaves it after the program's first contact, and a
// plain connection as one of the test accounts for trying SQL by hand.

#include "fleet/serverlink.h"
#include "records/recordfile.h"
#include "support/pgcluster.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

/// The record as the program sends it: its bytes and what it reads of them.
inline ServerUpload upload(const RecordData &r, const QString &fileName = QStringLiteral("essai.kv2"))
{
    ServerUpload u;
    QString error;
    if (!ServerUpload::fromBytes(fileName, recordToXml(r), RatioBasis::LineVoltages, &u, &error))
        qFatal("fixture record unreadable: %s", qPrintable(error));
    return u;
}

#ifdef KVX2_SQL_DIR
/// A new base named name with the roles and the schema, as after the
/// administrator's first contact; empty when it could not be made.
inline QString readyDatabase(const PgCluster &cluster, const QString &name)
{
    if (!cluster.freshDatabase(name) || !cluster.applyRoles(name))
        return QString();
    ServerLink admin(cluster.settings(QStringLiteral("admin1"), name));
    if (!admin.open()) {
        qWarning("%s", qPrintable(admin.error()));
        return QString();
    }
    return name;
}
#endif

/// A plain connection as one of the test accounts.
class Login
{
public:
    Login(const PgCluster &cluster, const QString &user, const QString &database)
        : m_name(QStringLiteral("trust-%1-%2").arg(user).arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setHostName(cluster.host());
        db.setPort(cluster.port());
        db.setDatabaseName(database);
        db.setUserName(user);
        db.setPassword(QString::fromLatin1(PgCluster::kPassword));
        db.setConnectOptions(QStringLiteral("sslmode=disable;connect_timeout=10"));
        if (!db.open())
            qWarning("%s: %s", qPrintable(user), qPrintable(db.lastError().text()));
    }
    ~Login()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    /// Runs sql with values bound; the SQLSTATE of its error, empty when it
    /// ran. The first row's first value goes to first.
    QString run(const QString &sql, const QVariantList &values = {}, QVariant *first = nullptr) const
    {
        // LOCK and the like cannot be prepared.
        QSqlQuery q(db());
        bool ran = false;
        if (values.isEmpty()) {
            ran = q.exec(sql);
        } else {
            q.prepare(sql);
            for (const QVariant &v : values)
                q.addBindValue(v);
            ran = q.exec();
        }
        if (!ran) {
            m_error = q.lastError().databaseText();
            return q.lastError().nativeErrorCode();
        }
        if (first && q.next())
            *first = q.value(0);
        return QString();
    }
    /// The server's message of the last refusal.
    QString error() const { return m_error; }

private:
    static inline int s_count = 0;
    QString m_name;
    mutable QString m_error;
};
