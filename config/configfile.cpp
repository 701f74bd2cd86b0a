#include "configfile.h"

#include "records/savefile.h"

#include <QFile>
#include <QFileInfo>

Q_LOGGING_CATEGORY(lcConfig, "kvx2.config", KVX2_LOG_LEVEL)

namespace kvx2config {

QFileDevice::Permissions configPermissions(QFileDevice::Permissions current)
{
    const QFileDevice::Permissions owner
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    const QFileDevice::Permissions othersRead = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (!current)
        return owner | othersRead;
    // Keep what the owner chose for others, minus anything beyond reading: a
    // file beside the program must not be writable by every account.
    return owner | (current & othersRead);
}

bool ensureConfigFile(const QString &path)
{
    if (QFileInfo::exists(path))
        return true;
    // Written all-or-nothing like every other write: a copy cut short by a
    // full disk would leave an empty file that every later start takes for
    // the operator's own.
    QFile resource(QString::fromLatin1(kDefaultConfigResource));
    QString error;
    if (!resource.open(QIODevice::ReadOnly)
        || !saveFileAtomically(path, resource.readAll(), &error, configPermissions({}))) {
        qCDebug(lcConfig, "Can't create default config.xml");
        qCDebug(lcConfig) << "ensureConfigFile():" << error;
        return false;
    }
    // Readable and writable by its owner: the program writes the file back
    // later.
    qCDebug(lcConfig, "setPermissions config.xml");
    return true;
}

} // namespace kvx2config
