#pragma once

#include "portaccess.h"
#include "portconfig.h"
#include "protocol/cmdparser.h"
#include "protocol/commands.h"
#include "protocol/lineframer.h"
#include "serialchannel.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QTimer>

/// The link to the instrument: the open port, what has been received and not
/// yet parsed, the parser, the command exchange, the port search, the ping and
/// the watch for an instrument that fell silent.
///
/// The search also recognises an instrument that sits in its boot loader (an
/// update was cut): such a port stays open for the firmware update alone;
/// nothing else is sent to it, neither exchanges nor pings.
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
    /// Polls the search waits for a boot loader's answer on a port that did
    /// not answer the instrument's probe. The boot loader answers at once;
    /// this covers the adapter's latency many times over.
    static constexpr int kBootProbePolls = 50;

    explicit InstrumentLink(QObject *parent = nullptr);
    ~InstrumentLink() override;

    /// The parser, for its signals (and for a replay, which feeds it lines).
    CmdParser &parser() { return m_parser; }
    /// The instrument's settings, as its last parameter read gave them.
    const CmdParser::Settings &instrumentSettings() const { return m_parser.settings(); }
    /// The newest stored record's number, as the instrument last gave it.
    int recordNumber() const { return m_parser.recordNumber(); }
    SerialChannel &serial() { return m_serial; }
    /// The port itself, for the firmware engine while updating is set.
    QSerialPort *port() { return m_serial.port(); }
    const PortConfig &portConfig() const { return m_portConfig; }
    /// The search found the instrument (its firmware answered the probe).
    bool isConnected() const { return m_isConnected; }
    /// The search found the instrument's boot loader: the port is open, for a
    /// firmware update only.
    bool isInBootLoader() const { return m_inBootLoader; }
    /// An exchange or a port search is waiting for the instrument.
    bool isBusy() const { return m_exchangeWaiting || m_searching; }
    /// The ports the last search found but could not open: the account may
    /// not, or another program holds them. Empty when it found the instrument
    /// or its boot loader.
    const QList<RefusedPort> &refusedPorts() const { return m_refused; }
    /// Bytes received and not yet parsed (an incomplete line).
    int pendingReceiveBytes() const { return m_receive.pendingBytes(); }
    /// Bytes as read from the port: cut into lines, each handed to the parser.
    void receive(const QByteArray &bytes);

    /// The one exchange: clears the answer flags, sends text (the command
    /// filled in; nothing when empty, to wait on) and waits up to the
    /// command's poll count for its flag. False when it did not rise, when the
    /// command awaits no flag, when another exchange is already waiting, when
    /// the port holds a boot loader, or when the link dropped meanwhile.
    bool exchange(const kvx2cmd::Command &command, const QString &text, const QString &label);

    /// Looks for the instrument on every port in turn: its probe first, then,
    /// when that is not answered, the boot loader's page selection. Stops at
    /// the first port that answers either. True when the instrument answered
    /// its probe (isInBootLoader() tells the other case).
    bool findInstrument();
    bool openPort(const QString &name, SerialChannel::BaudRateType rate);
    void closePort();

    /// While set, the firmware engine owns the port: nothing is read, no ping
    /// or probe is sent.
    void setUpdating(bool updating);
    bool isUpdating() const { return m_isUpdating; }

    /// Shortens the silence watch (tests).
    void setSilenceTimeout(int ms);
    int silenceTimeout() const { return m_silenceMs; }

public slots:
    /// Tells the instrument the program is there (the timer's, every kPingMs).
    void ping();
    /// A port error: the ones that mean the device is gone end the link.
    void onPortError(QSerialPort::SerialPortError error);

signals:
    /// At the end of every search and when the link is lost. connected: the
    /// instrument answered; isInBootLoader() tells whether its boot loader did.
    void connectionChanged(bool connected, const QString &port);
    void busyChanged(bool busy);

private:
    /// Writes one command; the result is logged, the caller judges by the answer.
    void sendCommand(const QString &text);
    bool waitAnswer(int count, int flag);
    void onDataAvailable();
    /// Sends the boot loader's first command of an update; true when a line
    /// of its answer table comes back.
    bool probeBootLoader();
    void scanBootLine(const QByteArray &line);
    void linkLost(const QString &why);
    void checkSilence();
    void setBusy(bool *flag, bool value);
    /// Keeps the reason a port did not open, when the operator can act on it.
    void noteRefusal(const QString &name, const QString &devicePath);

    PortConfig m_portConfig;
    SerialChannel m_serial;
    LineFramer m_receive;
    QList<RefusedPort> m_refused;
    CmdParser m_parser;
    QTimer m_pingTimer;
    QTimer m_silenceTimer;
    QElapsedTimer m_sinceReceived;
    QElapsedTimer m_sinceProbe;
    int m_silenceMs = kSilenceMs;
    int m_unansweredProbes = 0;
    bool m_isConnected = false;
    bool m_inBootLoader = false;
    bool m_bootProbing = false;
    bool m_bootAnswered = false;
    bool m_isUpdating = false;
    bool m_exchangeWaiting = false;
    bool m_searching = false;
};
