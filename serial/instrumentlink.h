#pragma once

#include "portconfig.h"
#include "protocol/cmdparser.h"
#include "protocol/commands.h"
#include "protocol/lineframer.h"
#include "serialchannel.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QTimer>

/// The link to the instrument: the open port, what has been received and not
/// yet parsed, the parser, the command exchange, the port search, the ping and
/// the watch for an instrument that fell silent.
///
/// Exchanges are synchronous: the command is written, then a bounded wait lets
/// events run (so this class reads and parses) until the answer's flag rises.
/// Only one exchange or search runs at a time; busyChanged() tells when one
/// starts and ends so that the window can keep the operator from starting
/// another from inside the wait.
class InstrumentLink : public QObject
{
    Q_OBJECT

public:
    /// Largest unfinished line kept while waiting for its carriage return.
    static constexpr int kMaxPendingLine = LineFramer::kMaxLine;
    /// With nothing received for this long, the link is probed; two probes
    /// unanswered in a row and the link is taken as lost.
    static constexpr int kSilenceMs = 30000;
    static constexpr int kPingMs = 10000;

    explicit InstrumentLink(QObject *parent = nullptr);
    ~InstrumentLink() override;

    CmdParser &parser() { return m_parser; }
    SerialChannel &serial() { return m_serial; }
    /// The port itself, for the firmware engine while updating is set.
    QSerialPort *port() { return m_serial.port(); }
    const PortConfig &portConfig() const { return m_portConfig; }
    bool isConnected() const { return m_isConnected; }
    /// An exchange or a port search is waiting for the instrument.
    bool isBusy() const { return m_exchangeWaiting || m_searching; }
    /// Bytes received and not yet parsed (an incomplete line).
    int pendingReceiveBytes() const { return m_receive.pendingBytes(); }
    /// Bytes as read from the port: cut into lines, each handed to the parser.
    void receive(const QByteArray &bytes);

    /// Clears the answer flags, sends cmd (when not empty) and waits up to count
    /// polls for the flag. False when it did not rise, when another exchange is
    /// already waiting, or when the link dropped meanwhile.
    bool ls_envoi_attente_trame(const QString &cmd, const QString &label, int count, int flag);
    /// The same, with the poll count and flag of the command table.
    bool exchange(const kvx2cmd::Command &command, const QString &text, const QString &label);

    /// Looks for the instrument on every port in turn; true when one answered.
    bool m_isSerialConnected();
    bool openPort(const QString &name, SerialChannel::BaudRateType rate);
    void closePort();

    /// While set, the firmware engine owns the port: nothing is read, no ping
    /// or probe is sent.
    void setUpdating(bool updating);
    bool isUpdating() const { return m_isUpdating; }

    /// Shortens the silence watch (tests).
    void setSilenceTimeout(int ms);

public slots:
    void slotPingKV2();
    /// A port error: the ones that mean the device is gone end the link.
    void onPortError(QSerialPort::SerialPortError error);

signals:
    void connectionChanged(bool connected, const QString &port);
    void busyChanged(bool busy);

private:
    /// Writes one command; the result is logged, the caller judges by the answer.
    void envoi_cmd(const QString &cmd);
    bool waitAnswer(int count, int flag);
    void onDataAvailable();
    void linkLost(const QString &why);
    void checkSilence();
    void setBusy(bool *flag, bool value);

    PortConfig m_portConfig;
    SerialChannel m_serial;
    LineFramer m_receive;
    CmdParser m_parser;
    QTimer m_pingTimer;
    QTimer m_silenceTimer;
    QElapsedTimer m_sinceReceived;
    QElapsedTimer m_sinceProbe;
    int m_silenceMs = kSilenceMs;
    int m_unansweredProbes = 0;
    bool m_isConnected = false;
    bool m_isUpdating = false;
    bool m_exchangeWaiting = false;
    bool m_searching = false;
};
