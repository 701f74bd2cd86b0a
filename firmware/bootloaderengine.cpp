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
    , pPortCom(port)
{
    m_timer.setInterval(1);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &BootloaderEngine::reception_telech);
    connect(pPortCom, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) { onPortError(e); });
}

void BootloaderEngine::setReceiving(bool on)
{
    if (on == isReceiving())
        return;
    if (on) {
        // The timer alone would leave each answer waiting for its next tick;
        // reading on arrival ends a wait in the poll the answer came in.
        m_readyRead = connect(pPortCom, &QSerialPort::readyRead, this, &BootloaderEngine::reception_telech);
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
        if (pPortCom->isOpen() && !m_linkLost) {
            qCDebug(lcFirmware) << "link lost:" << pPortCom->errorString();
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
    return m_linkLost || !pPortCom->isOpen();
}

void BootloaderEngine::reception_telech()
{
    qint64 n = pPortCom->bytesAvailable();
    if (n <= 0)
        return;
    if (n > kMaxRead) {
        qCDebug(lcFirmware).nospace() << "LS_reception_donnee max " << kMaxRead << " = " << n;
        n = kMaxRead;
    }
    const QByteArray bytes = pPortCom->read(n);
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
        traite_ligne();
        m_ligne.clear();
        start = cr + 1;
    }
}

void BootloaderEngine::appendToLine(QStringRef part)
{
    // Cut at fixed positions, so the pieces do not depend on how the bytes were chunked.
    while (m_ligne.size() + part.size() > kMaxLine) {
        const int take = kMaxLine - m_ligne.size();
        m_ligne.append(part.left(take));
        qCDebug(lcFirmware) << "reception_telech(): no carriage return in" << kMaxLine << "characters";
        emit journal(m_ligne);
        m_ligne.clear();
        part = part.mid(take);
    }
    m_ligne.append(part);
}

void BootloaderEngine::traite_ligne()
{
    const Answer kind = classify(m_ligne);
    if (kind != Answer::None) {
        emit etat(m_ligne);
        if (kind == Answer::Answer) {
            m_reponseRecue = true;
            m_refus = m_refus || isRefusal(m_ligne);
        }
    }
    emit journal(m_ligne);
}

void BootloaderEngine::setLines(bool level)
{
    const bool rts = pPortCom->setRequestToSend(level);
    const bool dtr = pPortCom->setDataTerminalReady(level);
    if (!rts || !dtr) {
        // Pseudo-terminals and some adapters have no modem lines; the boot
        // loader is then reached by "RESET 00" alone.
        qCDebug(lcFirmware) << "RTS/DTR" << level << "not set:" << pPortCom->errorString();
        pPortCom->clearError();
    }
}

bool BootloaderEngine::envoi(const QByteArray &line)
{
    m_reponseRecue = false;
    m_refus = false;
    const QByteArray bytes = line + '\r';
    const qint64 written = pPortCom->write(bytes);
    if (written != bytes.size()) {
        qCDebug(lcFirmware) << "pPortCom err:" << pPortCom->errorString();
        return false;
    }
    // Out now rather than at the next event pass, a poll later.
    pPortCom->flush();
    qCDebug(lcFirmware) << "pPortCom env:" << QString::fromLatin1(line);
    return true;
}

bool BootloaderEngine::attente_reponse(const QString &step, int polls)
{
    emit recu(step);
    // The reception timer bounds each pass to 1 ms; an arrival on the port
    // ends the pass at once, so an answer is seen when it comes instead of at
    // the end of a fixed sleep. The bound is that of polls 1 ms polls.
    const bool wasReceiving = isReceiving();
    setReceiving(true);
    const bool wasOpen = pPortCom->isOpen();
    QElapsedTimer clock;
    clock.start();
    const qint64 limitMs = qint64(polls) + 2;
    while (!m_reponseRecue && !m_linkLost && !(wasOpen && !pPortCom->isOpen()) && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    setReceiving(wasReceiving);
    return m_reponseRecue;
}

void BootloaderEngine::discardInput()
{
    // What the engine has already been handed still goes to the journal.
    while (pPortCom->bytesAvailable() > 0)
        reception_telech();
    if (!m_ligne.isEmpty()) {
        emit journal(m_ligne);
        m_ligne.clear();
    }
    if (pPortCom->isOpen())
        pPortCom->clear(QSerialPort::Input);
    m_reponseRecue = false;
    m_refus = false;
}

void BootloaderEngine::setBootLevels(bool entry)
{
    setLines(entry != m_invertLines);
}

bool BootloaderEngine::entreeBoot()
{
    discardInput();
    setBootLevels(true);
    envoi(QByteArrayLiteral("RESET 00"));
    return attente_reponse(QStringLiteral("Cmd BOOT"), kBootPolls);
}

bool BootloaderEngine::sortieBoot()
{
    discardInput();
    setBootLevels(false);
    envoi(QByteArrayLiteral("DAXOBOOTQ 00"));
    return attente_reponse(QStringLiteral("starting..."), kExitPolls);
}

bool BootloaderEngine::etape(const QByteArray &command, const QString &step, int tries)
{
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (portLost())
            return false;
        if (attempt > 0)
            qCDebug(lcFirmware) << step << "failed, sending it again: attempt" << attempt + 1;
        discardInput();
        envoi(command);
        if (attente_reponse(step, kStepPolls) && !m_refus)
            return true;
    }
    return false;
}

bool BootloaderEngine::ecritPage(const FirmwareImage &image, int page)
{
    // A write empties the page buffer even when its answer is lost on the way:
    // sent again alone it would only be refused ("erreur vide"), so the page
    // is selected and filled anew before each new write.
    for (int attempt = 0; attempt <= kRetries; ++attempt) {
        if (attempt > 0)
            qCDebug(lcFirmware) << "page" << page << "not written, selecting and filling it again: attempt"
                                << attempt + 1;
        if (!etape(pageCommand(page), QStringLiteral("Cmd PAGE"))
            || !etape(fillCommand(image.page(page)), QStringLiteral("Cmd Fill")))
            return false;
        if (etape(QByteArrayLiteral("DAXOBOOTW"), QStringLiteral("Cmd Write"), 1))
            return true;
        if (portLost())
            return false;
    }
    return false;
}

BootloaderEngine::Result BootloaderEngine::programme(const FirmwareImage &image)
{
    return withPort(image, [this, &image] { return boucle(image); });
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
    if (!pPortCom->isOpen())
        return {Outcome::PortClosed, -1};
    const bool wasReceiving = isReceiving();
    setReceiving(true);
    const Result result = run();
    setReceiving(wasReceiving);
    return result;
}

BootloaderEngine::Result BootloaderEngine::boucle(const FirmwareImage &image)
{
    const int last = image.nbPages();
    for (int i = 0; i <= last; ++i) {
        emit pageStarted(i, last);
        if (!ecritPage(image, i))
            return {portLost() ? Outcome::LinkLost : Outcome::PageFailed, i, i};
        emit recu(QStringLiteral("OK"));
        emit pageWritten(i, last);
    }
    return {Outcome::Done, -1, last + 1};
}

BootloaderEngine::Result BootloaderEngine::sequence_maj(const FirmwareImage &image, Start start)
{
    return withPort(image, [this, &image, start]() -> Result {
        if (start == Start::Firmware && !entreeBoot())
            return {portLost() ? Outcome::LinkLost : Outcome::BootUnanswered, -1, 0};
        Result result = boucle(image);
        if (result.outcome == Outcome::Done && !sortieBoot())
            result.outcome = portLost() ? Outcome::LinkLost : Outcome::ExitUnanswered;
        return result;
    });
}
