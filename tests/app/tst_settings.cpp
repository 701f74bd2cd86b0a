/*
 * Tests SettingsStore against a config.xml on disk. Building a store on a missing path writes the
 * built-in config there and loads it. Writes made through the store show in store.settings() at
 * once and are also read back by a fresh AppSettings::read on the same path. A file that cannot be
 * parsed leaves the store on defaults, and every write is then refused with an error message,
 * without touching the file's bytes.
 */
#include "app/settings.h"
#include "support/recordbuilder.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

// config.xml read once into the settings, and every write through the store
// shown in its settings at once.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // Registers the resources bundle before any test runs, so the resource paths it holds can be
    // read while the tests run.
    void initTestCase() { Q_INIT_RESOURCE(resources); }
    void firstStartMakesTheFile();
    void writesRefreshTheSettings();
    void unusableFileIsNeverWritten();
};

void TestSettings::firstStartMakesTheFile()
{
    QTemporaryDir dir;
    // The user/config folders do not exist yet, so the first start must create them as well as the
    // file.
    const QString path = dir.filePath(QStringLiteral("user/config/config.xml"));
    SettingsStore store(path);
    QCOMPARE(readAll(path), builtInConfig());
    const AppSettings &s = store.settings();
    // False here means the values were loaded from the file just written, not from a fallback.
    QVERIFY(!s.usesDefaults);
    QCOMPARE(s.language, QStringLiteral("fr"));
    QCOMPARE(s.compareThreshold, 0.5);
    QCOMPARE(s.ratioBasis, RatioBasis::LineVoltages);
    QVERIFY(!s.server.isEnabled());
    QVERIFY(s.puissances.contains(QStringLiteral("Autre")));
    QCOMPARE(s.fusibles, (QStringList {"Non", "Oui"}));
    QVERIFY(!s.piles.isEmpty());
}

void TestSettings::writesRefreshTheSettings()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.xml"));
    SettingsStore store(path);
    QString error;
    // One call carries both a fabricant and a puissance, and each new value must land in its own
    // list; a failure would be reported through error.
    QVERIFY(store.addToLists(RecordBuilder().fabricant("Nouveau fabricant").puissance("1250 kVA"), &error));
    QVERIFY(store.settings().fabricants.contains(QStringLiteral("Nouveau fabricant")));
    QVERIFY(store.settings().puissances.contains(QStringLiteral("1250 kVA")));
    QVERIFY(store.storeLanguage(QStringLiteral("sv"), &error));
    QCOMPARE(store.settings().language, QStringLiteral("sv"));
    // The next start reads what was written.
    const AppSettings next = AppSettings::read(path);
    // A fresh read that bypasses the store proves that both writes reached the disk.
    QCOMPARE(next.language, QStringLiteral("sv"));
    QVERIFY(next.fabricants.contains(QStringLiteral("Nouveau fabricant")));
}

void TestSettings::unusableFileIsNeverWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.xml"));
    // The XML stops right after an opening tag, so it cannot be parsed.
    const QByteArray broken("<KelvorantumConf><langages>");
    QVERIFY(writeBytes(path, broken));
    SettingsStore store(path);
    QVERIFY(store.settings().usesDefaults);
    QString error;
    QVERIFY(!store.storeLanguage(QStringLiteral("en"), &error));
    QVERIFY(!error.isEmpty());
    // The error string is reused from the previous call; only the false result is checked here.
    QVERIFY(!store.addToLists(RecordBuilder().fabricant("Nouveau fabricant"), &error));
    QCOMPARE(store.settings().language, QStringLiteral("fr")); // still what the file (its stand-in) holds
    // Equal bytes show that neither refused write touched the file.
    QCOMPARE(readAll(path), broken);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
