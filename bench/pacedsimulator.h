#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

/// The simulator as a child process, its answers paced at the line rate;
/// extraArgs go after --pace.
class PacedSimulator
{
public:
    explicit PacedSimulator(const QStringList &extraArgs = {})
    {
        m_process.start(QStringLiteral(KVX2_SIM_PATH), QStringList {QStringLiteral("--pace")} + extraArgs);
        m_process.waitForStarted(5000);
        QElapsedTimer t;
        t.start();
        while (!m_process.canReadLine() && t.elapsed() < 5000)
            m_process.waitForReadyRead(100);
        device = QString::fromLocal8Bit(m_process.readLine()).trimmed();
        // Its log is not read: nothing may block on a full pipe.
        m_process.setStandardErrorFile(QProcess::nullDevice());
    }
    ~PacedSimulator()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(2000))
            m_process.kill();
    }
    PacedSimulator(const PacedSimulator &) = delete;
    PacedSimulator &operator=(const PacedSimulator &) = delete;

    QString device;

private:
    QProcess m_process;
};
