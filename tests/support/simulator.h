#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

/// The instrument simulator as a child process on its own pseudo-terminal.
class Simulator
{
public:
    explicit Simulator(const QStringList &args = {});
    ~Simulator();

    bool started() const { return !m_device.isEmpty(); }
    /// The device path the program opens.
    QString device() const { return m_device; }
    /// The simulator's process id, for signals the helpers do not cover.
    qint64 processId() const { return m_process.processId(); }
    /// Starts a live test sequence (as the instrument's own key would).
    void startLiveTest();
    /// Ends the simulator at once, as a pulled cable would.
    void vanish();
    /// What the simulator logged on its standard error so far (commands received).
    QString log();
    /// Every command received so far, as logged: the bytes before the carriage
    /// return that ended it, in order.
    QStringList commands();
    /// The same without the link's probe and keep-alive ("TEST 05",
    /// "INFO 04"): what an operation asked of the instrument.
    QStringList requests();
    /// Makes the instrument stop answering (or answer again) while the port stays
    /// open; returns once the simulator has taken it.
    bool setSilent(bool silent);
    /// Waits up to ms for the log to hold text; true when it does.
    bool waitForLog(const QString &text, int ms = 5000);
    /// The lines "TEST1 06 k" brings from a simulator started with args, without
    /// their CR (what it writes with --dump-record).
    static QStringList storedRecord(int k, const QStringList &args = {});

private:
    QProcess m_process;
    QString m_device;
    QString m_log;
};

/// Points the port search at these devices only (besides the system's own ports).
void setExtraPorts(const QStringList &devices);

/// Lets the event loop run for ms milliseconds.
void settle(int ms = 100);
