#include "instrumentlink.h"

#include "commandwait.h"
#include "logging.h"
#include "portenumerator.h"
#include "protocol/bootloaderlines.h"

#include <QApplication>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSerial, "kvx2.serial", KVX2_LOG_LEVEL)

InstrumentLink::InstrumentLink(QObject *parent)
    : QObject(parent)
{
    m_portConfig.baudRate = SerialChannel::baudRateFromName(QStringLiteral("115200"));

    // A vanished adapter shows up as an error on the port: treat it as the end
    // of the link rather than keep pretending to be connected.
    connect(m_serial.port(), &QSerialPort::errorOccurred, this, &InstrumentLink::onPortError);
    connect(m_serial.port(), &QSerialPort::readyRead, this, &InstrumentLink::onDataAvailable);

    connect(&m_pingTimer, &QTimer::timeout, this, &InstrumentLink::ping);
    m_pingTimer.start(kPingMs);
    connect(&m_silenceTimer, &QTimer::timeout, this, &InstrumentLink::checkSilence);
    setSilenceTimeout(kSilenceMs);
    m_sinceReceived.start();
    m_sinceProbe.start();
}

InstrumentLink::~InstrumentLink()
{
    if (m_isConnected || m_inBootLoader)
        closePort();
}

void InstrumentLink::setSilenceTimeout(int ms)
{
    m_silenceMs = ms;
    // Checked often enough that the verdict comes within a few percent of the time.
    m_silenceTimer.start(std::max(50, ms / 30));
}

void InstrumentLink::setBusy(bool *flag, bool value)
{
    const bool before = isBusy();
    *flag = value;
    if (isBusy() != before)
        emit busyChanged(isBusy());
}

void InstrumentLink::sendCommand(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    if (m_serial.write(bytes) > 0)
        qCDebug(lcSerial) << "envoi_cmd: Send " << text;
    else
        qCDebug(lcSerial) << " envoi_cmd Can't send " << text;
}

bool InstrumentLink::exchange(const kvx2cmd::Command &command, const QString &text, const QString &label)
{
    if (command.flag < 0 || command.flag >= REP_COUNT) {
        qCDebug(lcSerial) << "exchange(): no answer flag to wait for" << command.flag << label;
        return false;
    }
    // One exchange at a time: a second one started from inside the wait (a menu
    // action, say) would clear the first one's flags and mix their answers.
    if (m_exchangeWaiting) {
        qCDebug(lcSerial) << "exchange(): refused, an exchange is already waiting:" << label;
        return false;
    }
    // A boot loader knows none of the instrument's commands; only the firmware
    // update talks to it.
    if (m_inBootLoader) {
        qCDebug(lcSerial) << "exchange(): refused, the port holds a boot loader:" << label;
        return false;
    }
    setBusy(&m_exchangeWaiting, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_parser.clearAnswers();
    qCDebug(lcSerial) << "ls_envoi_attente_trame  " << label << " cmd " << text << " pour " << command.flag
                      << "attente " << command.polls;
    if (!text.isEmpty())
        sendCommand(text);
    const bool ok = waitAnswer(command.polls, command.flag);
    qCDebug(lcSerial) << "ls_envoi_attente_trame  " << ok;
    QApplication::restoreOverrideCursor();
    setBusy(&m_exchangeWaiting, false);
    return ok;
}

bool InstrumentLink::waitAnswer(int count, int flag)
{
    // A link that drops during the wait ends it at once; a port that was never
    // open just lets the wait run out, as no answer can come.
    const bool wasOpen = m_serial.port()->isOpen();
    return kvx2serial::pollUntil(
        count, [this, flag] { return m_parser.answered(flag); },
        [this, wasOpen] { return wasOpen && !m_serial.port()->isOpen(); });
}

bool InstrumentLink::openPort(const QString &name, SerialChannel::BaudRateType rate)
{
    m_portConfig.name = name;
    m_portConfig.baudRate = rate;
    return m_serial.open(m_portConfig);
}

void InstrumentLink::closePort()
{
    m_serial.close();
}

bool InstrumentLink::findInstrument()
{
    // The search waits with events running: a second search started meanwhile
    // (the menu action during the start-up search) would close the port under
    // the first one.
    if (isBusy()) {
        qCDebug(lcSerial) << "m_isSerialConnected: search refused, the link is busy";
        return m_isConnected;
    }
    setBusy(&m_searching, true);
    if (m_isConnected || m_inBootLoader) {
        closePort();
        m_isConnected = false;
        m_inBootLoader = false;
        qCDebug(lcSerial) << "m_isSerialConnected: " << false;
    }
    m_receive.clear();
    m_refused.clear();

    const QList<PortInfo> ports = availablePorts();
    for (const PortInfo &info : ports) {
        qCDebug(lcSerial) << "-----------------";
        qCDebug(lcSerial) << "enumName: " << info.enumName;
        qCDebug(lcSerial) << "friendName: " << info.friendName;
        qCDebug(lcSerial) << "physName: " << info.physName;
        qCDebug(lcSerial) << "portName: " << info.portName;
        const QString friendly = QString::fromLocal8Bit(info.friendName.toLocal8Bit());
        qCDebug(lcSerial) << "info manufacturer =" << friendly;
        if (friendly.isEmpty())
            continue;
        const QString name = QString::fromLocal8Bit(info.portName.toLocal8Bit());
        if (!openPort(name, m_portConfig.baudRate)) {
            noteRefusal(name, info.physName);
            continue;
        }
        if (exchange(kvx2cmd::kProbe, kvx2cmd::kProbe.format(), QStringLiteral("recherhe port"))) {
            m_isConnected = true;
            qCDebug(lcSerial) << "m_isSerialConnected: --------- " << true;
            break;
        }
        // An instrument whose update was cut stays in its boot loader, which
        // ignores the probe: ask as the update would.
        if (probeBootLoader()) {
            m_inBootLoader = true;
            qCDebug(lcSerial) << "m_isSerialConnected: boot loader on" << name;
            break;
        }
        closePort();
        m_receive.clear();
    }
    // A port refused beside the one that answered is none of the operator's concern.
    if (m_isConnected || m_inBootLoader)
        m_refused.clear();
    m_unansweredProbes = 0;
    m_sinceReceived.restart();
    setBusy(&m_searching, false);
    emit connectionChanged(m_isConnected, m_portConfig.name);
    return m_isConnected;
}

void InstrumentLink::noteRefusal(const QString &name, const QString &devicePath)
{
    const QSerialPort::SerialPortError error = m_serial.port()->error();
    qCDebug(lcSerial) << "findInstrument:" << name << "does not open:" << error << m_serial.port()->errorString();
    if (const std::optional<RefusedPort> refused = kvx2serial::refusedPort(error, name, devicePath)) {
        qCDebug(lcSerial) << "findInstrument:" << name
                          << (refused->reason == RefusedPort::Reason::Denied ? "denied to this account"
                                                                             : "held by another program");
        m_refused << *refused;
    }
}

bool InstrumentLink::probeBootLoader()
{
    // A partial line left from the probe's wait must not join the answer.
    m_receive.clear();
    m_bootAnswered = false;
    m_bootProbing = true;
    sendCommand(QString::fromLatin1(kvx2boot::pageCommand(0) + '\r'));
    const bool wasOpen = m_serial.port()->isOpen();
    kvx2serial::pollUntil(
        kBootProbePolls, [this] { return m_bootAnswered; },
        [this, wasOpen] { return wasOpen && !m_serial.port()->isOpen(); });
    m_bootProbing = false;
    m_receive.clear();
    return m_bootAnswered;
}

void InstrumentLink::scanBootLine(const QByteArray &bytes)
{
    // The boot loader's lines, taken as the firmware engine takes them: any
    // line of its answer table answers the command.
    QString line = QString::fromLatin1(bytes);
    line.remove(QChar(0));
    qCDebug(lcSerial) << "boot loader probe:" << line;
    if (kvx2boot::classify(line) == kvx2boot::Answer::Answer)
        m_bootAnswered = true;
}

void InstrumentLink::setUpdating(bool updating)
{
    m_isUpdating = updating;
    if (!updating) {
        // The engine had the port: whatever it left unread is its own.
        m_receive.clear();
        m_unansweredProbes = 0;
        m_sinceReceived.restart();
    }
}

void InstrumentLink::onDataAvailable()
{
    if (m_isUpdating)
        return;
    QByteArray chunk;
    if (m_serial.read(chunk) <= 0)
        return;
    m_sinceReceived.restart();
    m_unansweredProbes = 0;
    receive(chunk);
}

void InstrumentLink::receive(const QByteArray &bytes)
{
    // A device that never ends its line (wrong baud rate, noise) must not grow
    // the buffer without limit: the framer drops a line past its bound.
    const qint64 droppedBefore = m_receive.droppedLines();
    // Every line is taken off the framer before the first is parsed: a slot
    // that let events run (and so this again) could not lose or repeat one.
    const QByteArrayList lines = m_receive.feed(bytes);
    if (m_receive.droppedLines() != droppedBefore)
        qCDebug(lcSerial) << "receive(): no carriage return in" << kMaxPendingLine << "bytes, line dropped";
    for (const QByteArray &line : lines) {
        if (m_bootProbing)
            scanBootLine(line);
        else
            m_parser.parseLine(line);
    }
}

void InstrumentLink::ping()
{
    // Nothing but the firmware update is sent to a boot loader.
    if (m_isUpdating || m_inBootLoader)
        return;
    if (!m_serial.port()->isOpen())
        return;
    if (m_serial.write(kvx2cmd::kPing.format().toLatin1()) > 0)
        qCDebug(lcSerial) << m_portConfig.name << " PING";
    else
        qCDebug(lcSerial) << m_portConfig.name << "PING KO";
}

void InstrumentLink::checkSilence()
{
    // An instrument switched off, or with a flat battery, while its USB adapter
    // stays powered gives no port error: only its silence tells.
    if (!m_isConnected || m_isUpdating || isBusy())
        return;
    if (m_sinceReceived.elapsed() < m_silenceMs)
        return;
    if (m_unansweredProbes > 0 && m_sinceProbe.elapsed() < m_silenceMs)
        return;
    if (m_unansweredProbes >= 2) {
        linkLost(QStringLiteral("no answer to %1 probes").arg(m_unansweredProbes));
        return;
    }
    ++m_unansweredProbes;
    m_sinceProbe.restart();
    qCDebug(lcSerial) << "checkSilence(): nothing received for" << m_sinceReceived.elapsed() << "ms, probe"
                      << m_unansweredProbes;
    sendCommand(kvx2cmd::kProbe.format());
}

void InstrumentLink::onPortError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        // Qt reports an unplugged adapter as a flood of read errors; closing
        // the port at the first one stops the flood.
        if (m_serial.port()->isOpen())
            linkLost(m_serial.port()->errorString());
        break;
    case QSerialPort::NoError:
        break;
    default:
        // Open failures, and the modem-line ioctls that pseudo-terminals
        // refuse: nothing is lost, the caller judges by its own result.
        qCDebug(lcSerial) << "serial port error" << error << m_serial.port()->errorString();
        break;
    }
}

void InstrumentLink::linkLost(const QString &why)
{
    qCDebug(lcSerial) << "linkLost():" << m_portConfig.name << why;
    closePort();
    m_receive.clear();
    m_unansweredProbes = 0;
    if (m_isConnected || m_inBootLoader) {
        m_isConnected = false;
        m_inBootLoader = false;
        emit connectionChanged(false, m_portConfig.name);
    }
}
