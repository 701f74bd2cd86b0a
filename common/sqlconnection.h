#pragma once

#include <QSqlDatabase>
#include <QString>

/// One named QSqlDatabase connection, removed when this goes: the driver
/// wants every copy of the connection and every query on it gone before
/// removeDatabase(), so the connection is closed and dropped here, at the
/// end of the owner's life. Each instance gets a name of its own (prefix
/// and a number), so any number can live on any threads.
class SqlConnection
{
public:
    SqlConnection(const QString &driver, const QString &prefix);
    ~SqlConnection();
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    QString name() const { return m_name; }

private:
    QString m_name;
};
