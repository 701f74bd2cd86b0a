#include "savefile.h"

#include "logging.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QThread>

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
        if (file.commit())
            return true;
        reason = file.errorString();
    }
    return fail("commit failed",
        QCoreApplication::translate("xmlwriter", "le fichier n'a pas pu être remplacé (%1)").arg(reason));
}
