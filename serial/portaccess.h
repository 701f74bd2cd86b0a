#pragma once

#include <QSerialPort>
#include <QString>

#include <optional>

/// A port the search found but could not open for a reason the operator can
/// act on.
struct RefusedPort
{
    enum class Reason {
        Denied, ///< the account may not open the device
        Busy, ///< another program holds it open
    };
    QString port; ///< the name the search opened, as the status bar shows ports
    Reason reason = Reason::Busy;
    /// The device's group, when membership lets an account open it; empty otherwise.
    QString group;
};

namespace kvx2serial {

/// Why a port whose opening failed with error cannot be used, or nothing when
/// the failure is none the operator can act on (no such device, say).
/// QSerialPort reports a device the account may not open and one another
/// program holds (its lock file, or the exclusive mode of the terminal) with
/// the same PermissionError: the account's own rights on devicePath tell them
/// apart.
std::optional<RefusedPort::Reason> refusalReason(QSerialPort::SerialPortError error, const QString &devicePath);

/// The refusal of a port whose opening failed, as the search reports it.
std::optional<RefusedPort> refusedPort(
    QSerialPort::SerialPortError error, const QString &portName, const QString &devicePath);

} // namespace kvx2serial
