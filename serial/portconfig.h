#pragma once

#include <QSerialPort>
#include <QString>

/// Line settings of the instrument's port. The instrument always speaks
/// 115200 baud, 8N1, no flow control.
struct PortConfig
{
    QString name = QStringLiteral("COM 1");
    qint32 baudRate = 115200; // one of SerialChannel::baudRateNames()
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
    long timeoutMs = 500;
};
