#pragma once

#include "protocol/bootloaderlines.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class FirmwareImage;
class QSerialPort;

/// The dialogue with the instrument's boot loader: restart into it, send the
/// image page by page (select, fill, write), leave it. Drives the port it is
/// handed directly (the port stays its owner's) and has no widgets: it tells
/// what it hears and where it is through signals.
///
/// An answer is any line of the answer table except "TITRE"; it ends the wait
/// that follows a command. A selection or fill that stays unanswered, or whose
/// answer refuses it, is sent again up to kRetries times; a write, which
/// empties the boot loader's page buffer even when its answer is lost, is
/// retried by selecting and filling the page anew. A page that still fails
/// ends the update before the boot loader is told to start the half-written
/// firmware.
class BootloaderEngine : public QObject
{
    Q_OBJECT

public:
    static constexpr int kBootPolls = 5000;
    static constexpr int kStepPolls = 1000;
    static constexpr int kExitPolls = 1000;
    static constexpr int kRetries = 3;
    /// Bytes taken from the port per reception pass.
    static constexpr int kMaxRead = 1024;
    /// Longest line kept while waiting for its carriage return; the boot
    /// loader's lines are short, so anything longer is noise and goes to the
    /// journal in pieces of this size without counting as an answer.
    static constexpr int kMaxLine = 4096;

    /// How a boot-loader line counts (the answer table of bootloaderlines.h).
    using Answer = kvx2boot::Answer;
    static Answer classify(const QString &line) { return kvx2boot::classify(line); }
    static bool isRefusal(const QString &line) { return kvx2boot::isRefusal(line); }

    enum class Outcome {
        Done, ///< every page written and the new firmware started
        ImageRefused, ///< the image is empty, too large or unreadable: nothing was sent
        PortClosed, ///< the port was not open: nothing was sent
        BootUnanswered, ///< no answer to "RESET 00": nothing was written
        PageFailed, ///< a page step failed after its retries; still in the boot loader
        ExitUnanswered, ///< every page written, but no answer to "DAXOBOOTQ 00"
        LinkLost, ///< the port closed or failed on the way (see page and written)
        Busy, ///< another sequence or command is still waiting
    };
    struct Result
    {
        Outcome outcome = Outcome::Done;
        /// The page that failed; -1 when the failure was not a page's (boot
        /// entry or exit), or when every page was written.
        int page = -1;
        /// Pages written, from page 0 on.
        int written = 0;
        /// Something went to the instrument: it may now run its boot loader or
        /// a new firmware, whatever it ran before.
        bool instrumentTouched() const
        {
            return outcome != Outcome::ImageRefused && outcome != Outcome::PortClosed && outcome != Outcome::Busy;
        }
    };
    /// Where an update begins.
    enum class Start {
        Firmware, ///< the instrument's firmware runs: "RESET 00" restarts it into its boot loader
        BootLoader, ///< the boot loader already runs (an earlier update was cut): no reset
    };

    static QByteArray pageCommand(int page) { return kvx2boot::pageCommand(page); }
    static QByteArray fillCommand(const QByteArray &pageText) { return kvx2boot::fillCommand(pageText); }

    explicit BootloaderEngine(QSerialPort *port, QObject *parent = nullptr);

    /// While on, the engine is the port's reader (on arrival and every 1 ms);
    /// its owner must not read meanwhile.
    void setReceiving(bool on);
    bool isReceiving() const { return m_timer.isActive(); }

    /// Swaps the RTS/DTR levels of boot entry and exit (adapters that wire them inverted).
    void setInvertLines(bool invert) { m_invertLines = invert; }
    bool invertLines() const { return m_invertLines; }

    /// The whole update: boot entry (unless the boot loader already runs),
    /// every page, boot exit. Stops at the first failure.
    Result runUpdate(const FirmwareImage &image, Start start = Start::Firmware);
    /// Boot-entry levels, "RESET 00", and the wait for the boot loader.
    bool enterBootLoader();
    /// The programming loop alone (the boot loader must be running).
    Result programPages(const FirmwareImage &image);
    /// RTS and DTR at the levels of boot entry (true) or boot exit (false).
    void setBootLevels(bool entry);
    /// Boot-exit levels, "DAXOBOOTQ 00", and the wait for the new firmware.
    bool leaveBootLoader();

    /// Sends one line (a carriage return is added) and forgets any earlier answer.
    bool send(const QByteArray &line);
    /// Waits until an answer line arrives; false after polls + 2 ms or when the link is lost.
    bool waitAnswer(const QString &step, int polls);
    /// Journals what has arrived so far and drops the rest of the port's input,
    /// so a late answer to an earlier step cannot end the next step's wait.
    void discardInput();

    /// Hands received bytes to the line assembler (the port's path, tests and fuzzing).
    void feed(const QByteArray &bytes);
    bool answerReceived() const { return m_answerReceived; }
    /// The answer since the last command refused it.
    bool refused() const { return m_refused; }
    /// The line still waiting for its carriage return.
    const QString &pendingLine() const { return m_line; }
    /// A sequence or a wait is running; further commands are refused meanwhile.
    bool isBusy() const { return m_busy; }
    bool linkLost() const { return m_linkLost; }

signals:
    /// Every line the boot loader sent, recognised or not.
    void journal(const QString &line);
    /// A line of the answer table.
    void answerLine(const QString &line);
    /// The step being waited for, then "OK" when a page is written.
    void stepShown(const QString &text);
    void pageStarted(int page, int lastPage);
    void pageWritten(int page, int lastPage);

public slots:
    void readPort();

private:
    void handleLine();
    void appendToLine(QStringRef part);
    void setLines(bool level);
    Result writePages(const FirmwareImage &image);
    Result withPort(const FirmwareImage &image, const std::function<Result()> &run);
    /// Sends command and waits for its answer, up to tries times.
    bool runStep(const QByteArray &command, const QString &step, int tries = 1 + kRetries);
    bool writePage(const FirmwareImage &image, int page);
    bool portLost() const;
    void onPortError(int error);

    QSerialPort *m_port;
    QTimer m_timer;
    QString m_line;
    bool m_answerReceived = false;
    bool m_refused = false;
    bool m_invertLines = false;
    bool m_busy = false;
    bool m_linkLost = false;
    QMetaObject::Connection m_readyRead;
};
