/*
 * Runs the instrument simulator as a child process and watches what it says. The constructor takes
 * the device path from the first line of standard output and then switches to standard error,
 * whose text log() keeps adding to m_log across calls. commands() and requests() parse that whole
 * log, and setSilent() and waitForLog() poll it until an expected line appears or a time limit
 * passes. storedRecord() runs a separate short-lived simulator that dumps one record to a file.
 * The free helpers set the extra-ports environment variable and pump the event loop.
 */
#include "simulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

Simulator::Simulator(const QStringList &args)
{
    m_process.setProgram(QStringLiteral(KVX2_SIM_PATH));
    m_process.setArguments(args);
    m_process.start();
    // If the process does not start within 5 s, m_device stays empty and started() reports false.
    if (!m_process.waitForStarted(5000))
        return;
    QElapsedTimer t;
    t.start();
    // Waits up to 5 s for a whole first line, so that a path still being written is not read in
    // part.
    while (!m_process.canReadLine() && t.elapsed() < 5000)
        m_process.waitForReadyRead(100);
    m_device = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    // From here on only its log (standard error) is of interest.
    m_process.setReadChannel(QProcess::StandardError);
}

Simulator::~Simulator()
{
    if (m_process.state() != QProcess::NotRunning) {
        // Asks the process to end first and kills it only if it is still running after 2 s.
        m_process.terminate();
        if (!m_process.waitForFinished(2000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
}

void Simulator::startLiveTest()
{
    ::kill(pid_t(m_process.processId()), SIGUSR1);
}

void Simulator::vanish()
{
    m_process.kill();
    m_process.waitForFinished(2000);
}

QString Simulator::log()
{
    // Collect what it has written even when no event loop ran meanwhile.
    m_process.waitForReadyRead(20);
    m_log += QString::fromLocal8Bit(m_process.readAllStandardError());
    return m_log;
}

QStringList Simulator::commands()
{
    QStringList out;
    const QStringList lines = log().split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // The prefix "kvx2sim: < " is 11 characters long, hence mid(11).
        if (line.startsWith(QLatin1String("kvx2sim: < ")))
            out << line.mid(11);
    }
    return out;
}

QStringList Simulator::requests()
{
    QStringList out = commands();
    out.removeAll(QStringLiteral("TEST 05"));
    out.removeAll(QStringLiteral("INFO 04"));
    return out;
}

bool Simulator::setSilent(bool silent)
{
    const QString ack = silent ? QStringLiteral("kvx2sim: silence") : QStringLiteral("kvx2sim: wake");
    // Acknowledgements are counted before writing, so an earlier one of the same kind is not taken
    // for this one.
    const int before = log().count(ack);
    m_process.write(silent ? "silence\n" : "wake\n");
    m_process.waitForBytesWritten(1000);
    QElapsedTimer t;
    t.start();
    // Each pass waits about 20 ms inside log(); the loop gives up with false after 5 s.
    while (log().count(ack) == before) {
        if (t.elapsed() > 5000)
            return false;
    }
    return true;
}

bool Simulator::waitForLog(const QString &text, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!log().contains(text)) {
        QCoreApplication::processEvents();
        if (t.elapsed() > ms)
            return false;
    }
    return true;
}

QStringList Simulator::storedRecord(int k, const QStringList &args)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record.txt"));
    // A non-zero exit status gives an empty list; the temporary folder and its file go when the
    // function returns.
    if (QProcess::execute(QStringLiteral(KVX2_SIM_PATH),
            args + QStringList {QStringLiteral("--dump-record"), QString::number(k), path})
        != 0)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void setExtraPorts(const QStringList &devices)
{
    // The devices are joined with ':' into one variable.
    qputenv("KVX2_EXTRA_PORTS", devices.join(QLatin1Char(':')).toLocal8Bit());
}

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}
