#include "configfile.h"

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
    if (!QFile::copy(QString::fromLatin1(kDefaultConfigResource), path)) {
        qCDebug(lcConfig, "Can't create default config.xml");
        return false;
    }
    // A copy out of the resources is read-only; the program writes the file
    // back later.
    QFile::setPermissions(path, configPermissions({}));
    qCDebug(lcConfig, "setPermissions config.xml");
    return true;
}

} // namespace kvx2config
