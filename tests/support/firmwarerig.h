#pragma once

// What an update test stands on: an image file, the simulator whose boot
// loader writes what it flashes to a file, a port open on it the way the
// program opens one, and the scripted operator.

#include "support/firmwarefiles.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"

#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

/// Writes sampleImage(size) into dir; below zero, writes nothing. The path
/// either way (empty when the file could not be written).
inline QString writeImage(const QTemporaryDir &dir, int size)
{
    if (size < 0)
        return dir.filePath(QStringLiteral("absent.bin"));
    const QString path = dir.filePath(QStringLiteral("kvx2.bin"));
    return writeBytes(path, sampleImage(size)) ? path : QString();
}

/// Opens port on device as the program does (115200 baud, no flow control).
inline bool openBootPort(QSerialPort &port, const QString &device)
{
    port.setPortName(device);
    port.setBaudRate(115200);
    port.setFlowControl(QSerialPort::NoFlowControl);
    return port.open(QIODevice::ReadWrite);
}

class FirmwareRig
{
public:
    /// Who opens the simulator's port: the test's own port, or the window.
    enum class Port { Open, LeftToWindow };

    /// imageSize: the image's bytes (sampleImage()); below zero, no image file
    /// at imagePath. args: more simulator options.
    explicit FirmwareRig(int imageSize, const QStringList &args = {}, Port open = Port::Open)
        : image(imageSize >= 0 ? sampleImage(imageSize) : QByteArray())
        , imagePath(writeImage(dir, imageSize))
        , flashPath(dir.filePath(QStringLiteral("flash.bin")))
        , instrument(args + QStringList {QStringLiteral("--flash-file"), flashPath})
    {
        m_ready = dir.isValid() && !imagePath.isEmpty() && instrument.started()
            && (open == Port::LeftToWindow || openBootPort(port, instrument.device()));
    }

    /// The image written, the simulator running, the port open if asked.
    bool ready() const { return m_ready; }
    /// What the boot loader's flash holds ("<missing>" before any page is written).
    QByteArray flash() const { return readAll(flashPath); }

    QTemporaryDir dir;
    const QByteArray image;
    const QString imagePath;
    const QString flashPath;
    Simulator instrument;
    QSerialPort port;
    ScriptedUiServices ui;

private:
    bool m_ready = false;
};
