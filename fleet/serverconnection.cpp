/*
 * Turns PostgreSQL failures into ServerProblem values and keeps one QPSQL connection's open state
 * and its last problem. The constructor only configures the named connection, and open() connects.
 * Every failure goes through fail() or failQuery(), which record the problem and its text, and
 * close the link when it was lost. problemText() then turns the recorded problem into the
 * operator's sentence, adding the server's own words only for some problems.
 */
#include "serverconnection.h"

#include "logging.h"

#include <QCoreApplication>
#include <QSqlError>

// Defines the category that qCDebug(lcFleet) writes to, here and in the uploader's and link's
// code, at the level KVX2_LOG_LEVEL sets.
Q_LOGGING_CATEGORY(lcFleet, "kvx2.fleet", KVX2_LOG_LEVEL)

ServerProblem classifyServerError(const QString &message, const QString &sqlState)
{
    // SQLSTATE codes are tested before any text, since they do not depend on the message's
    // wording; the message is read only when the code matches none of them.
    if (sqlState.startsWith(QLatin1String("28")))
        return ServerProblem::Authentication;
    if (sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01")
        || sqlState == QLatin1String("57P02") || sqlState == QLatin1String("57P03"))
        return ServerProblem::Unreachable;
    if (sqlState == QLatin1String("42501"))
        return ServerProblem::Refused;
    // Lowered once so every test below ignores case: libpq's "SSL" matches "ssl".
    const QString m = message.toLower();
    const auto has = [&m](const char *s) { return m.contains(QLatin1String(s)); };
    // A role counts as an account problem only when both words appear; "does not exist" alone
    // falls through to the later tests.
    if (has("password") || has("authentication") || has("pg_hba.conf") || (has("role") && has("does not exist")))
        return ServerProblem::Authentication;
    // libpq: "server does not support SSL, but SSL was required".
    if (has("does not support ssl") || has("ssl was required") || has("ssl support is not compiled in"))
        return ServerProblem::TlsUnavailable;
    // Must follow the TlsUnavailable test: "server does not support SSL, but SSL was required"
    // also contains "ssl" and would otherwise be sorted as Tls.
    if (has("ssl") || has("certificate"))
        return ServerProblem::Tls;
    // The last pair catches libpq's "connection to server ... failed" forms without listing each
    // one.
    if (has("could not connect") || has("connection refused") || has("could not translate host name")
        || has("timeout expired") || has("server closed the connection") || has("terminating connection")
        || has("no connection to the server") || has("network is unreachable") || has("no route to host")
        || (has("connection to server") && has("failed")))
        return ServerProblem::Unreachable;
    return ServerProblem::Other;
}

// Only configures the named QPSQL connection; nothing connects until open().
ServerConnection::ServerConnection(const ServerSettings &settings, int connectTimeoutS, int statementTimeoutMs)
    : m_settings(settings)
    , m_sql(QStringLiteral("QPSQL"), QStringLiteral("kvx2server"))
{
    QSqlDatabase db = database();
    db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setDatabaseName(settings.database);
    db.setUserName(settings.user);
    db.setConnectOptions(settings.connectOptions(connectTimeoutS, statementTimeoutMs));
}

bool ServerConnection::fail(ServerProblem problem, const QString &error)
{
    m_problem = problem;
    m_error = error;
    qCDebug(lcFleet) << "server:" << error;
    // After a lost connection the driver still calls itself open.
    if (problem == ServerProblem::Unreachable)
        close();
    return false;
}

bool ServerConnection::failQuery(const QString &what, const QSqlError &error)
{
    // The server's own text when it gave one, else Qt's combined text. Classification still sees
    // the driver's text as well, so libpq's connection wording is matched even when the server
    // spoke.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return fail(classifyServerError(text + QLatin1Char(' ') + error.driverText(), error.nativeErrorCode()),
        what + QStringLiteral(": ") + text.trimmed());
}

void ServerConnection::clearProblem()
{
    m_problem = ServerProblem::None;
    m_error.clear();
}

bool ServerConnection::open()
{
    // Checked before the m_open shortcut, so unusable settings make every call fail, even on an
    // open connection.
    if (!m_settings.isEnabled())
        return fail(
            ServerProblem::Settings, QCoreApplication::translate("ServerLink", "aucun serveur dans config.xml"));
    if (!m_settings.problem.isEmpty())
        return fail(ServerProblem::Settings, m_settings.problem);
    if (m_open)
        return true;
    QSqlDatabase db = database();
    // Invalid when the QPSQL driver could not be loaded.
    if (!db.isValid())
        return fail(
            ServerProblem::Other, QCoreApplication::translate("ServerLink", "pilote PostgreSQL (QPSQL) absent"));
    // A driver connection that is still open is taken as it is; only a closed one is opened.
    if (!db.isOpen() && !db.open()) {
        const QSqlError e = db.lastError();
        return fail(classifyServerError(e.databaseText() + QLatin1Char(' ') + e.driverText(), e.nativeErrorCode()),
            e.databaseText().trimmed().isEmpty() ? e.text() : e.databaseText().trimmed());
    }
    m_open = true;
    return true;
}

void ServerConnection::close()
{
    // Cleared first, so isOpen() reports false even when the driver had already closed.
    m_open = false;
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
}

QString ServerConnection::problemText(ServerProblem problem, const QString &error)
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
    case ServerProblem::TlsUnavailable:
        return QCoreApplication::translate("ServerLink", "Serveur : connexion chiffrée impossible");
    case ServerProblem::Schema:
        return QCoreApplication::translate("ServerLink", "Serveur : %1").arg(error);
    case ServerProblem::NewerSchema:
        return QCoreApplication::translate(
            "ServerLink", "Serveur plus récent que ce programme : mettre à jour le programme");
    case ServerProblem::Refused:
        return QCoreApplication::translate("ServerLink", "Serveur : droits insuffisants pour ce compte");
    case ServerProblem::Queue:
        return QCoreApplication::translate("ServerLink", "Envoi au serveur : file d'attente inutilisable (%1)")
            .arg(error);
    // Other, and any value outside the listed cases, fall through to the generic text carrying the
    // server's words.
    case ServerProblem::Other:
        break;
    }
    return QCoreApplication::translate("ServerLink", "Serveur : %1").arg(error);
}
