#include "outbox.h"

#include "logging.h"
#include "serverlink.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

Outbox::Outbox(const QString &indexPath)
{
    static QAtomicInt counter;
    m_name = QStringLiteral("kvx2outbox-%1").arg(counter.fetchAndAddRelaxed(1));
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    d.setDatabaseName(indexPath);
    // The history's listing and the other thread write the same file: wait
    // for their lock rather than fail.
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
}

Outbox::~Outbox()
{
    {
        QSqlDatabase d = QSqlDatabase::database(m_name, false);
        d.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Outbox::db() const
{
    return QSqlDatabase::database(m_name, false);
}

bool Outbox::ready()
{
    if (m_created)
        return true;
    QSqlDatabase d = db();
    if (!d.isOpen() && !d.open()) {
        m_error = d.lastError().text();
        qCDebug(lcFleet) << "outbox: cannot open" << d.databaseName() << m_error;
        return false;
    }
    QSqlQuery q(d);
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS outbox (sha256 TEXT NOT NULL, file TEXT NOT NULL, "
                               "queued INTEGER NOT NULL, sent INTEGER, attempts INTEGER NOT NULL DEFAULT 0, "
                               "last_error TEXT, record BLOB, PRIMARY KEY (sha256, file))"))) {
        m_error = q.lastError().text();
        qCDebug(lcFleet) << "outbox: no table:" << m_error;
        return false;
    }
    m_created = true;
    return true;
}

bool Outbox::add(const QString &file, QString *error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return add(file, bytes, error);
}

bool Outbox::add(const QString &file, const QByteArray &bytes, QString *error)
{
    const auto failed = [&](const QString &why) {
        m_error = why;
        qCDebug(lcFleet) << "outbox: not queued:" << file << why;
        if (error)
            *error = why;
        return false;
    };
    if (!ready())
        return failed(m_error);
    QSqlDatabase d = db();
    if (!d.transaction())
        return failed(d.lastError().text());
    QSqlQuery q(d);
    const QString key = recordKey(bytes);
    const QString path = QFileInfo(file).absoluteFilePath();
    // The same bytes already sent under another name need no second trip.
    q.prepare(QStringLiteral("SELECT max(sent) FROM outbox WHERE sha256 = ?"));
    q.addBindValue(key);
    if (!q.exec() || !q.next()) {
        const QString why = q.lastError().text();
        d.rollback();
        return failed(why);
    }
    const QVariant sent = q.value(0);
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO outbox (sha256, file, queued, sent, attempts, record) "
                             "VALUES (?, ?, ?, ?, 0, ?)"));
    q.addBindValue(key);
    q.addBindValue(path);
    q.addBindValue(QDateTime::currentMSecsSinceEpoch());
    q.addBindValue(sent.isNull() ? QVariant(QVariant::LongLong) : sent);
    q.addBindValue(sent.isNull() ? QVariant(bytes) : QVariant(QVariant::ByteArray));
    if (!q.exec()) {
        const QString why = q.lastError().text();
        d.rollback();
        return failed(why);
    }
    if (!d.commit()) {
        const QString why = d.lastError().text();
        d.rollback();
        return failed(why);
    }
    return true;
}

QVector<OutboxEntry> Outbox::waiting(int limit)
{
    QVector<OutboxEntry> entries;
    if (!ready())
        return entries;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT sha256, min(file), record, max(attempts), min(queued) AS first FROM outbox "
                             "WHERE sent IS NULL GROUP BY sha256 ORDER BY max(attempts), first LIMIT ?"));
    q.addBindValue(limit);
    if (!q.exec()) {
        m_error = q.lastError().text();
        qCDebug(lcFleet) << "outbox: cannot read:" << m_error;
        return entries;
    }
    while (q.next()) {
        OutboxEntry e;
        e.sha256 = q.value(0).toString();
        e.file = q.value(1).toString();
        e.bytes = q.value(2).toByteArray();
        e.attempts = q.value(3).toInt();
        entries << e;
    }
    return entries;
}

int Outbox::waitingCount()
{
    if (!ready())
        return -1;
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("SELECT count(DISTINCT sha256) FROM outbox WHERE sent IS NULL")) || !q.next()) {
        m_error = q.lastError().text();
        return -1;
    }
    return q.value(0).toInt();
}

bool Outbox::markSent(const QStringList &keys)
{
    return updateEach(QStringLiteral("UPDATE outbox SET sent = ?, record = NULL, last_error = NULL WHERE sha256 = ?"),
        QDateTime::currentMSecsSinceEpoch(), keys);
}

bool Outbox::noteFailure(const QStringList &keys, const QString &reason)
{
    return updateEach(
        QStringLiteral("UPDATE outbox SET attempts = attempts + 1, last_error = ? WHERE sha256 = ? AND sent IS NULL"),
        reason, keys);
}

bool Outbox::updateEach(const QString &sql, const QVariant &value, const QStringList &keys)
{
    if (!ready())
        return false;
    QSqlDatabase d = db();
    if (!d.transaction()) {
        m_error = d.lastError().text();
        return false;
    }
    QSqlQuery q(d);
    q.prepare(sql);
    for (const QString &key : keys) {
        q.addBindValue(value);
        q.addBindValue(key);
        if (!q.exec()) {
            m_error = q.lastError().text();
            d.rollback();
            return false;
        }
    }
    if (!d.commit()) {
        m_error = d.lastError().text();
        d.rollback();
        return false;
    }
    return true;
}

QHash<QString, Outbox::State> Outbox::states()
{
    QHash<QString, State> states;
    if (!ready())
        return states;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // Rows by time of saving: a file saved again takes its latest state.
    if (!q.exec(QStringLiteral("SELECT file, sent IS NOT NULL FROM outbox ORDER BY queued"))) {
        m_error = q.lastError().text();
        return states;
    }
    while (q.next())
        states.insert(q.value(0).toString(), q.value(1).toBool() ? State::Sent : State::Waiting);
    return states;
}
