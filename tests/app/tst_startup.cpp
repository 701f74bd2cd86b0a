#include "app/application.h"
#include "app/mainwindow.h"
#include "app/singleinstance.h"
#include "config/configfile.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"
#include "support/tmpfs.h"

#include <QtTest>
#include <QtWidgets>

#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

bool waitFor(const std::function<bool()> &cond, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// A copy of the program in a folder of its own, as on a laptop.
class Install
{
public:
    Install()
    {
        m_program = m_dir.filePath(QStringLiteral("kelvorix2"));
        QFile::copy(QStringLiteral(KVX2_APP_PATH), m_program);
    }
    QString dir() const { return m_dir.path(); }
    QString runtimeDir() const { return m_runtime.path(); }

    /// Starts the program and waits until it is up: it creates its Data/
    /// folder once it holds the single-instance marker.
    bool start(QProcess &p) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("KVX2_EXTRA_PORTS"), QString());
        p.setProcessEnvironment(env);
        p.setProgram(m_program);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start();
        return p.waitForStarted(5000) && waitFor([&] { return QDir(dir() + "/Data").exists(); });
    }

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_runtime;
    QString m_program;
};

void stop(QProcess &p)
{
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(3000);
    }
}

// A start of the program as main() does it, with the dialogs played by the
// test: waits for the go file, then runs the program and tells on stdout
// whether it opened its window and what it showed the operator.
int startCopy(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString go = QString::fromLocal8Bit(argv[2]);
    std::printf("ready\n");
    std::fflush(stdout);
    while (!QFile::exists(go))
        QThread::usleep(200);
    ScriptedUiServices ui;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&look] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<MainWindow *>(w) && w->isVisible()) {
                std::printf("window\n");
                std::fflush(stdout);
                look.stop();
            }
        }
    });
    look.start(20);
    const int code = runProgram(app, ui);
    for (const QString &shown : qAsConst(ui.shown))
        std::printf("%s\n", qPrintable(shown));
    return code;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // Some checks read the debug lines, off outside debug builds.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("kvx2.*.debug=true")); }
    void firstStartCreatesFiles();
    void secondCopyIsRefused();
    void killedCopyDoesNotBlock();
    void simultaneousStartsAfterCrash();
    void lockErrorIsNotAnotherCopy_data();
    void lockErrorIsNotAnotherCopy();
    void closingDuringStartupSearchEnds_data();
    void closingDuringStartupSearchEnds();
    void existingConfigIsKept();
};

void TestStartup::firstStartCreatesFiles()
{
    Install install;
    QProcess program;
    QVERIFY(install.start(program));
    QVERIFY(program.state() == QProcess::Running);

    QFile config(install.dir() + "/config.xml");
    QVERIFY(config.open(QIODevice::ReadOnly));
    QFile builtIn(QString::fromLatin1(kvx2config::kDefaultConfigResource));
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    QCOMPARE(config.readAll(), builtIn.readAll());
    const QFile::Permissions perms = config.permissions();
    QVERIFY(perms & QFileDevice::WriteOwner);
    QVERIFY(perms & QFileDevice::ReadOwner);
    QVERIFY(!(perms & QFileDevice::WriteOther));
    stop(program);
}

void TestStartup::secondCopyIsRefused()
{
    Install install;
    QProcess first;
    QVERIFY(install.start(first));

    // This process starts as a second copy while the first runs.
    qputenv("XDG_RUNTIME_DIR", install.runtimeDir().toLocal8Bit());
    ScriptedUiServices ui;
    QCOMPARE(runProgram(*qApp, ui), -1);
    QCOMPARE(ui.shown, QStringList({"critical|Erreur|Impossible de lancer l'application car elle est deja lancee."}));
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<MainWindow *>(w));
    QVERIFY(first.state() == QProcess::Running);
    stop(first);
}

void TestStartup::killedCopyDoesNotBlock()
{
    Install install;
    QProcess first;
    QVERIFY(install.start(first));
    ::kill(pid_t(first.processId()), SIGKILL);
    first.waitForFinished(3000);
    QVERIFY(QFile::exists(install.runtimeDir() + "/" + QFileInfo(SingleInstance::lockPath()).fileName()));

    // The killed copy's marker is stale: the next start goes ahead.
    QProcess next;
    QVERIFY(install.start(next));
    QTest::qWait(1500);
    QVERIFY2(next.state() == QProcess::Running, "the restart after a killed copy must not be refused");
    qputenv("XDG_RUNTIME_DIR", install.runtimeDir().toLocal8Bit());
    {
        SingleInstance guard;
        QVERIFY(!guard.acquire()); // and it now holds the marker itself
    }
    stop(next);
    {
        SingleInstance guard;
        QVERIFY(guard.acquire());
    }
}

void TestStartup::simultaneousStartsAfterCrash()
{
    // A crashed copy's marker is left behind; twenty copies then start at the
    // same instant. Exactly one opens its window, the others are refused as a
    // second copy is.
    Install install;
    {
        QProcess crashed;
        QVERIFY(install.start(crashed));
        ::kill(pid_t(crashed.processId()), SIGKILL);
        crashed.waitForFinished(3000);
    }
    QVERIFY(QFile::exists(install.runtimeDir() + "/" + QFileInfo(SingleInstance::lockPath()).fileName()));

    const QString go = install.dir() + QStringLiteral("/go");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), install.runtimeDir());
    env.insert(QStringLiteral("KVX2_EXTRA_PORTS"), QString());
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int i = 0; i < 20; ++i) {
        copies.push_back(std::make_unique<QProcess>());
        QProcess &p = *copies.back();
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-copy"), go});
    }
    for (auto &p : copies)
        QVERIFY(p->waitForReadyRead(30000) && p->readLine() == "ready\n");
    QVERIFY(writeBytes(go, "go"));

    const QByteArray refused = "critical|Erreur|Impossible de lancer l'application car elle est deja lancee.\n";
    int windows = 0;
    int refusals = 0;
    QByteArrayList others;
    QElapsedTimer waited;
    waited.start();
    for (auto &p : copies) {
        QByteArray out;
        while (!out.contains("window") && p->state() != QProcess::NotRunning && waited.elapsed() < 60000) {
            p->waitForReadyRead(100);
            out += p->readAll();
        }
        out += p->readAll();
        if (out.contains("window\n")) {
            ++windows;
        } else if (p->state() == QProcess::NotRunning && p->exitCode() == 255 && out == refused) {
            ++refusals;
        } else {
            others << out;
        }
    }
    for (auto &p : copies)
        stop(*p);
    QVERIFY2(others.isEmpty(), others.join("|").constData());
    QCOMPARE(windows, 1);
    QCOMPARE(refusals, 19);
}

void TestStartup::lockErrorIsNotAnotherCopy_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("starts");
    QTest::newRow("another copy holds it") << "held" << false;
    QTest::newRow("read-only folder") << "read-only" << true;
    QTest::newRow("folder gone") << "missing" << true;
}

// Only a live holder of the marker is another copy: a marker that cannot be
// written at all must not keep the program from starting in the field.
void TestStartup::lockErrorIsNotAnotherCopy()
{
    QFETCH(QString, where);
    QFETCH(bool, starts);
    QTemporaryDir dir;
    SmallTmpfs readOnly(64 * 1024);
    QString path = dir.filePath(QStringLiteral("kvx2.lock"));
    QLockFile holder(path);
    if (where == QLatin1String("held")) {
        QVERIFY(holder.tryLock(0));
    } else if (where == QLatin1String("read-only")) {
        if (!readOnly.isMounted())
            QSKIP(qPrintable(readOnly.whyNot()));
        QVERIFY(readOnly.makeReadOnly());
        path = readOnly.filePath(QStringLiteral("kvx2.lock"));
    } else {
        path = dir.filePath(QStringLiteral("gone/kvx2.lock"));
    }
    SingleInstance guard(path);
    QCOMPARE(guard.acquire(), starts);
}

void TestStartup::closingDuringStartupSearchEnds_data()
{
    QTest::addColumn<bool>("useQuitter");
    QTest::newRow("window closed") << false;
    QTest::newRow("Quitter") << true;
}

void TestStartup::closingDuringStartupSearchEnds()
{
    QFETCH(bool, useQuitter);
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    Simulator silent({"--silent"}); // the search waits on it, events flowing
    setExtraPorts({silent.device()});
    QTimer::singleShot(50, [useQuitter] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<MainWindow *>(w)) {
                if (useQuitter)
                    window->findChild<QAction *>("actionQuitter")->trigger();
                else
                    window->close();
            }
        }
    });
    QTimer guard; // ends an event loop that should not have run
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guard.start(5000);
    ScriptedUiServices ui;
    QCOMPARE(runProgram(*qApp, ui), 0);
    // And the marker is free again for the next start.
    SingleInstance next;
    QVERIFY(next.acquire());
    setExtraPorts({});
}

void TestStartup::existingConfigIsKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.xml");
    QVERIFY(kvx2config::ensureConfigFile(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate)); // writable by its owner
    f.write("<KelvorantumConf/>");
    f.close();
    QVERIFY(kvx2config::ensureConfigFile(path));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("<KelvorantumConf/>"));

    // A folder that cannot take the file: start-up goes on.
    QTest::ignoreMessage(QtDebugMsg, "Can't create default config.xml");
    QVERIFY(!kvx2config::ensureConfigFile(dir.filePath("missing/folder/config.xml")));
}

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--start-copy") == 0)
        return startCopy(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestStartup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
