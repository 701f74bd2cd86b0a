#include "portaccess.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace kvx2serial {

std::optional<RefusedPort::Reason> refusalReason(QSerialPort::SerialPortError error, const QString &devicePath)
{
    if (error != QSerialPort::PermissionError)
        return std::nullopt;
#ifdef Q_OS_UNIX
    // access() checks the account's rights alone, whoever holds the device.
    if (::access(QFile::encodeName(devicePath).constData(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM))
        return RefusedPort::Reason::Denied;
#else
    Q_UNUSED(devicePath)
#endif
    // Windows says "access denied" for a port another program has open.
    return RefusedPort::Reason::Busy;
}

std::optional<RefusedPort> refusedPort(
    QSerialPort::SerialPortError error, const QString &portName, const QString &devicePath)
{
    const std::optional<RefusedPort::Reason> reason = refusalReason(error, devicePath);
    if (!reason)
        return std::nullopt;
    RefusedPort refused;
    refused.port = portName;
    refused.reason = *reason;
    // Joining the device's group helps only when that group may read and write it.
    const QFileInfo device(devicePath);
    const QFileDevice::Permissions groupRw = QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    if ((device.permissions() & groupRw) == groupRw)
        refused.group = device.group();
    return refused;
}

} // namespace kvx2serial
