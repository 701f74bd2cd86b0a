#include "serialchannel.h"

#include "logging.h"

#include <array>

namespace {

struct BaudEntry
{
    const char *name;
    SerialChannel::BaudRateType rate;
};

// The rates every platform's driver supports; names compare exactly.
constexpr std::array<BaudEntry, 11> kBaudTable {
    {{"110", 110}, {"300", 300}, {"600", 600}, {"1200", 1200}, {"2400", 2400}, {"4800", 4800}, {"9600", 9600},
        {"19200", 19200}, {"38400", 38400}, {"57600", 57600}, {"115200", 115200}}};

} // namespace

SerialChannel::SerialChannel() = default;

SerialChannel::~SerialChannel()
{
    close();
}

bool SerialChannel::open(const PortConfig &config)
{
    if (m_port.isOpen()) {
        qCDebug(lcSerial) << "Port is open";
        m_port.close();
    }
    // QSerialPort accepts both a bare device name ("ttyUSB0") and an absolute
    // path ("/dev/pts/3"); pseudo-terminals are only reachable by the latter.
    m_port.setPortName(config.name);
    // QSerialPort is always event driven: readyRead() is emitted as bytes arrive.
    // Settings given before open() are applied by open() itself.
    m_port.setBaudRate(config.baudRate);
    m_port.setFlowControl(config.flowControl);
    m_port.setParity(config.parity);
    m_port.setDataBits(config.dataBits);
    m_port.setStopBits(config.stopBits);
    // There is no blocking I/O on this port, so the driver time-out has no
    // counterpart here; the waits of the exchange bound every answer instead.
    return m_port.open(QIODevice::ReadWrite);
}

bool SerialChannel::close()
{
    if (!m_port.isOpen())
        return false;
    m_port.close();
    return true;
}

qint64 SerialChannel::read(QByteArray &out)
{
    const qint64 n = m_port.bytesAvailable();
    if (!m_port.isOpen())
        return -1;
    QByteArray scratch(int(n), Qt::Uninitialized);
    const qint64 got = m_port.read(scratch.data(), n);
    if (got > 0) {
        scratch.truncate(int(got));
        out = std::move(scratch);
    }
    return got;
}

qint64 SerialChannel::write(const QByteArray &data)
{
    if (!m_port.isOpen()) {
        qCDebug(lcSerial) << "not open";
        return -1;
    }
    return m_port.write(data);
}

SerialChannel::BaudRateType SerialChannel::baudRateFromName(const QString &name)
{
    for (const BaudEntry &e : kBaudTable) {
        if (name == QLatin1String(e.name))
            return e.rate;
    }
    qCDebug(lcSerial) << "Baudrate not supported, because not portable!";
    return 115200;
}

QString SerialChannel::baudRateName(BaudRateType rate)
{
    for (const BaudEntry &e : kBaudTable) {
        if (rate == e.rate)
            return QString::fromLatin1(e.name);
    }
    qCDebug(lcSerial) << "Baudrate not supported, because not portable!";
    return QString();
}

QStringList SerialChannel::baudRateNames()
{
    QStringList names;
    for (const BaudEntry &e : kBaudTable)
        names << QString::fromLatin1(e.name);
    return names;
}
