#include "servercopy.h"

#include "records/savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString keepServerRecord(const QString &folder, const ServerRow &row, const QByteArray &bytes, QString *error)
{
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QCoreApplication::translate("ServerLink", "impossible de créer le dossier %1").arg(folder);
        return QString();
    }
    // The name another laptop gave it, reduced to a plain file name, and the
    // start of its key: two tests of one transformer are usually saved under
    // the same name.
    QString base = QFileInfo(row.fileName).completeBaseName();
    if (row.fileName.endsWith(QLatin1String(".kv2"), Qt::CaseInsensitive))
        base = QFileInfo(row.fileName).fileName().chopped(4);
    base.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (base.isEmpty() || base.startsWith(QLatin1Char('.')))
        base.prepend(QLatin1String("serveur"));
    const QString path
        = QDir(folder).absoluteFilePath(QStringLiteral("%1_%2.kv2").arg(base.left(120), row.sha256.left(12)));
    if (!saveFileAtomically(path, bytes, error))
        return QString();
    return path;
}
