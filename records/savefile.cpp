#include "savefile.h"

#include "logging.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <utility>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

int systemSync(int fd)
{
#ifdef Q_OS_WIN
    return ::_commit(fd);
#else
    return ::fsync(fd);
#endif
}

SyncToDisk g_sync = systemSync;

// The data on the disk itself, not in the system's cache: a disk that fills
// up or fails on the way tells it here. QSaveFile::commit() syncs too, but
// ignores the result. False, with the system's reason, when it fails.
bool syncToDisk(QSaveFile &file, QString *reason)
{
    const int fd = file.handle();
    if (fd < 0)
        return true;
    while (g_sync(fd) != 0) {
        if (errno == EINTR)
            continue;
#ifndef Q_OS_WIN
        // A file system that cannot sync (some network or virtual ones) has
        // nothing more to give; the data went through flush().
        if (errno == EINVAL || errno == ENOTSUP)
            return true;
#endif
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace

SyncToDisk setSyncToDisk(SyncToDisk sync)
{
    return std::exchange(g_sync, sync);
}

// The reasons keep the "xmlwriter" context they were first translated in.
bool saveFileAtomically(
    const QString &path, const QByteArray &data, QString *error, std::optional<QFileDevice::Permissions> permissions)
{
    const auto fail = [&](const char *debug, const QString &reason) {
        qCDebug(lcRecords, "saveFileAtomically(%s): %s %s", qUtf8Printable(path), debug, qUtf8Printable(reason));
        if (error)
            *error = reason;
        return false;
    };

#ifdef Q_OS_WIN
    // An antivirus or a sync client may hold the target for a moment and make
    // the final rename fail.
    const int attempts = 4;
#else
    const int attempts = 1;
#endif
    QString reason;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0)
            QThread::msleep(30);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return fail("can't open file WriteOnly",
                QCoreApplication::translate("xmlwriter", "création impossible (%1)").arg(file.errorString()));
        if (permissions && !file.setPermissions(*permissions))
            return fail("can't set permissions",
                QCoreApplication::translate("xmlwriter", "droits d'accès impossibles à fixer (%1)")
                    .arg(file.errorString()));
        const qint64 written = file.write(data);
        if (written != data.size()) {
            // A write cut short by a full disk sets no error of its own.
            return fail("write failed",
                file.error() != QFileDevice::NoError
                    ? QCoreApplication::translate("xmlwriter", "écriture impossible (%1)").arg(file.errorString())
                    : QCoreApplication::translate(
                        "xmlwriter", "écriture interrompue après %1 octets sur %2 (disque plein ?)")
                          .arg(qMax<qint64>(written, 0))
                          .arg(data.size()));
        }
        // Small writes wait in the file's buffer, and a full disk may only
        // show when they reach it: commit() would take such a failure for a
        // success and put an empty file in place of the old one. Each step is
        // checked before the temporary file takes the target's name.
        if (!file.flush())
            return fail("flush failed",
                QCoreApplication::translate("xmlwriter", "écriture impossible (%1)").arg(file.errorString()));
        QString syncError;
        if (!syncToDisk(file, &syncError))
            return fail(
                "sync failed", QCoreApplication::translate("xmlwriter", "écriture impossible (%1)").arg(syncError));
        if (file.commit())
            return true;
        reason = file.errorString();
    }
    return fail("commit failed",
        QCoreApplication::translate("xmlwriter", "le fichier n'a pas pu être remplacé (%1)").arg(reason));
}
