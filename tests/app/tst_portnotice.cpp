// A serial port the technician's account may not open, or that another
// program holds, told by the window in each language: once per session in a
// box, and in the status bar while disconnected.
//
// The account without the right is real: the test runs this program again as
// nobody (tests run as root), from a copy in a folder nobody owns, against
// the simulator's terminal, which only root may open. That child builds the
// window and prints what the operator was shown.

#include "app/mainwindow.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

#include <pwd.h>
#include <unistd.h>

namespace {

const char kChildMode[] = "--window-as-technician";

// The configuration a first start creates, in language.
bool writeConfig(const QString &path, const QString &language)
{
    QByteArray xml = builtInConfig();
    xml.replace("encours=\"fr\"", "encours=\"" + language.toUtf8() + '"');
    return writeBytes(path, xml);
}

QString oneLine(const QString &text)
{
    return QString(text).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

struct Expected
{
    QString title;
    QString status; // %1: the port
    QString advice; // a part of the box that only this reason gives
};

// The child: the window as the unprivileged account sees it, on standard output.
int windowAsTechnician(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!writeConfig(configPath(), QString::fromLocal8Bit(argv[2])))
        return 2;
    ScriptedUiServices services;
    MainWindow window(nullptr, &services);
    QTextStream out(stdout);
    for (const QString &shown : services.shown)
        out << "shown|" << oneLine(shown) << '\n';
    out << "status|" << window.statusText() << '\n';
    return 0;
}

} // namespace

class TestPortNotice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deniedPort_data();
    void deniedPort();
    void busyPort_data();
    void busyPort();

private:
    void languages(bool denied);
};

void TestPortNotice::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    for (const char *code : {"en", "ng", "sv"})
        QVERIFY2(QFile::exists(programDir() + QStringLiteral("/kelvorix2_%1.qm").arg(code)), code);
}

void TestPortNotice::languages(bool denied)
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("advice");

    if (denied) {
        QTest::newRow("fr") << "fr"
                            << "Port série"
                            << "Deconnecte : accès refusé à %1"
                            << "puis fermez la session et reconnectez-vous";
        QTest::newRow("en") << "en"
                            << "Serial port"
                            << "Disconnected: access to %1 denied"
                            << "then log out and log in again";
        QTest::newRow("ng") << "ng"
                            << "Serieport"
                            << "Frakoblet: ingen tilgang til %1"
                            << "logg deretter ut og inn igjen";
        QTest::newRow("sv") << "sv"
                            << "Serieport"
                            << "Frånkopplad: åtkomst till %1 nekad"
                            << "logga sedan ut och in igen";
    } else {
        QTest::newRow("fr") << "fr"
                            << "Port série"
                            << "Deconnecte : %1 occupé par un autre programme"
                            << "puis choisissez Configuration > Se connecter.";
        QTest::newRow("en") << "en"
                            << "Serial port"
                            << "Disconnected: %1 in use by another program"
                            << "then choose Settings > Connect.";
        QTest::newRow("ng") << "ng"
                            << "Serieport"
                            << "Frakoblet: %1 brukes av et annet program"
                            << "og velg deretter Innstillinger > Koble til.";
        QTest::newRow("sv") << "sv"
                            << "Serieport"
                            << "Frånkopplad: %1 används av ett annat program"
                            << "och välj sedan Inställningar > Anslut.";
    }
}

void TestPortNotice::deniedPort_data()
{
    languages(true);
}

void TestPortNotice::deniedPort()
{
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, status);
    QFETCH(QString, advice);

    const passwd *nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody)
        QSKIP("needs root, to run the window as nobody");
    Simulator instrument;
    QVERIFY(instrument.started());
    QVERIFY2(::access(QFile::encodeName(instrument.device()).constData(), R_OK | W_OK) == 0, "root opens it");

    // The program and its translations in a folder of nobody's own: a
    // portable copy that account may write into.
    QTemporaryDir copy;
    const QString program = copy.filePath(QStringLiteral("tst_portnotice"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    QStringList owned {copy.path(), program};
    const QStringList qm = QDir(programDir()).entryList({QStringLiteral("*.qm")}, QDir::Files);
    for (const QString &file : qm) {
        QVERIFY(QFile::copy(programDir() + QLatin1Char('/') + file, copy.filePath(file)));
        owned << copy.filePath(file);
    }
    for (const QString &path : owned)
        QVERIFY(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0);

    QProcess child;
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    env.insert(QStringLiteral("HOME"), copy.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KVX2_EXTRA_PORTS"), instrument.device());
    // A sanitized build's settings reach the child as they reach this test.
    const QProcessEnvironment here = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (here.contains(QLatin1String(name)))
            env.insert(QLatin1String(name), here.value(QLatin1String(name)));
    }
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(copy.path());
    child.start(QStringLiteral("setpriv"),
        {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=") + QString::number(nobody->pw_gid),
            QStringLiteral("--clear-groups"), program, QLatin1String(kChildMode), code});
    QVERIFY(child.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(err));
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);

    // The group to join: the terminal's own when it opens it to its members,
    // else the one serial adapters have.
    const QFileInfo terminal(instrument.device());
    const bool groupOpens = terminal.permission(QFileDevice::ReadGroup | QFileDevice::WriteGroup);
    const QString group = groupOpens ? terminal.group() : QStringLiteral("dialout");
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("shown|warning|%1|").arg(title)), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(0).contains(instrument.device()), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(0).contains(QStringLiteral("sudo adduser $USER %1").arg(group)), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(0).contains(advice), qPrintable(lines.at(0)));
    QCOMPARE(lines.at(1), QStringLiteral("status|") + status.arg(instrument.device()));
    QVERIFY(!instrument.log().contains(QLatin1String("TEST 05")));
}

void TestPortNotice::busyPort_data()
{
    languages(false);
}

void TestPortNotice::busyPort()
{
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, status);
    QFETCH(QString, advice);

    QVERIFY(writeConfig(configPath(), code));
    Simulator instrument;
    QVERIFY(instrument.started());
    QSerialPort otherProgram;
    otherProgram.setPortName(instrument.device());
    QVERIFY(otherProgram.open(QIODevice::ReadWrite));
    setExtraPorts({instrument.device()});

    ScriptedUiServices services;
    MainWindow window(nullptr, &services);
    QCOMPARE(services.shown.size(), 1);
    const QString box = services.shown.first();
    QVERIFY2(box.startsWith(QStringLiteral("warning|%1|").arg(title)), qPrintable(box));
    QVERIFY2(box.contains(instrument.device()), qPrintable(box));
    QVERIFY2(box.endsWith(advice), qPrintable(box));
    QCOMPARE(window.statusText(), status.arg(instrument.device()));

    // Searching again: the box was shown once this session, the status stays.
    child<QAction>(window, "actionUSB_recherche_automatique")->trigger();
    QCOMPARE(services.shown.size(), 1);
    QCOMPARE(window.statusText(), status.arg(instrument.device()));

    // The other program lets go: the instrument is found there.
    otherProgram.close();
    child<QAction>(window, "actionUSB_recherche_automatique")->trigger();
    QVERIFY(window.isConnected());
    QVERIFY2(window.statusText().endsWith(QStringLiteral(" (%1)").arg(instrument.device())),
        qPrintable(window.statusText()));
    QCOMPARE(services.shown.size(), 1);
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], kChildMode) == 0)
        return windowAsTechnician(argc, argv);
    QApplication app(argc, argv);
    TestPortNotice test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_portnotice.moc"
