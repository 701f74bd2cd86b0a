// A port the search finds but cannot open. QSerialPort says PermissionError
// both when the account may not open the device and when another program
// holds it; the search keeps which, for the window to tell. A device that is
// simply absent is no concern of the operator's. (The account that may not
// open a port is played by a child run as nobody: here for the check itself,
// in tst_portnotice for what the window tells.)

#include "serial/instrumentlink.h"
#include "serial/portaccess.h"
#include "support/simulator.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QTemporaryFile>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(QSerialPort::SerialPortError)

class TestPortAccess : public QObject
{
    Q_OBJECT

private slots:
    void reasons_data();
    void reasons();
    void rightsOfAnotherAccount_data();
    void rightsOfAnotherAccount();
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

namespace {

// The reason the check gives for devicePath when run by nobody: 0 none,
// 1 denied, 2 busy; -1 when the child could not become nobody.
int reasonAsNobody(const QString &devicePath, const passwd &nobody)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(nobody.pw_gid) != 0 || ::setuid(nobody.pw_uid) != 0)
            ::_exit(100);
        const std::optional<RefusedPort::Reason> reason
            = kvx2serial::refusalReason(QSerialPort::PermissionError, devicePath);
        ::_exit(!reason ? 0 : *reason == RefusedPort::Reason::Denied ? 1 : 2);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 100)
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

void TestPortAccess::rightsOfAnotherAccount_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("reason"); // 1 denied, 2 busy

    QTest::newRow("others may read and write: held elsewhere") << 0666 << 2;
    QTest::newRow("others may only read: no write right") << 0644 << 1;
    QTest::newRow("others may only write: no read right") << 0622 << 1;
    QTest::newRow("owner's alone") << 0600 << 1;
}

void TestPortAccess::rightsOfAnotherAccount()
{
    // Opening a port takes both rights: a device the account may read but
    // not write is as closed to it as one it may not touch at all.
    QFETCH(int, mode);
    QFETCH(int, reason);
    const passwd *nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody)
        QSKIP("needs root, to run the check as nobody");
    // In the shared temporary folder, which nobody may enter.
    QTemporaryFile device(QDir::tempPath() + QStringLiteral("/kvx2-port-XXXXXX"));
    QVERIFY(device.open());
    QVERIFY(::chmod(QFile::encodeName(device.fileName()).constData(), mode_t(mode)) == 0);
    QCOMPARE(reasonAsNobody(device.fileName(), *nobody), reason);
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
    QVERIFY(!link.findInstrument());
    QCOMPARE(link.refusedPorts().size(), 1);
    const RefusedPort refused = link.refusedPorts().first();
    QCOMPARE(refused.port, held.device());
    QCOMPARE(refused.reason, RefusedPort::Reason::Busy);

    // The instrument on another port: the held one is none of the operator's concern.
    Simulator instrument;
    setExtraPorts({held.device(), instrument.device()});
    QVERIFY(link.findInstrument());
    QVERIFY(link.refusedPorts().isEmpty());

    // Released, the port is the instrument's again.
    otherProgram.close();
    setExtraPorts({held.device()});
    QVERIFY(link.findInstrument());
    QCOMPARE(link.portConfig().name, held.device());
    QVERIFY(link.refusedPorts().isEmpty());
}

QTEST_MAIN(TestPortAccess)
#include "tst_portaccess.moc"
