#include "bootloaderengine.h"

#include "firmwareimage.h"
#include "logging.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <QSerialPort>

Q_LOGGING_CATEGORY(lcFirmware, "kvx2.firmware", KVX2_LOG_LEVEL)

BootloaderEngine::BootloaderEngine(QSerialPort *port, QObject *parent)
    : QObject(parent)
    , m_port(port)
{
    m_timer.setInterval(1);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &BootloaderEngine::readPort);
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) { onPortError(e); });
}

void BootloaderEngine::setReceiving(bool on)
{
    if (on == isReceiving())
        return;
    if (on) {
        // The timer alone would leave each answer waiting for its next tick;
        // reading on arrival ends a wait in the poll the answer came in.
        m_readyRead = connect(m_port, &QSerialPort::readyRead, this, &BootloaderEngine::readPort);
        m_timer.start();
    } else {
        m_timer.stop();
        disconnect(m_readyRead);
    }
}

void BootloaderEngine::onPortError(int error)
{
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        if (m_port->isOpen() && !m_linkLost) {
            qCDebug(lcFirmware) << "link lost:" << m_port->errorString();
            m_linkLost = true;
        }
        break;
    default:
        // Pseudo-terminals and some adapters refuse the modem-line ioctls:
        // setLines() says so itself, nothing is lost.
        break;
    }
}

bool BootloaderEngine::portLost() const
{
    return m_linkLost || !m_port->isOpen();
}

void BootloaderEngine::readPort()
{
    qint64 n = m_port->bytesAvailable();
    if (n <= 0)
        return;
    if (n > kMaxRead) {
        qCDebug(lcFirmware).nospace() << "LS_reception_donnee max " << kMaxRead << " = " << n;
        n = kMaxRead;
    }
    const QByteArray bytes = m_port->read(n);
    if (!bytes.isEmpty())
        feed(bytes);
}

void BootloaderEngine::feed(const QByteArray &bytes)
{
    // The reset glitches the line; a stray NUL must not hide the "BOOT" that
    // follows it (QString::fromLatin1(QByteArray) would stop at the NUL).
    QString text = QString::fromLatin1(bytes.constData(), bytes.size());
    text.remove(QChar(0));
    int start = 0;
    for (;;) {
        const int cr = text.indexOf(QLatin1Char('\r'), start);
        appendToLine(cr < 0 ? text.midRef(start) : text.midRef(start, cr - start));
        if (cr < 0)
            break;
        handleLine();
        m_line.clear();
        start = cr + 1;
    }
}

void BootloaderEngine::appendToLine(QStringRef part)
{
    // Cut at fixed positions, so the pieces do not depend on how the bytes were chunked.
    while (m_line.size() + part.size() > kMaxLine) {
        const int take = kMaxLine - m_line.size();
        m_line.append(part.left(take));
        qCDebug(lcFirmware) << "readPort(): no carriage return in" << kMaxLine << "characters";
        emit journal(m_line);
        m_line.clear();
        part = part.mid(take);
    }
    m_line.append(part);
}

void BootloaderEngine::handleLine()
{
    const Answer kind = classify(m_line);
    if (kind != Answer::None) {
        emit answerLine(m_line);
        if (kind == Answer::Answer) {
            m_answerReceived = true;
            m_refused = m_refused || isRefusal(m_line);
        }
    }
    emit journal(m_line);
}

void BootloaderEngine::setLines(bool level)
{
    const bool rts = m_port->setRequestToSend(level);
    const bool dtr = m_port->setDataTerminalReady(level);
    if (!rts || !dtr) {
        // Pseudo-terminals and some adapters have no modem lines; the boot
        // loader is then reached by "RESET 00" alone.
        qCDebug(lcFirmware) << "RTS/DTR" << level << "not set:" << m_port->errorString();
        m_port->clearError();
    }
}

bool BootloaderEngine::send(const QByteArray &line)
{
    m_answerReceived = false;
    m_refused = false;
    const QByteArray bytes = line + '\r';
    const qint64 written = m_port->write(bytes);
    if (written != bytes.size()) {
        qCDebug(lcFirmware) << "pPortCom err:" << m_port->errorString();
        return false;
    }
    // Out now rather than at the next event pass, a poll later.
    m_port->flush();
    qCDebug(lcFirmware) << "pPortCom env:" << QString::fromLatin1(line);
    return true;
}

bool BootloaderEngine::waitAnswer(const QString &step, int polls)
{
    emit stepShown(step);
    // The reception timer bounds each pass to 1 ms; an arrival on the port
    // ends the pass at once, so an answer is seen when it comes instead of at
    // the end of a fixed sleep. The bound is that of polls 1 ms polls.
    const bool wasReceiving = isReceiving();
    setReceiving(true);
    const bool wasOpen = m_port->isOpen();
    QElapsedTimer clock;
    clock.start();
    const qint64 limitMs = qint64(polls) + 2;
    while (!m_answerReceived && !m_linkLost && !(wasOpen && !m_port->isOpen()) && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    setReceiving(wasReceiving);
    return m_answerReceived;
}

void BootloaderEngine::discardInput()
{
    // What the engine has already been handed still goes to the journal.
    while (m_port->bytesAvailable() > 0)
        readPort();
    if (!m_line.isEmpty()) {
        emit journal(m_line);
        m_line.clear();
    }
    if (m_port->isOpen())
        m_port->clear(QSerialPort::Input);
    m_answerReceived = false;
    m_refused = false;
}

void BootloaderEngine::setBootLevels(bool entry)
{
    setLines(entry != m_invertLines);
}

bool BootloaderEngine::enterBootLoader()
{
    discardInput();
    setBootLevels(true);
    send(QByteArrayLiteral("RESET 00"));
    return waitAnswer(QStringLiteral("Cmd BOOT"), kBootPolls);
}

bool BootloaderEngine::leaveBootLoader()
{
    discardInput();
    setBootLevels(false);
    send(QByteArrayLiteral("DAXOBOOTQ 00"));
    return waitAnswer(QStringLiteral("starting..."), kExitPolls);
}

bool BootloaderEngine::runStep(const QByteArray &command, const QString &step, int tries)
{
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (portLost())
            return false;
        if (attempt > 0)
            qCDebug(lcFirmware) << step << "failed, sending it again: attempt" << attempt + 1;
        discardInput();
        send(command);
        if (waitAnswer(step, kStepPolls) && !m_refused)
            return true;
    }
    return false;
}

bool BootloaderEngine::writePage(const FirmwareImage &image, int page)
{
    // A write empties the page buffer even when its answer is lost on the way:
    // sent again alone it would only be refused ("erreur vide"), so the page
    // is selected and filled anew before each new write.
    for (int attempt = 0; attempt <= kRetries; ++attempt) {
        if (attempt > 0)
            qCDebug(lcFirmware) << "page" << page << "not written, selecting and filling it again: attempt"
                                << attempt + 1;
        if (!runStep(pageCommand(page), QStringLiteral("Cmd PAGE"))
            || !runStep(fillCommand(image.page(page)), QStringLiteral("Cmd Fill")))
            return false;
        if (runStep(QByteArrayLiteral("DAXOBOOTW"), QStringLiteral("Cmd Write"), 1))
            return true;
        if (portLost())
            return false;
    }
    return false;
}

BootloaderEngine::Result BootloaderEngine::programPages(const FirmwareImage &image)
{
    return withPort(image, [this, &image] { return writePages(image); });
}

BootloaderEngine::Result BootloaderEngine::withPort(const FirmwareImage &image, const std::function<Result()> &run)
{
    // One run at a time, and only with an image that was read whole and a
    // port that is open: refused before anything goes on the wire.
    if (m_busy)
        return {Outcome::Busy, -1};
    const QScopedValueRollback<bool> busy(m_busy, true);
    m_linkLost = false;
    if (!image.isValid())
        return {Outcome::ImageRefused, -1};
    if (!m_port->isOpen())
        return {Outcome::PortClosed, -1};
    const bool wasReceiving = isReceiving();
    setReceiving(true);
    const Result result = run();
    setReceiving(wasReceiving);
    return result;
}

BootloaderEngine::Result BootloaderEngine::writePages(const FirmwareImage &image)
{
    const int last = image.lastPage();
    for (int i = 0; i <= last; ++i) {
        emit pageStarted(i, last);
        if (!writePage(image, i))
            return {portLost() ? Outcome::LinkLost : Outcome::PageFailed, i, i};
        emit stepShown(QStringLiteral("OK"));
        emit pageWritten(i, last);
    }
    return {Outcome::Done, -1, last + 1};
}

BootloaderEngine::Result BootloaderEngine::runUpdate(const FirmwareImage &image, Start start)
{
    return withPort(image, [this, &image, start]() -> Result {
        if (start == Start::Firmware && !enterBootLoader())
            return {portLost() ? Outcome::LinkLost : Outcome::BootUnanswered, -1, 0};
        Result result = writePages(image);
        if (result.outcome == Outcome::Done && !leaveBootLoader())
            result.outcome = portLost() ? Outcome::LinkLost : Outcome::ExitUnanswered;
        return result;
    });
}
