#pragma once

#include <QList>
#include <QString>

/// What the port search learns of one port present on the machine.
struct PortInfo
{
    QString portName; ///< name handed to the serial port to open it
    QString physName; ///< the device's system location
    QString friendName; ///< the system's friendly name; ports without one are never probed
    QString enumName; ///< the enumerator's own name for the port
};

/// The serial ports present, in search order: those the system lists, then the
/// device paths of the environment variable KVX2_EXTRA_PORTS (':'-separated),
/// each with its path as friendly name. Linux does not list pseudo-terminals,
/// so this is how the simulator and recorded adapters are reached.
QList<PortInfo> availablePorts();

/// The extra device paths alone, parsed from a KVX2_EXTRA_PORTS value.
QList<PortInfo> extraPorts(const QString &list);
