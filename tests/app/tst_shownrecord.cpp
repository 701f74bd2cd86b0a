/*
 * Tests ShownRecord, which keeps where the displayed record came from (a new record, a live test,
 * an opened file, a numbered download or a replayed capture) and whether it has since been saved
 * to a file. The window title, hasResults, hasUnsavedData and file() are all read from that state.
 * Each source setter replaces whatever was shown before, and setSaved makes the title show the
 * saved path instead of the source text. The signal test counts one changed emission for each
 * setter call.
 */
#include "app/shownrecord.h"

#include <QSignalSpy>
#include <QtTest>

// What the window shows, from every source, saved or not: the title, whether
// the record actions apply, and whether leaving it asks first.
class TestShownRecord : public QObject
{
    Q_OBJECT

private slots:
    void sources_data();
    void sources();
    void oneSignalPerChange();
};

// Each row gives the source, whether setSaved follows it, the expected title for the prefix "P",
// hasResults, and hasUnsavedData.
void TestShownRecord::sources_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("hasResults");
    QTest::addColumn<bool>("asks");

    const QString file = QStringLiteral("/data/Nord_T7_451.kv2");
    // A new record has nothing to show: the title is only the prefix, and there are no results and
    // nothing to lose.
    QTest::newRow("new") << "new" << false << "P" << false << false;
    // An unsaved live test and an unsaved download are the only rows where leaving asks first;
    // saving clears that.
    QTest::newRow("live test") << "live" << false << "P - essai reçu de l'appareil" << true << true;
    QTest::newRow("live test, saved") << "live" << true << "P - " + file << true << false;
    QTest::newRow("opened file") << "file" << false << "P - /data/opened.kv2" << true << false;
    QTest::newRow("opened file, saved again") << "file" << true << "P - " + file << true << false;
    QTest::newRow("download") << "download" << false << "P - enregistrement 7 de l'appareil" << true << true;
    QTest::newRow("download, saved") << "download" << true << "P - " + file << true << false;
    // The replay title uses only the file name: setReplayed gets "/data/capture.txt", and the
    // title shows "capture.txt".
    QTest::newRow("replay") << "replay" << false << "P - relecture de capture.txt" << true << false;
    QTest::newRow("replay, saved") << "replay" << true << "P - " + file << true << false;
}

void TestShownRecord::sources()
{
    QFETCH(QString, source);
    QFETCH(bool, saved);
    QFETCH(QString, title);
    QFETCH(bool, hasResults);
    QFETCH(bool, asks);

    ShownRecord shown;
    // Whatever was shown before does not leak into the new one.
    shown.setOpened(QStringLiteral("/data/earlier.kv2"));
    if (source == QLatin1String("new"))
        shown.setNew();
    else if (source == QLatin1String("live"))
        shown.setLiveTest();
    else if (source == QLatin1String("file"))
        shown.setOpened(QStringLiteral("/data/opened.kv2"));
    else if (source == QLatin1String("download"))
        shown.setDownloaded(7);
    else
        shown.setReplayed(QStringLiteral("/data/capture.txt"));
    if (saved)
        shown.setSaved(QStringLiteral("/data/Nord_T7_451.kv2"));

    QCOMPARE(shown.title(QStringLiteral("P")), title);
    QCOMPARE(shown.hasResults(), hasResults);
    QCOMPARE(shown.hasUnsavedData(), asks);
    // file() is empty only when nothing was saved and the source is not an opened file: an unsaved
    // download gives empty, while an unsaved opened file gives "/data/opened.kv2".
    QCOMPARE(shown.file().isEmpty(), !saved && source != QLatin1String("file"));
}

void TestShownRecord::oneSignalPerChange()
{
    ShownRecord shown;
    QSignalSpy changed(&shown, &ShownRecord::changed);
    shown.setLiveTest();
    shown.setSaved(QStringLiteral("/a.kv2"));
    shown.setNew();
    // Three setter calls must give exactly three emissions, so a setter that changes several
    // derived values still emits only once.
    QCOMPARE(changed.count(), 3);
}

QTEST_GUILESS_MAIN(TestShownRecord)
#include "tst_shownrecord.moc"
