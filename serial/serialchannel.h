#pragma once

#include "portconfig.h"

#include <QByteArray>
#include <QSerialPort>
#include <QStringList>

/// The program's only access to the instrument's serial port: open with a
/// full set of line settings, read what has arrived, write command bytes.
class SerialChannel
{
public:
    /// Every rate that is portable across serial drivers; the only ones a name
    /// may map to. Not every QSerialPort::BaudRate is one of them.
    using BaudRateType = qint32;

    SerialChannel();
    ~SerialChannel();
    SerialChannel(const SerialChannel &) = delete;
    SerialChannel &operator=(const SerialChannel &) = delete;

    /// The port itself, for its signals and for the firmware engine. Never delete it.
    QSerialPort *port() { return &m_port; }

    bool open(const PortConfig &config);
    bool close();
    qint64 read(QByteArray &out);
    qint64 write(const QByteArray &data);

    static BaudRateType baudRateFromName(const QString &name);
    static QString baudRateName(BaudRateType rate);
    static QStringList baudRateNames();

private:
    QSerialPort m_port;
};
