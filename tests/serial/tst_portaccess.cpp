// A port the search finds but cannot open. QSerialPort says PermissionError
// both when the account may not open the device and when another program
// holds it; the search keeps which, for the window to tell. A device that is
// simply absent is no concern of the operator's. (The account that may not
// open a port is played by a child run as nobody: tst_portnotice.)

#include "serial/instrumentlink.h"
#include "serial/portaccess.h"
#include "support/simulator.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QTemporaryFile>
#include <QtTest>

#include <sys/stat.h>

Q_DECLARE_METATYPE(QSerialPort::SerialPortError)

class TestPortAccess : public QObject
{
    Q_OBJECT

private slots:
    void reasons_data();
    void reasons();
    void groupNamedOnlyWhenItOpens_data();
    void groupNamedOnlyWhenItOpens();
    void heldPortIsBusyUntilReleased();
};

void TestPortAccess::reasons_data()
{
    QTest::addColumn<QSerialPort::SerialPortError>("error");
    QTest::addColumn<QString>("reason"); // "", "busy"

    QTest::newRow("opened") << QSerialPort::NoError << "";
    QTest::newRow("device gone") << QSerialPort::DeviceNotFoundError << "";
    QTest::newRow("already open here") << QSerialPort::OpenError << "";
    QTest::newRow("refused, the account may open it") << QSerialPort::PermissionError << "busy";
}

void TestPortAccess::reasons()
{
    QFETCH(QSerialPort::SerialPortError, error);
    QFETCH(QString, reason);
    // A device this account may read and write.
    QTemporaryFile device;
    QVERIFY(device.open());
    const std::optional<RefusedPort::Reason> got = kvx2serial::refusalReason(error, device.fileName());
    QCOMPARE(got ? QStringLiteral("busy") : QString(), reason);
    if (got)
        QCOMPARE(*got, RefusedPort::Reason::Busy);
}

void TestPortAccess::groupNamedOnlyWhenItOpens_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("named");

    QTest::newRow("adapter, group may read and write (660)") << 0660 << true;
    QTest::newRow("terminal, group may only write (620)") << 0620 << false;
    QTest::newRow("owner's alone (600)") << 0600 << false;
}

void TestPortAccess::groupNamedOnlyWhenItOpens()
{
    QFETCH(int, mode);
    QFETCH(bool, named);
    QTemporaryFile device;
    QVERIFY(device.open());
    QVERIFY(::chmod(QFile::encodeName(device.fileName()).constData(), mode_t(mode)) == 0);
    const std::optional<RefusedPort> refused
        = kvx2serial::refusedPort(QSerialPort::PermissionError, QStringLiteral("ttyUSB0"), device.fileName());
    QVERIFY(refused);
    QCOMPARE(refused->port, QStringLiteral("ttyUSB0"));
    QCOMPARE(refused->group, named ? QFileInfo(device.fileName()).group() : QString());
}

void TestPortAccess::heldPortIsBusyUntilReleased()
{
    Simulator held;
    QVERIFY(held.started());
    QSerialPort otherProgram;
    otherProgram.setPortName(held.device());
    QVERIFY(otherProgram.open(QIODevice::ReadWrite));

    // An absent device before it: not told.
    setExtraPorts({QStringLiteral("/dev/kvx2-absent"), held.device()});
    InstrumentLink link;
    QVERIFY(!link.m_isSerialConnected());
    QCOMPARE(link.refusedPorts().size(), 1);
    const RefusedPort refused = link.refusedPorts().first();
    QCOMPARE(refused.port, held.device());
    QCOMPARE(refused.reason, RefusedPort::Reason::Busy);

    // The instrument on another port: the held one is none of the operator's concern.
    Simulator instrument;
    setExtraPorts({held.device(), instrument.device()});
    QVERIFY(link.m_isSerialConnected());
    QVERIFY(link.refusedPorts().isEmpty());

    // Released, the port is the instrument's again.
    otherProgram.close();
    setExtraPorts({held.device()});
    QVERIFY(link.m_isSerialConnected());
    QCOMPARE(link.portConfig().name, held.device());
    QVERIFY(link.refusedPorts().isEmpty());
}

QTEST_MAIN(TestPortAccess)
#include "tst_portaccess.moc"
