#pragma once

#include "common/sqlconnection.h"
#include "config/serversettings.h"

#include <QSqlDatabase>
#include <QString>

class QSqlError;

/// What went wrong with the record server, in the operator's terms.
enum class ServerProblem {
    None,
    Settings, ///< the "serveur" section of config.xml cannot be used
    Unreachable, ///< no answer: host unknown, nothing listening, network down, connection lost
    Authentication, ///< the server refused the account or its password
    Tls, ///< the server's certificate or the TLS set-up was refused
    TlsUnavailable, ///< TLS was required and the server cannot do it
    Schema, ///< the base is older than the program and this account may not bring it up to date
    NewerSchema, ///< the base is newer than the program: nothing is written to it
    Refused, ///< the account may not do what was asked
    Queue, ///< the outbox on this laptop cannot be read or marked
    Other,
};

/// Sorts a PostgreSQL error (its message and SQLSTATE) into a ServerProblem.
ServerProblem classifyServerError(const QString &message, const QString &sqlState);

/// One PostgreSQL connection (Qt's QPSQL driver) to the fleet's base, for
/// one thread, and the last problem met on it. The password is libpq's
/// business (~/.pgpass), never this class's.
class ServerConnection
{
public:
    ServerConnection(const ServerSettings &settings, int connectTimeoutS, int statementTimeoutMs);

    /// Connects when not connected. False, with problem() and error() set,
    /// when the settings cannot be used or the server refuses or is not there.
    bool open();
    void close();
    bool isOpen() const { return m_open; }

    const ServerSettings &settings() const { return m_settings; }
    QSqlDatabase database() const { return m_sql.db(); }

    ServerProblem problem() const { return m_problem; }
    /// libpq's or the server's own words, for the debug output and the
    /// "Other" problem; never holds a password.
    QString error() const { return m_error; }
    /// The problem as the status bar and the boxes say it ("" for None).
    QString problemText() const { return problemText(m_problem, m_error); }
    static QString problemText(ServerProblem problem, const QString &error);

    /// Notes a problem (a lost connection also closes it); always false.
    bool fail(ServerProblem problem, const QString &error);
    /// Notes a failed statement, what naming it; always false.
    bool failQuery(const QString &what, const QSqlError &error);
    void clearProblem();

private:
    ServerSettings m_settings;
    SqlConnection m_sql;
    bool m_open = false;
    ServerProblem m_problem = ServerProblem::None;
    QString m_error;
};
