/*
 * Registers a uniquely numbered named connection on construction, and closes and removes it on
 * destruction.
 */
#include "sqlconnection.h"

#include <QAtomicInt>

SqlConnection::SqlConnection(const QString &driver, const QString &prefix)
{
    static QAtomicInt counter;
    // The counter is atomic, so constructions running at once get distinct numbers: prefix "srv"
    // gives srv-0, then srv-1.
    m_name = QStringLiteral("%1-%2").arg(prefix).arg(counter.fetchAndAddRelaxed(1));
    QSqlDatabase::addDatabase(driver, m_name);
}

SqlConnection::~SqlConnection()
{
    {
        QSqlDatabase d = db();
        d.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}
