// The simulator's own faults that the program's tests cannot see: a paced
// output faster than the line, a boot loader that takes a bad page or that
// lets go of a half-written image when the port closes, silence that does not
// silence.

#include "support/simulator.h"

#include <QElapsedTimer>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// 115200 baud at 10 line bits per byte gives 11520 bytes per second.
constexpr double kLineBytesPerSecond = 115200.0 / 10.0;

/// The far end of the simulator's pseudo-terminal, read and written raw.
class RawPort
{
public:
    explicit RawPort(const QString &device)
    {
        // Opened non-blocking and without becoming the controlling terminal; on failure m_fd stays
        // -1 and isOpen() is false.
        m_fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd < 0)
            return;
        termios tio;
        tcgetattr(m_fd, &tio);
        // Raw mode, so carriage returns and every other byte pass unchanged, with no echo or line
        // editing.
        cfmakeraw(&tio);
        tcsetattr(m_fd, TCSANOW, &tio);
    }
    ~RawPort()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawPort(const RawPort &) = delete;
    RawPort &operator=(const RawPort &) = delete;

    bool isOpen() const { return m_fd >= 0; }

    void send(const QByteArray &command) { sendBytes(command + '\r'); }

    /// The bytes as they are, with no carriage return added.
    void sendBytes(const QByteArray &bytes)
    {
        // A non-blocking write may take only part of the bytes or none; the loop sleeps 1 ms and
        // retries until every byte has gone.
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t w = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (w > 0)
                done += w;
            else
                QThread::msleep(1);
        }
    }

    /// Reads until `until` appears in what came (or ms pass); returns what came.
    QByteArray readUntil(const QByteArray &until, int ms)
    {
        QElapsedTimer t;
        t.start();
        // Each poll gets the time still left, so the whole wait stays near ms; take() then returns
        // everything received, bytes after `until` included.
        while (!m_received.contains(until) && t.elapsed() < ms)
            readSome(int(ms - t.elapsed()));
        return take();
    }

    /// Everything that arrives within ms.
    QByteArray readFor(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            readSome(int(ms - t.elapsed()));
        return take();
    }

    /// Waits up to ms for data; appends what is there. Returns the byte count.
    qint64 readSome(int ms)
    {
        pollfd p = {m_fd, POLLIN, 0};
        // A negative remaining time is clamped to 0, so poll returns at once; a timeout or an
        // error both give 0.
        if (::poll(&p, 1, std::max(ms, 0)) <= 0)
            return 0;
        char buf[4096];
        // At most 4096 bytes are taken per call; whatever is left is read by the next call.
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n <= 0)
            return 0;
        m_received.append(buf, int(n));
        return n;
    }

    QByteArray take()
    {
        QByteArray out;
        // Swapping hands over the buffer and leaves m_received empty for the next read.
        out.swap(m_received);
        return out;
    }

private:
    int m_fd = -1;
    QByteArray m_received;
};

} // namespace

class TestKvx2Sim : public QObject
{
    Q_OBJECT

private slots:
    void pacedRecordKeepsToTheLineRate();
    void silenceStopsAnswersAndLiveTests();
    void silenceMidTransferEndsOnAWholeLine();
    void bootLoaderChecksPageSum_data();
    void bootLoaderChecksPageSum();
    void bootLoaderOutlivesTheProgram_data();
    void bootLoaderOutlivesTheProgram();
};

// Times a paced record after its first byte over more than 10000 bytes; the rate must be at most 5
// % above the line rate and at least half of it.
void TestKvx2Sim::pacedRecordKeepsToTheLineRate()
{
    Simulator instrument({"--pace", "--points", "400"});
    QVERIFY(instrument.started());
    RawPort port(instrument.device());
    QVERIFY(port.isOpen());

    port.send("TEST1 06 1 ");
    // The clock starts at the first arrival, so those bytes are not counted.
    QElapsedTimer firstByte;
    firstByte.start();
    while (port.readSome(500) == 0)
        QVERIFY2(firstByte.elapsed() < 5000, "no answer to TEST1 06 1");
    // The first arrival is dropped, since the clock below only starts after it.
    port.take();
    QElapsedTimer t;
    t.start();
    qint64 bytes = 0;
    QByteArray tail;
    while (!tail.contains("Recup_courbe fin") && t.elapsed() < 10000) {
        const qint64 n = port.readSome(500);
        if (n == 0)
            continue;
        bytes += n;
        // Only the last 200 bytes are kept, enough to find the end marker even when it is split
        // across two reads.
        tail = (tail + port.take()).right(200);
    }
    QVERIFY2(tail.contains("Recup_courbe fin"), "the record did not end");
    // For example, 12000 bytes in 1.1 s gives about 10909 bytes/s, inside the accepted 5760 to
    // 12096 bytes/s.
    const double rate = double(bytes) / (double(t.elapsed()) / 1000.0);
    QVERIFY2(bytes > 10000, qPrintable(QString::number(bytes)));
    QVERIFY2(rate <= kLineBytesPerSecond * 1.05, qPrintable(QStringLiteral("%1 bytes/s").arg(rate)));
    // A stall is not what this checks, only that it is not grossly slow.
    QVERIFY2(rate >= kLineBytesPerSecond * 0.5, qPrintable(QStringLiteral("%1 bytes/s").arg(rate)));
}

void TestKvx2Sim::silenceStopsAnswersAndLiveTests()
{
    Simulator instrument;
    QVERIFY(instrument.started());
    RawPort port(instrument.device());
    QVERIFY(port.isOpen());
    // The probe counts as answered only if the configuration line arrives within 1 s.
    const auto answersProbe = [&] {
        port.send("TEST 05");
        return port.readUntil("Stack_Used", 1000).contains("Conf: Stack_Used");
    };
    QVERIFY(answersProbe());

    // Toggled from standard input, then by the signal, each way round.
    struct Step
    {
        const char *how;
        std::function<void()> silence, wake;
    };
    // The same signal both silences and wakes, so the SIGUSR2 step relies on silence coming before
    // wake; the stdin step uses setSilent(), which waits for the acknowledgement.
    const Step steps[] = {
        {"stdin", [&] { QVERIFY(instrument.setSilent(true)); }, [&] { QVERIFY(instrument.setSilent(false)); }},
        {"SIGUSR2",
            [&] {
                // The log must gain exactly one more acknowledgement than before the signal.
                const int before = instrument.log().count(QLatin1String("kvx2sim: silence"));
                ::kill(pid_t(instrument.processId()), SIGUSR2);
                QTRY_COMPARE(instrument.log().count(QLatin1String("kvx2sim: silence")), before + 1);
            },
            [&] {
                const int before = instrument.log().count(QLatin1String("kvx2sim: wake"));
                ::kill(pid_t(instrument.processId()), SIGUSR2);
                QTRY_COMPARE(instrument.log().count(QLatin1String("kvx2sim: wake")), before + 1);
            }},
    };
    for (const Step &step : steps) {
        step.silence();
        // Probes logged so far, so that the unanswered probe below can be shown to have been read
        // all the same.
        const int probes = instrument.log().count(QLatin1String("< TEST 05"));
        QVERIFY2(!answersProbe(), step.how);
        instrument.startLiveTest();
        // A live test started by SIGUSR1 must bring nothing within 400 ms while silent.
        QVERIFY2(port.readFor(400).isEmpty(), step.how);
        // Commands are still read and logged.
        QCOMPARE(instrument.log().count(QLatin1String("< TEST 05")), probes + 1);
        step.wake();
        QVERIFY2(answersProbe(), step.how);
    }
}

// Stops a paced record partway through and checks that the output ends after a whole line and then
// stays quiet.
void TestKvx2Sim::silenceMidTransferEndsOnAWholeLine()
{
    Simulator instrument({"--pace"});
    QVERIFY(instrument.started());
    RawPort port(instrument.device());
    QVERIFY(port.isOpen());
    port.send("TEST1 06 1 ");
    // Reads up to a line from the middle of the record before silencing.
    QByteArray got = port.readUntil("V. 0 P 40", 3000);
    QVERIFY(got.contains("Recup_courbe debut"));
    QVERIFY(instrument.setSilent(true));
    got += port.readFor(500);
    QVERIFY(!got.contains("Recup_courbe fin"));
    // The last byte received is the carriage return that ends a line.
    QVERIFY(got.endsWith('\r'));
    // Nothing more arrives once silence has been taken.
    QVERIFY(port.readFor(300).isEmpty());
}

namespace {

// A fixed 512-byte page, the same on every call; for example, byte 10 is 10·10/7 + 3 = 17.
QByteArray samplePage()
{
    QByteArray bytes(512, 0);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * i / 7 + 3) & 0xFF);
    return bytes;
}

QByteArray pageText(const QByteArray &bytes, int checksum)
{
    // The page as upper-case hex followed by the checksum's low byte as two hex digits; for
    // example, 0x1A5 gives "A5" and 5 gives "05".
    return bytes.toHex().toUpper() + QByteArray::number(checksum & 0xFF, 16).rightJustified(2, '0').toUpper();
}

} // namespace

void TestKvx2Sim::bootLoaderChecksPageSum_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("taken");

    const QByteArray bytes = samplePage();
    int sum = 0, xorSum = 0;
    for (char b : bytes) {
        sum += quint8(b);
        xorSum ^= quint8(b);
    }
    // Without this check the exclusive-or row could equal the correct sum and its expectation
    // would be false.
    QVERIFY((sum & 0xFF) != (xorSum & 0xFF));
    QTest::newRow("sum modulo 256") << pageText(bytes, sum) << true;
    QTest::newRow("sum off by one") << pageText(bytes, sum + 1) << false;
    QTest::newRow("exclusive or instead of sum") << pageText(bytes, xorSum) << false;
    // Dropping the first character leaves 1025 characters instead of 512·2 + 2 = 1026.
    QTest::newRow("one digit short") << pageText(bytes, sum).mid(1) << false;
}

void TestKvx2Sim::bootLoaderChecksPageSum()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    const QString flash = dir.filePath(QStringLiteral("flash.bin"));
    Simulator instrument({"--flash-file", flash});
    QVERIFY(instrument.started());
    RawPort port(instrument.device());
    QVERIFY(port.isOpen());

    // RESET 00 enters the boot loader, which announces itself with BOOT.
    port.send("RESET 00");
    QVERIFY(port.readUntil("BOOT", 2000).contains("BOOT"));
    port.send("DAXOBOOTP 0001");
    QVERIFY(port.readUntil("\r", 1000).startsWith("PAGE 0001"));

    port.send("DAXOBOOTF " + text);
    const QByteArray fillAnswer = port.readUntil("\r", 1000);
    // An accepted page is answered with "FILL ", a refused one with "crc ".
    QCOMPARE(fillAnswer.startsWith("FILL "), taken);
    QCOMPARE(fillAnswer.startsWith("crc "), !taken);

    // A refused page leaves nothing to write.
    port.send("DAXOBOOTW");
    const QByteArray writeAnswer = port.readUntil("\r", 1000);
    QVERIFY(writeAnswer.startsWith("WRITE 0001"));
    QCOMPARE(writeAnswer.contains(" ok "), taken);
    QFile file(flash);
    QCOMPARE(file.open(QIODevice::ReadOnly), taken);
    // The flash file holds page 1 at offset 512, with the 512 bytes before it reading as 0xFF.
    if (taken)
        QCOMPARE(file.readAll(), QByteArray(512, char(0xFF)) + samplePage());
}

void TestKvx2Sim::bootLoaderOutlivesTheProgram_data()
{
    QTest::addColumn<bool>("startInIt");
    QTest::newRow("entered, port closed mid-fill") << false;
    QTest::newRow("started in it") << true;
}

// Whether the boot loader was entered by command or at start, a new opener of the port meets it
// still running; only DAXOBOOTQ leaves it.
void TestKvx2Sim::bootLoaderOutlivesTheProgram()
{
    QFETCH(bool, startInIt);
    Simulator instrument(startInIt ? QStringList {"--boot-loader"} : QStringList());
    QVERIFY(instrument.started());
    if (!startInIt) {
        RawPort first(instrument.device());
        QVERIFY(first.isOpen());
        first.send("RESET 00");
        QVERIFY(first.readUntil("BOOT", 2000).contains("BOOT"));
        first.send("DAXOBOOTP 0001");
        QVERIFY(first.readUntil("\r", 1000).startsWith("PAGE 0001"));
        // The program goes with a fill half-sent.
        const QByteArray half = "DAXOBOOTF " + samplePage().toHex().left(300);
        first.sendBytes(half);
    }

    // Another program opens the port: the half command takes its first line as
    // its end and is refused; the instrument's commands go unanswered.
    RawPort port(instrument.device());
    QVERIFY(port.isOpen());
    port.send("TEST 05");
    const QByteArray first = port.readFor(300);
    // In the half-sent case, the carriage return ending "TEST 05" completes the pending fill,
    // which is refused with one "crc erreur" line.
    QCOMPARE(first.startsWith("crc erreur"), !startInIt);
    QVERIFY2(startInIt ? first.isEmpty() : first.count('\r') == 1, first.constData());
    // While the boot loader runs, the firmware's commands get no answer at all.
    for (const char *command : {"TEST 05", "INFO 00 ", "INFO 04"}) {
        port.send(command);
        QVERIFY2(port.readFor(200).isEmpty(), command);
    }
    port.send("DAXOBOOTP 0000");
    QVERIFY(port.readUntil("\r", 1000).startsWith("PAGE 0000 ok"));

    // Only the boot loader's exit starts the firmware again.
    port.send("DAXOBOOTQ 00");
    // START is the boot loader's exit; after it the probe is answered again.
    QVERIFY(port.readUntil("START", 1000).contains("START"));
    port.send("TEST 05");
    QVERIFY(port.readUntil("Stack_Used", 1000).contains("Conf: Stack_Used"));
}

QTEST_MAIN(TestKvx2Sim)
#include "tst_kvx2sim.moc"
