// The instrument link on its own: exchanges, the receive buffer, link loss,
// the silence watch and the port search (instrument or boot loader), against
// the simulator or a bare pseudo-terminal.

#include "serial/instrumentlink.h"
#include "support/pty.h"
#include "support/simulator.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QtTest>

class TestInstrumentLink : public QObject
{
    Q_OBJECT

private slots:
    // Some cases check the debug lines, which are off by default outside debug builds.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("kvx2.*.debug=true")); }
    void exchangeRules();
    void linkLostDuringExchangeFailsIt();
    void receiveBufferIsBounded();
    void portErrors_data();
    void portErrors();
    void bufferEmptiedOnLossAndSearch();
    void secondSearchIsRefused();
    void pingIsExact();
    void silentInstrumentIsLost();
    void runningTestKeepsTheLink();
    void silenceWatchAfterAnUpdate();
    void searchFindsInstrumentOrBootLoader_data();
    void searchFindsInstrumentOrBootLoader();
    void bootLoaderGetsNoInstrumentCommand();
};

void TestInstrumentLink::exchangeRules()
{
    Simulator instrument;
    setExtraPorts({instrument.device()});
    InstrumentLink link;
    QSignalSpy busy(&link, &InstrumentLink::busyChanged);
    QVERIFY(link.findInstrument());
    QCOMPARE(busy.count(), 2); // the search, as one busy spell
    busy.clear();

    // An answer that came before the call does not count: flags clear before sending.
    link.parser().parseLine("Conf: Stack_Used 12\r");
    QVERIFY(link.parser().answered(REP_STACK_USED));
    QVERIFY(!link.exchange(kvx2cmd::kProbe.within(20), QString(), QStringLiteral("wait only")));

    // A second exchange started from inside the wait is refused; the first one
    // still gets its answer.
    bool nestedResult = true;
    bool busyInside = false;
    QTimer::singleShot(0, &link, [&] {
        busyInside = link.isBusy();
        nestedResult = link.exchange(kvx2cmd::kEepromSave, kvx2cmd::kEepromSave.format(), QStringLiteral("nested"));
    });
    QVERIFY(link.exchange(kvx2cmd::kRecordNumber, kvx2cmd::kRecordNumber.format(), QStringLiteral("outer")));
    QVERIFY(busyInside);
    QVERIFY(!nestedResult);
    QVERIFY(!instrument.log().contains(QLatin1String("< EEPROM 01")));
    QCOMPARE(link.recordNumber(), 42);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(!link.isBusy());

    // With the port closed nothing is sent and the wait runs its whole count.
    link.closePort();
    QElapsedTimer t;
    t.start();
    QTest::ignoreMessage(QtDebugMsg, " envoi_cmd Can't send  \"TEST 05\\r\"");
    QVERIFY(!link.exchange(kvx2cmd::kProbe, kvx2cmd::kProbe.format(), QStringLiteral("closed")));
    QVERIFY(t.elapsed() >= 202);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestInstrumentLink::linkLostDuringExchangeFailsIt()
{
    Simulator instrument({"--pace", "--vanish-after", "5"});
    setExtraPorts({instrument.device()});
    InstrumentLink link;
    QVERIFY(link.findInstrument());
    QSignalSpy changed(&link, &InstrumentLink::connectionChanged);
    QElapsedTimer t;
    t.start();
    QVERIFY(!link.exchange(kvx2cmd::kRecordDownload, kvx2cmd::kRecordDownload.format(1), QStringLiteral("record")));
    QVERIFY2(t.elapsed() < 2000, "the wait must end with the link");
    QVERIFY(!link.isConnected());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), false);
}

void TestInstrumentLink::receiveBufferIsBounded()
{
    // Noise without a carriage return on a link that is up: what stays
    // unparsed never passes the bound, and a later line still gets through.
    Pty pty;
    setExtraPorts({});
    InstrumentLink link;
    QVERIFY(link.openPort(pty.device, 115200));
    // In pieces: the pty holds only a few KiB until the port reads them.
    for (int i = 0; i < 10; ++i) {
        pty.send(QByteArray(2000, 'x'));
        settle(20);
        QVERIFY2(link.pendingReceiveBytes() <= InstrumentLink::kMaxPendingLine,
            qPrintable(QString::number(link.pendingReceiveBytes())));
    }
    pty.send("\rEnreg_en_cours 7 \r");
    QTRY_COMPARE(link.recordNumber(), 7);
}

void TestInstrumentLink::portErrors_data()
{
    QTest::addColumn<QSerialPort::SerialPortError>("error");
    QTest::addColumn<bool>("lost");
    QTest::newRow("resource (adapter pulled)") << QSerialPort::ResourceError << true;
    QTest::newRow("read") << QSerialPort::ReadError << true;
    QTest::newRow("write") << QSerialPort::WriteError << true;
    QTest::newRow("modem lines refused") << QSerialPort::UnsupportedOperationError << false;
    QTest::newRow("timeout") << QSerialPort::TimeoutError << false;
    QTest::newRow("none") << QSerialPort::NoError << false;
}

void TestInstrumentLink::portErrors()
{
    QFETCH(QSerialPort::SerialPortError, error);
    QFETCH(bool, lost);
    Simulator instrument;
    setExtraPorts({instrument.device()});
    InstrumentLink link;
    QVERIFY(link.findInstrument());
    QSignalSpy changed(&link, &InstrumentLink::connectionChanged);
    link.onPortError(error);
    QCOMPARE(link.isConnected(), !lost);
    QCOMPARE(link.port()->isOpen(), !lost);
    QCOMPARE(changed.count(), lost ? 1 : 0);
}

void TestInstrumentLink::bufferEmptiedOnLossAndSearch()
{
    Simulator instrument;
    setExtraPorts({instrument.device()});
    InstrumentLink link;
    QVERIFY(link.findInstrument());

    // A partial line from before the loss must not join the next port's answer.
    instrument.vanish();
    Pty pty;
    QVERIFY(link.openPort(pty.device, 115200));
    pty.send("RESULT 0");
    QTRY_COMPARE(link.pendingReceiveBytes(), 8);
    link.onPortError(QSerialPort::ReadError);
    QCOMPARE(link.pendingReceiveBytes(), 0);

    // Nor a partial line from before a search, even one that finds no port.
    QVERIFY(link.openPort(pty.device, 115200));
    pty.send("RESULT 0");
    QTRY_COMPARE(link.pendingReceiveBytes(), 8);
    setExtraPorts({});
    link.findInstrument();
    QCOMPARE(link.pendingReceiveBytes(), 0);
}

void TestInstrumentLink::secondSearchIsRefused()
{
    // The search waits on the silent port with events running; a search
    // started meanwhile would close that port under it and probe again.
    Simulator silent({"--silent"});
    Simulator instrument;
    setExtraPorts({silent.device(), instrument.device()});
    InstrumentLink link;
    bool nested = true;
    QTimer::singleShot(20, &link, [&] { nested = link.findInstrument(); });
    QElapsedTimer t;
    t.start();
    QVERIFY(link.findInstrument());
    QVERIFY(!nested);
    // The silent port kept its whole wait: nothing closed it under the probe.
    QVERIFY2(t.elapsed() >= 202, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(silent.log().count(QLatin1String("< TEST 05")), 1);
    QCOMPARE(link.portConfig().name, instrument.device());
}

void TestInstrumentLink::pingIsExact()
{
    Simulator instrument;
    setExtraPorts({instrument.device()});
    InstrumentLink link;
    QVERIFY(link.findInstrument());
    link.ping();
    QTRY_VERIFY(instrument.log().contains(QLatin1String("< INFO 04\n")));
}

void TestInstrumentLink::silentInstrumentIsLost()
{
    Simulator instrument;
    setExtraPorts({instrument.device()});
    InstrumentLink link;
    link.setSilenceTimeout(300);
    QVERIFY(link.findInstrument());
    QVERIFY(instrument.setSilent(true));
    QSignalSpy changed(&link, &InstrumentLink::connectionChanged);
    QElapsedTimer t;
    t.start();
    QVERIFY(changed.wait(3000));
    // Two probes 300 ms apart, each after 300 ms of silence, then the verdict.
    QVERIFY2(t.elapsed() >= 800, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(changed.at(0).at(0).toBool(), false);
    QVERIFY(!link.port()->isOpen());
    QCOMPARE(instrument.log().count(QLatin1String("< TEST 05\n")), 3); // the search's, then two probes
}

void TestInstrumentLink::runningTestKeepsTheLink()
{
    // A paced record takes seconds; its lines are the instrument's answer.
    Simulator instrument({"--pace"});
    setExtraPorts({instrument.device()});
    InstrumentLink link;
    link.setSilenceTimeout(300);
    QVERIFY(link.findInstrument());
    QSignalSpy changed(&link, &InstrumentLink::connectionChanged);
    instrument.startLiveTest();
    QTRY_VERIFY_WITH_TIMEOUT(link.parser().answered(REP_FIN_ENREG), 15000);
    QCOMPARE(instrument.log().count(QLatin1String("< TEST 05\n")), 1); // no probe while it talked
    settle(1000); // and an instrument that answers the probes stays
    QCOMPARE(changed.count(), 0);
    QVERIFY(link.isConnected());
}

// The watch waits 30 s of silence before it probes; a firmware update, which
// holds the port for minutes, starts it afresh rather than counting its
// time as silence.
void TestInstrumentLink::silenceWatchAfterAnUpdate()
{
    QCOMPARE(InstrumentLink().silenceTimeout(), 30000);
    Simulator instrument;
    setExtraPorts({instrument.device()});
    InstrumentLink link;
    link.setSilenceTimeout(400);
    QVERIFY(link.findInstrument());
    link.setUpdating(true);
    settle(1200);
    const int probes = instrument.log().count(QLatin1String("< TEST 05\n"));
    link.setUpdating(false);
    settle(250);
    QCOMPARE(instrument.log().count(QLatin1String("< TEST 05\n")), probes);
    // And it watches again.
    QTRY_VERIFY_WITH_TIMEOUT(instrument.log().count(QLatin1String("< TEST 05\n")) > probes, 3000);
    QVERIFY(link.isConnected());
}

void TestInstrumentLink::searchFindsInstrumentOrBootLoader_data()
{
    // simulators: the arguments of one simulator per port, in search order.
    // cut: a command cut short, left in the first one's line buffer (the port
    // closed while it was on its way). found: -1 nothing, else that port.
    QTest::addColumn<QList<QStringList>>("simulators");
    QTest::addColumn<QByteArray>("cut");
    QTest::addColumn<int>("found");
    QTest::addColumn<bool>("bootLoader");
    using Sims = QList<QStringList>;
    QTest::newRow("instrument") << Sims {{}} << QByteArray() << 0 << false;
    QTest::newRow("boot loader") << Sims {{"--boot-loader"}} << QByteArray() << 0 << true;
    QTest::newRow("boot loader holding half a fill")
        << Sims {{"--boot-loader"}} << QByteArray("DAXOBOOTF 0A1B2C") << 0 << true;
    QTest::newRow("silent port") << Sims {{"--silent"}} << QByteArray() << -1 << false;
    QTest::newRow("firmware deaf to the probe") << Sims {{"--mute", "TEST 05"}} << QByteArray() << -1 << false;
    QTest::newRow("instrument before a boot loader") << Sims {{}, {"--boot-loader"}} << QByteArray() << 0 << false;
    QTest::newRow("silent port, then a boot loader")
        << Sims {{"--silent"}, {"--boot-loader"}} << QByteArray() << 1 << true;
}

void TestInstrumentLink::searchFindsInstrumentOrBootLoader()
{
    QFETCH(QList<QStringList>, simulators);
    QFETCH(QByteArray, cut);
    QFETCH(int, found);
    QFETCH(bool, bootLoader);
    std::vector<std::unique_ptr<Simulator>> sims;
    QStringList devices;
    for (const QStringList &args : simulators) {
        sims.push_back(std::make_unique<Simulator>(args));
        QVERIFY(sims.back()->started());
        devices << sims.back()->device();
    }
    if (!cut.isEmpty()) {
        QSerialPort port(devices.first());
        QVERIFY(port.open(QIODevice::ReadWrite));
        port.write(cut);
        QVERIFY(port.waitForBytesWritten(1000));
    }
    setExtraPorts(devices);
    InstrumentLink link;
    QSignalSpy changed(&link, &InstrumentLink::connectionChanged);

    QCOMPARE(link.findInstrument(), found >= 0 && !bootLoader);
    QCOMPARE(link.isConnected(), found >= 0 && !bootLoader);
    QCOMPARE(link.isInBootLoader(), bootLoader);
    QCOMPARE(link.port()->isOpen(), found >= 0);
    if (found >= 0)
        QCOMPARE(link.portConfig().name, devices.at(found));
    QCOMPARE(changed.count(), 1);
    // The instrument's probe comes first on every port; the boot loader's
    // page selection only where it went unanswered; no port after the one found.
    for (int i = 0; i < int(sims.size()); ++i) {
        const QStringList expected = found >= 0 && i > found ? QStringList()
            : i == found && !bootLoader                      ? QStringList {"TEST 05"}
                                                             : QStringList {"TEST 05", "DAXOBOOTP 0000"};
        QStringList commands = sims[size_t(i)]->commands();
        if (i == 0 && !cut.isEmpty())
            commands.first().remove(0, cut.size()); // the cut command took the probe as its end
        QCOMPARE(commands, expected);
    }
}

void TestInstrumentLink::bootLoaderGetsNoInstrumentCommand()
{
    Simulator instrument({"--boot-loader"});
    setExtraPorts({instrument.device()});
    InstrumentLink link;
    link.setSilenceTimeout(100);
    QVERIFY(!link.findInstrument());
    QVERIFY(link.isInBootLoader());
    const int searched = instrument.commands().size();

    // Neither exchanges, nor pings, nor the silence watch's probes.
    QVERIFY(!link.exchange(kvx2cmd::kRecordNumber, kvx2cmd::kRecordNumber.format(), QStringLiteral("refused")));
    link.ping();
    settle(400);
    QCOMPARE(instrument.commands().size(), searched);
    QVERIFY(link.isInBootLoader());

    // A pulled cable ends it as it ends an instrument's link.
    QSignalSpy changed(&link, &InstrumentLink::connectionChanged);
    link.onPortError(QSerialPort::ResourceError);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!link.isInBootLoader());
    QVERIFY(!link.port()->isOpen());
}

QTEST_MAIN(TestInstrumentLink)
#include "tst_instrumentlink.moc"
