#include "singleinstance.h"

#include "common/uiservices.h"

#include "logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace {
const char kInstanceKey[] = "{7E3B2C1A-5D48-4F6B-9A0E-3C5D2B8E41F7}";
}

QString SingleInstance::lockPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QLatin1Char('/') + QLatin1String(kInstanceKey) + QStringLiteral(".lock");
}

SingleInstance::SingleInstance()
    : m_lock(new QLockFile(lockPath()))
{
    // A lock whose process is gone is stale at once; a live holder's never is.
    m_lock->setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() != QLockFile::LockFailedError)
        qCDebug(lcApp) << "isAlreadyRunning(): lock file error" << m_lock->error() << lockPath();
    // A lock file that cannot be written at all must not keep the program from
    // starting in the field: only a live holder refuses the start.
    if (m_lock->error() != QLockFile::LockFailedError)
        return true;
    // A killed copy's lock that could not be removed (a folder turned
    // read-only, say) names a process that is gone: that is no running copy.
    qint64 pid = 0;
    QString host;
    QString app;
    if (m_lock->getLockInfo(&pid, &host, &app) && !holderAlive(pid, host)) {
        qCDebug(lcApp) << "isAlreadyRunning(): stale lock of process" << pid << "left in place" << lockPath();
        return true;
    }
    return false;
}

bool SingleInstance::holderAlive(qint64 pid, const QString &host)
{
    // A lock taken on another machine (a shared folder) cannot be checked here.
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
    if (pid <= 0)
        return false;
#ifdef Q_OS_UNIX
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    // QLockFile's own check already took over a dead holder's lock where it
    // could; without a process check of our own, assume it lives.
    return true;
#endif
}

bool isAlreadyRunning(SingleInstance &guard, UiServices &services)
{
    if (guard.acquire())
        return false;
    services.critical(nullptr, QCoreApplication::translate("QObject", "Erreur"),
        QCoreApplication::translate("QObject", "Impossible de lancer l'application car elle est deja lancee."));
    return true;
}
