// Where the program's files are, in both layouts: a copy in a folder of its
// own (portable) and an installation (a share/kelvorix2 tree beside the
// program's parent folder, or a folder the account may not write). The user's
// standard places come from a fresh HOME.

#include "common/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool touch(const QString &path, const QDateTime &modified)
{
    QFile f(path);
    return QDir().mkpath(QFileInfo(path).path()) && f.open(QIODevice::WriteOnly) && f.write("image") == 5 && f.flush()
        && f.setFileTime(modified, QFileDevice::FileModificationTime);
}

} // namespace

class TestPaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mode_data();
    void mode();
    void answers_data();
    void answers();
    void testsRunPortable();
    void firmwareFolder_data();
    void firmwareFolder();

private:
    QTemporaryDir m_home;
    QTemporaryDir m_tree;
};

void TestPaths::initTestCase()
{
    QVERIFY(m_home.isValid() && m_tree.isValid());
    // The user's folders from HOME alone, as on a fresh account.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qunsetenv(name);
    QVERIFY(QDir().mkpath(m_tree.filePath("portable")));
    QVERIFY(QDir().mkpath(m_tree.filePath("usr/bin")));
    QVERIFY(QDir().mkpath(m_tree.filePath("usr/share/kelvorix2/doc")));
}

void TestPaths::mode_data()
{
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("installed");

    QTest::newRow("own writable folder") << "portable" << true << false;
    QTest::newRow("folder the account may not write") << "portable" << false << true;
    // Root may write into /usr/bin: the installation tree decides.
    QTest::newRow("installation tree, writable") << "usr/bin" << true << true;
    QTest::newRow("installation tree") << "usr/bin" << false << true;
}

void TestPaths::mode()
{
    QFETCH(QString, programDir);
    QFETCH(bool, writable);
    QFETCH(bool, installed);
    QCOMPARE(Paths::modeFor(m_tree.filePath(programDir), writable) == Paths::Mode::Installed, installed);
}

void TestPaths::answers_data()
{
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QStringList>("expected"); // config, records, manuals, translations, firmware folders

    const QString home = m_home.path();
    const QString portable = m_tree.filePath("portable");
    const QString share = m_tree.filePath("usr/share/kelvorix2");
    QTest::newRow("portable") << portable << false
                              << QStringList {portable + "/config.xml", portable + "/Data", portable + "/Doc", portable,
                                     portable + "/Maj"};
    QTest::newRow("installed") << m_tree.filePath("usr/bin") << true
                               << QStringList {home + "/.config/kelvorix2/config.xml", home + "/Documents/KVX2",
                                      share + "/doc", share + "/translations", home + "/Downloads",
                                      home + "/Documents"};
    // A folder the account may not write, outside any installation tree: the
    // user's folders take what is written, the manuals and translations are
    // read from beside the program.
    QTest::newRow("read-only copy") << portable << true
                                    << QStringList {home + "/.config/kelvorix2/config.xml", home + "/Documents/KVX2",
                                           portable + "/Doc", portable, home + "/Downloads", home + "/Documents"};
}

void TestPaths::answers()
{
    QFETCH(QString, programDir);
    QFETCH(bool, installed);
    QFETCH(QStringList, expected);

    const Paths paths(programDir + "/", installed ? Paths::Mode::Installed : Paths::Mode::Portable);
    const QStringList got
        = QStringList {paths.configFile(), paths.recordsFolder(), paths.manualsFolder(), paths.translationsFolder()}
        + paths.firmwareFolders();
    QCOMPARE(got, expected);
}

void TestPaths::testsRunPortable()
{
    // Every other test relies on it: config.xml and Data/ beside the test program.
    const Paths paths = Paths::forProgram();
    QCOMPARE(paths.mode(), Paths::Mode::Portable);
    QCOMPARE(paths.configFile(), QCoreApplication::applicationDirPath() + "/config.xml");
}

void TestPaths::firmwareFolder_data()
{
    QTest::addColumn<QStringList>("images"); // relative to HOME, the first one the oldest
    QTest::addColumn<QStringList>("folders"); // made without an image
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing yet") << QStringList() << QStringList() << "Downloads";
    QTest::newRow("documents only") << QStringList() << QStringList {"Documents"} << "Documents";
    QTest::newRow("both, no image") << QStringList() << QStringList {"Documents", "Downloads"} << "Downloads";
    QTest::newRow("image in documents") << QStringList {"Documents/KVX2_V502.bin"} << QStringList {"Downloads"}
                                        << "Documents";
    QTest::newRow("newest in downloads") << QStringList {"Documents/KVX2_V501.bin", "Downloads/KVX2_V502.BIN"}
                                         << QStringList() << "Downloads";
    QTest::newRow("newest in documents") << QStringList {"Downloads/KVX2_V501.bin", "Documents/KVX2_V502.bin"}
                                         << QStringList() << "Documents";
    QTest::newRow("other files do not count")
        << QStringList {"Documents/KVX2_V501.bin", "Downloads/notes.txt"} << QStringList() << "Documents";
}

void TestPaths::firmwareFolder()
{
    QFETCH(QStringList, images);
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);

    for (const char *folder : {"Documents", "Downloads"})
        QVERIFY(QDir(m_home.filePath(folder)).removeRecursively());
    QDateTime t = QDateTime::currentDateTime().addDays(-10);
    for (const QString &image : images)
        QVERIFY(touch(m_home.filePath(image), t = t.addDays(1)));
    for (const QString &folder : folders)
        QVERIFY(QDir().mkpath(m_home.filePath(folder)));

    const Paths installed(m_tree.filePath("usr/bin"), Paths::Mode::Installed);
    QCOMPARE(installed.firmwareFolder(), m_home.filePath(expected));
    // A copy keeps its own Maj/ whatever the user has elsewhere.
    const Paths portable(m_tree.filePath("portable"), Paths::Mode::Portable);
    QCOMPARE(portable.firmwareFolder(), m_tree.filePath("portable/Maj"));
}

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
