/*
 * Checks SerialChannel against a raw pseudo-terminal that plays the instrument: bytes written
 * reach the master side unchanged, and bytes sent from the master come back through read(), which
 * replaces the buffer's old contents. Further cases cover reopening, a closed channel and an
 * absent device. The last two check the table of portable baud-rate names, both ways, and its
 * fallback for names outside it.
 */
#include "serial/serialchannel.h"
#include "support/pty.h"

#include <QLoggingCategory>
#include <QtTest>

namespace {

// Only the port name is set; every other setting keeps PortConfig's default, which
// exchangesExactBytes shows to be 115200 baud.
PortConfig configFor(const QString &device)
{
    PortConfig c;
    c.name = device;
    return c;
}

} // namespace

class TestSerialChannel : public QObject
{
    Q_OBJECT

private slots:
    // Some cases check the debug lines, which are off by default outside debug builds.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("kvx2.*.debug=true")); }
    void exchangesExactBytes();
    void readWithNothingAvailable();
    void reopenClosesFirst();
    void closedChannel();
    void missingPortDoesNotOpen();
    void baudTable_data();
    void baudTable();
    void baudOutsideTable();
};

void TestSerialChannel::exchangesExactBytes()
{
    Pty pty;
    QVERIFY(!pty.device.isEmpty());
    SerialChannel channel;
    QVERIFY(channel.open(configFor(pty.device)));
    QCOMPARE(channel.port()->baudRate(), 115200);

    const QByteArray cmd("INFO 00 \r");
    QCOMPARE(channel.write(cmd), qint64(cmd.size()));
    QCOMPARE(pty.receive(cmd.size()), cmd);

    // Every byte value passes unchanged: no CR/LF translation, no echo.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    pty.send(all);
    QTRY_VERIFY(channel.port()->bytesAvailable() >= 256);
    // Non-empty on purpose: the comparison below proves read() replaces the contents instead of
    // appending to them.
    QByteArray out("old contents");
    QCOMPARE(channel.read(out), qint64(256));
    QCOMPARE(out, all);

    pty.send("12345");
    // Waits until all five bytes have arrived, so one read() takes them all.
    QTRY_COMPARE(channel.port()->bytesAvailable(), qint64(5));
    QCOMPARE(channel.read(out), qint64(5));
    QCOMPARE(out, QByteArray("12345"));
}

void TestSerialChannel::readWithNothingAvailable()
{
    Pty pty;
    SerialChannel channel;
    QVERIFY(channel.open(configFor(pty.device)));
    QByteArray out("kept");
    // With the port open but nothing arrived, read() gives 0 and keeps the buffer; on a closed
    // channel it gives -1 instead.
    QCOMPARE(channel.read(out), qint64(0));
    QCOMPARE(out, QByteArray("kept"));
}

void TestSerialChannel::reopenClosesFirst()
{
    Pty a;
    Pty b;
    SerialChannel channel;
    QVERIFY(channel.open(configFor(a.device)));
    // Opening an open channel logs this debug line before switching to the new port.
    QTest::ignoreMessage(QtDebugMsg, "Port is open");
    QVERIFY(channel.open(configFor(b.device)));
    QCOMPARE(channel.write("PING\r"), qint64(5));
    QCOMPARE(b.receive(5), QByteArray("PING\r")); // the new port, not the first one
    QVERIFY(channel.close());
    // The channel is already closed, so a second close() reports false.
    QVERIFY(!channel.close());
}

void TestSerialChannel::closedChannel()
{
    SerialChannel channel;
    QByteArray out("kept");
    QCOMPARE(channel.read(out), qint64(-1));
    QCOMPARE(out, QByteArray("kept"));
    QTest::ignoreMessage(QtDebugMsg, "not open");
    QCOMPARE(channel.write("TEST 05\r"), qint64(-1));
    QVERIFY(!channel.close());
}

void TestSerialChannel::missingPortDoesNotOpen()
{
    SerialChannel channel;
    QVERIFY(!channel.open(configFor(QStringLiteral("/dev/kvx2-no-such-port"))));
    // port() still gives an object after a failed open, so it can be asked whether it is open.
    QVERIFY(!channel.port()->isOpen());
}

void TestSerialChannel::baudTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rate");
    const int rates[] = {110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    for (int r : rates)
        QTest::newRow(qPrintable(QString::number(r))) << QString::number(r) << r;
}

void TestSerialChannel::baudTable()
{
    QFETCH(QString, name);
    QFETCH(int, rate);
    QCOMPARE(SerialChannel::baudRateFromName(name), rate);
    QCOMPARE(SerialChannel::baudRateName(rate), name);
    QVERIFY(SerialChannel::baudRateNames().contains(name));
}

void TestSerialChannel::baudOutsideTable()
{
    QCOMPARE(SerialChannel::baudRateNames().size(), 11);
    // Near misses count as outside the table: an unlisted rate, a trailing space, letters, the
    // empty name. Each logs the debug line and falls back to 115200.
    for (const char *name : {"14400", "115200 ", "abc", ""}) {
        QTest::ignoreMessage(QtDebugMsg, "Baudrate not supported, because not portable!");
        QCOMPARE(SerialChannel::baudRateFromName(QString::fromLatin1(name)), 115200);
    }
    QTest::ignoreMessage(QtDebugMsg, "Baudrate not supported, because not portable!");
    // The reverse lookup has no fallback: an unlisted rate gives an empty name.
    QCOMPARE(SerialChannel::baudRateName(14400), QString());
}

QTEST_GUILESS_MAIN(TestSerialChannel)
#include "tst_serialchannel.moc"
