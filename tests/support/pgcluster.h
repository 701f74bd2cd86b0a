#pragma once

// The private PostgreSQL cluster that tools/pgcluster.sh started for the
// tests (a CTest fixture): its coordinates from the state file the script
// wrote (KVX2_PGCLUSTER_STATE), a superuser connection for setting up and
// looking, and stopping, killing and starting the server.

#include "config/serversettings.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class PgCluster
{
public:
    /// The accounts the tests log in with, made in every cluster: one
    /// administrator (kvx2_admin), two technicians, one engineer.
    static constexpr const char *kPassword = "mot de passe d'essai";

#ifdef KVX2_PGCLUSTER_STATE
    PgCluster()
        : PgCluster(QStringLiteral(KVX2_PGCLUSTER_STATE))
    { }
#endif
    /// The cluster tools/pgcluster.sh described in the state file.
    explicit PgCluster(const QString &stateFile)
    {
        QFile f(stateFile);
        if (!f.open(QIODevice::ReadOnly)) {
            m_skip = QStringLiteral("no test cluster: run the tests through ctest (fixture pgcluster_start)");
            return;
        }
        for (const QByteArray &line : f.readAll().split('\n')) {
            const int eq = line.indexOf('=');
            if (eq > 0)
                m_state.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
        }
        m_skip = m_state.value(QStringLiteral("skip"));
        if (m_skip.isEmpty() && !QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
            m_skip = QStringLiteral("Qt's PostgreSQL driver is not installed (apt-get install libqt5sql5-psql)");
    }

    /// Why the server tests cannot run here; empty when they can.
    QString skipReason() const
    {
        return m_skip;
    }
    QString host() const
    {
        return m_state.value(QStringLiteral("host"));
    }
    int port() const
    {
        return m_state.value(QStringLiteral("port")).toInt();
    }

    /// The program's settings for user on database (no TLS on loopback).
    ServerSettings settings(const QString &user, const QString &database, const QString &laptop = QString()) const
    {
        return ServerSettings::fromAttributes(
            host(), QString::number(port()), database, user, QStringLiteral("disable"), QString(), laptop);
    }

    /// Runs sql as the superuser on database; the first row's first value.
    QVariant exec(const QString &database, const QString &sql, QString *error = nullptr) const
    {
        QVariant value;
        const QString name = QStringLiteral("pgcluster-admin");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(host());
            db.setPort(port());
            db.setDatabaseName(database);
            db.setUserName(m_state.value(QStringLiteral("superuser")));
            db.setPassword(m_state.value(QStringLiteral("password")));
            db.setConnectOptions(QStringLiteral("sslmode=disable;connect_timeout=10"));
            if (!db.open()) {
                if (error)
                    *error = db.lastError().text();
            } else {
                QSqlQuery q(db);
                if (!q.exec(sql)) {
                    if (error)
                        *error = q.lastError().text();
                } else if (q.next()) {
                    value = q.value(0);
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return value;
    }
    bool run(const QString &database, const QString &sql) const
    {
        QString error;
        exec(database, sql, &error);
        if (!error.isEmpty())
            qWarning("pgcluster: %s: %s", qPrintable(sql.left(200)), qPrintable(error));
        return error.isEmpty();
    }

    /// A new, empty base (an old one of that name goes).
    bool freshDatabase(const QString &name) const
    {
        return run(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name))
            && run(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
    }
    /// The roles script, as the administrator runs it, and the test accounts.
#ifdef KVX2_SQL_DIR
    bool applyRoles(const QString &database) const
    {
        QFile f(QStringLiteral(KVX2_SQL_DIR "/roles.sql"));
        if (!f.open(QIODevice::ReadOnly) || !run(database, QString::fromUtf8(f.readAll())))
            return false;
        const std::pair<const char *, const char *> logins[] = {{"admin1", "kvx2_admin"}, {"tech1", "kvx2_technicien"},
            {"tech2", "kvx2_technicien"}, {"ingenieur1", "kvx2_ingenieur"}};
        for (const auto &[login, role] : logins) {
            const QString sql
                = QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '%1') THEN "
                                 "CREATE ROLE %1 LOGIN IN ROLE %2; END IF; END $$; ALTER ROLE %1 PASSWORD '%3'")
                      .arg(QLatin1String(login), QLatin1String(role),
                          QString::fromLatin1(kPassword).replace(QLatin1String("'"), QLatin1String("''")));
            if (!run(database, sql))
                return false;
        }
        return true;
    }
#endif

    QString superuser() const
    {
        return m_state.value(QStringLiteral("superuser"));
    }
    QString password() const
    {
        return m_state.value(QStringLiteral("password"));
    }

    /// A libpq password file (owner-only) with these passwords for the
    /// cluster, named by PGPASSFILE for libpq: how the program gets its
    /// password, read by libpq alone.
    bool usePasswords(const QString &path, const QHash<QString, QString> &passwords) const
    {
        QByteArray text;
        for (auto it = passwords.cbegin(); it != passwords.cend(); ++it) {
            QString pw = it.value();
            pw.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String(":"), QLatin1String("\\:"));
            text += QStringLiteral("%1:%2:*:%3:%4\n").arg(host()).arg(port()).arg(it.key(), pw).toUtf8();
        }
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
            return false;
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return qputenv("PGPASSFILE", QFile::encodeName(path));
    }
    /// Every test account with the right password.
    QHash<QString, QString> rightPasswords() const
    {
        QHash<QString, QString> p;
        for (const char *login : {"admin1", "tech1", "tech2", "ingenieur1"})
            p.insert(QLatin1String(login), QString::fromLatin1(kPassword));
        return p;
    }

    /// Stops the server: "immediate" kills it as a crash would.
    bool stop(const char *mode = "fast") const
    {
        return pgCtl({QStringLiteral("-m"), QLatin1String(mode), QStringLiteral("-w"), QStringLiteral("stop")});
    }
    bool start() const
    {
        return pgCtl({QStringLiteral("-l"), m_state.value(QStringLiteral("folder")) + QStringLiteral("/server.log"),
            QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"),
            m_state.value(QStringLiteral("options")), QStringLiteral("start")});
    }

    /// A loopback port nothing listens on.
    static int closedPort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        int port = 0;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
            && ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        if (fd >= 0)
            ::close(fd);
        return port;
    }

private:
    bool pgCtl(const QStringList &args) const
    {
        QStringList command {
            m_state.value(QStringLiteral("pgctl")), QStringLiteral("-D"), m_state.value(QStringLiteral("data"))};
        command << args;
        const QString runas = m_state.value(QStringLiteral("runas"));
        if (!runas.isEmpty())
            command
                = QStringList {QStringLiteral("runuser"), QStringLiteral("-u"), runas, QStringLiteral("--")} + command;
        QProcess p;
        p.start(command.takeFirst(), command);
        if (!p.waitForFinished(90000) || p.exitCode() != 0) {
            qWarning("pgcluster: pg_ctl %s failed: %s", qPrintable(args.join(QLatin1Char(' '))),
                p.readAllStandardError().constData());
            return false;
        }
        return true;
    }

    QHash<QString, QString> m_state;
    QString m_skip;
};
