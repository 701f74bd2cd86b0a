#include "portenumerator.h"

#include <QSerialPortInfo>

QList<PortInfo> extraPorts(const QString &list)
{
    QList<PortInfo> ports;
    const QStringList paths = list.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &path : paths) {
        PortInfo info;
        info.portName = path;
        info.physName = path;
        info.friendName = path;
        info.enumName = QStringLiteral("extra");
        ports << info;
    }
    return ports;
}

QList<PortInfo> availablePorts()
{
    QList<PortInfo> ports;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &si : infos) {
        PortInfo info;
        info.portName = si.portName();
        info.physName = si.systemLocation();
        // The description is what the system shows users ("FT232R USB UART");
        // built-in UARTs without one are left out of the search, as on the
        // instrument's laptops.
        info.friendName = si.description();
        info.enumName = si.manufacturer();
        ports << info;
    }
    ports << extraPorts(qEnvironmentVariable("KVX2_EXTRA_PORTS"));
    return ports;
}
