#include "singleinstance.h"

#include "common/uiservices.h"

#include "logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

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

SingleInstance::SingleInstance(const QString &path)
    : m_path(path)
    , m_lock(new QLockFile(path))
{
    // A lock whose process is gone is stale at once; a live holder's never is.
    m_lock->setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    // QLockFile alone decides: with a stale time of 0 it takes over the lock
    // of a process that is gone, never a live holder's, and guards the
    // takeover itself, so that of many copies started at once after a crash
    // exactly one wins. A look at the lock's holder beside it would race with
    // the copy taking it over.
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() == QLockFile::LockFailedError)
        return false;
    // A lock file that cannot be written at all must not keep the program from
    // starting in the field.
    qCDebug(lcApp) << "SingleInstance::acquire(): lock file error" << m_lock->error() << m_path;
    return true;
}

bool isAlreadyRunning(SingleInstance &guard, UiServices &services)
{
    if (guard.acquire())
        return false;
    services.critical(nullptr, QCoreApplication::translate("QObject", "Erreur"),
        QCoreApplication::translate("QObject", "Impossible de lancer l'application car elle est deja lancee."));
    return true;
}
