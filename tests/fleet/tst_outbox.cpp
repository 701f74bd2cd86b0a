// The upload outbox in the history's index: one trip per record key, the
// sent and waiting marks, and what waits surviving a rebuild of the index.

#include "fleet/outbox.h"
#include "fleet/serverlink.h"
#include "history/recordgenerator.h"
#include "history/recordindex.h"
#include "records/recordfile.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class TestOutbox : public QObject
{
    Q_OBJECT

private slots:
    void oneTripPerKey();
    void survivesIndexRebuild_data();
    void survivesIndexRebuild();
};

void TestOutbox::oneTripPerKey()
{
    QTemporaryDir dir;
    const QString index = RecordIndex(dir.path()).indexPath();
    const QByteArray x = recordToXml(generatedRecord(1, 5));
    const QByteArray y = recordToXml(generatedRecord(2, 5));
    const QString a = dir.filePath(QStringLiteral("a.kv2"));
    const QString b = dir.filePath(QStringLiteral("b.kv2"));
    const QString c = dir.filePath(QStringLiteral("c.kv2"));
    Outbox outbox(index);
    QVERIFY(outbox.add(a, x, nullptr));
    QVERIFY(outbox.add(b, x, nullptr)); // the same record saved under two names
    QVERIFY(outbox.add(c, y, nullptr));
    QCOMPARE(outbox.waitingCount(), 2);
    QVector<OutboxEntry> waiting = outbox.waiting(10);
    QCOMPARE(waiting.size(), 2);
    QCOMPARE(waiting[0].sha256, recordKey(x));
    QCOMPARE(waiting[0].bytes, x);
    QCOMPARE(waiting[1].bytes, y);
    QCOMPARE(outbox.waiting(1).size(), 1);

    QVERIFY(outbox.markSent({recordKey(x)}));
    QCOMPARE(outbox.waitingCount(), 1);
    QHash<QString, Outbox::State> states = outbox.states();
    QCOMPARE(states.value(a), Outbox::State::Sent);
    QCOMPARE(states.value(b), Outbox::State::Sent);
    QCOMPARE(states.value(c), Outbox::State::Waiting);
    QCOMPARE(
        states.value(dir.filePath(QStringLiteral("other.kv2")), Outbox::State::NotQueued), Outbox::State::NotQueued);

    // Bytes already on the server need no second trip; new bytes under an
    // old name do, and the file is marked by its latest saving.
    QVERIFY(outbox.add(dir.filePath(QStringLiteral("d.kv2")), x, nullptr));
    QCOMPARE(outbox.waitingCount(), 1);
    QVERIFY(outbox.add(a, y, nullptr));
    QCOMPARE(outbox.waitingCount(), 1);
    states = outbox.states();
    QCOMPARE(states.value(dir.filePath(QStringLiteral("d.kv2"))), Outbox::State::Sent);
    QCOMPARE(states.value(a), Outbox::State::Waiting);
    QVERIFY(outbox.noteFailure({recordKey(y)}, QStringLiteral("down")));
    QCOMPARE(outbox.waiting(10).value(0).attempts, 1);

    // Read back from the file as saved.
    QVERIFY(writeRecordFile(dir.filePath(QStringLiteral("e.kv2")), generatedRecord(3, 5), nullptr));
    QVERIFY(outbox.add(dir.filePath(QStringLiteral("e.kv2")), nullptr));
    QCOMPARE(outbox.waitingCount(), 2);
    QString error;
    QVERIFY(!outbox.add(dir.filePath(QStringLiteral("missing.kv2")), &error));
    QVERIFY(!error.isEmpty());
}

void TestOutbox::survivesIndexRebuild_data()
{
    QTest::addColumn<QString>("tamper");
    QTest::newRow("outbox made before the first listing") << QString();
    QTest::newRow("other schema version") << QStringLiteral("PRAGMA user_version = 99");
    QTest::newRow("foreign tables") << QStringLiteral(
        "DROP TABLE records; CREATE TABLE other (x); PRAGMA user_version = 0");
}

void TestOutbox::survivesIndexRebuild()
{
    QFETCH(QString, tamper);
    QTemporaryDir dir;
    for (int i = 0; i < 3; ++i)
        QVERIFY(writeRecordFile(dir.filePath(QStringLiteral("r%1.kv2").arg(i)), generatedRecord(i, 5), nullptr));
    RecordIndex index(dir.path());
    if (!tamper.isEmpty())
        QCOMPARE(index.refresh().size(), 3);
    QVERIFY(Outbox(index.indexPath()).add(dir.filePath(QStringLiteral("r1.kv2")), nullptr));
    if (!tamper.isEmpty()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tamper"));
        db.setDatabaseName(index.indexPath());
        QVERIFY(db.open());
        for (const QString &sql : tamper.split(QStringLiteral("; "))) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(sql), qPrintable(sql));
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("tamper"));
    }
    QCOMPARE(index.refresh().size(), 3);
    QCOMPARE(index.filesRead(), 3);
    QVERIFY(index.cacheWritten());
    Outbox outbox(index.indexPath());
    QCOMPARE(outbox.waitingCount(), 1);
    QCOMPARE(outbox.states().value(dir.filePath(QStringLiteral("r1.kv2"))), Outbox::State::Waiting);
    // And the index works from its cache again.
    QCOMPARE(index.refresh().size(), 3);
    QCOMPARE(index.filesRead(), 0);
}

QTEST_MAIN(TestOutbox)
#include "tst_outbox.moc"
