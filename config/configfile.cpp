#include "configfile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace kvx2config {

bool ensureConfigFile(const QString &path)
{
    if (QFileInfo::exists(path))
        return true;
    if (!QFile::copy(QString::fromLatin1(kDefaultConfigResource), path)) {
        qDebug() << "Can't create default config.xml";
        return false;
    }
    // A copy out of the resources is read-only; the program writes the file
    // back later. Owner read/write, others read: a file beside the program
    // must not be writable by every account on the machine.
    QFile::setPermissions(path,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
            | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    qDebug() << "setPermissions config.xml";
    return true;
}

} // namespace kvx2config
