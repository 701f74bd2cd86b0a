// The upload outbox in its own file: one trip per record key, the sent and
// waiting marks, what waits surviving a rebuild of the history's index, the
// move out of an older index and a damaged file set aside.

#include "fleet/outbox.h"
#include "fleet/serverlink.h"
#include "history/recordgenerator.h"
#include "history/recordindex.h"
#include "records/recordfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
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
    void movesOutOfOldIndex();
    void damagedFileSetAside();
};

namespace {

// Runs statements on the SQLite file at path.
bool runSql(const QString &path, const QStringList &statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tamper"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            if (ok && !q.exec(sql)) {
                qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tamper"));
    return ok;
}

bool hasOutboxTable(const QString &path)
{
    return runSql(path, {QStringLiteral("SELECT * FROM outbox")});
}

} // namespace

void TestOutbox::oneTripPerKey()
{
    QTemporaryDir dir;
    const QString index = Outbox::pathIn(dir.path());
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
    QVERIFY(Outbox(Outbox::pathIn(dir.path())).add(dir.filePath(QStringLiteral("r1.kv2")), nullptr));
    if (!tamper.isEmpty())
        QVERIFY(runSql(index.indexPath(), tamper.split(QStringLiteral("; "))));
    QCOMPARE(index.refresh().size(), 3);
    QCOMPARE(index.filesRead(), 3);
    QVERIFY(index.cacheWritten());
    QVERIFY(QFileInfo::exists(Outbox::pathIn(dir.path())));
    Outbox outbox(Outbox::pathIn(dir.path()));
    QCOMPARE(outbox.waitingCount(), 1);
    QCOMPARE(outbox.states().value(dir.filePath(QStringLiteral("r1.kv2"))), Outbox::State::Waiting);
    // And the index works from its cache again.
    QCOMPARE(index.refresh().size(), 3);
    QCOMPARE(index.filesRead(), 0);
}

void TestOutbox::movesOutOfOldIndex()
{
    QTemporaryDir dir;
    RecordIndex index(dir.path());
    QVERIFY(writeRecordFile(dir.filePath(QStringLiteral("r1.kv2")), generatedRecord(1, 5), nullptr));
    QCOMPARE(index.refresh().size(), 1);
    // What an older program kept in the index: one record waiting, one sent.
    QVERIFY(runSql(index.indexPath(),
        {QStringLiteral("CREATE TABLE outbox (sha256 TEXT NOT NULL, file TEXT NOT NULL, queued INTEGER NOT NULL, "
                        "sent INTEGER, attempts INTEGER NOT NULL DEFAULT 0, last_error TEXT, record BLOB, "
                        "PRIMARY KEY (sha256, file))"),
            QStringLiteral("INSERT INTO outbox VALUES ('k1', '/d/a.kv2', 1, NULL, 2, 'down', x'3c78')"),
            QStringLiteral("INSERT INTO outbox VALUES ('k2', '/d/b.kv2', 2, 5, 0, NULL, NULL)")}));

    // The new file cannot be made (its folder is missing): nothing is lost,
    // the index keeps the entries for the next start.
    QString notice;
    QVERIFY(!Outbox::prepare(dir.filePath(QStringLiteral("missing/envoi.sqlite")), index.indexPath(), &notice));
    QVERIFY(!notice.isEmpty());
    QVERIFY(hasOutboxTable(index.indexPath()));
    const QString path = Outbox::pathIn(dir.path());

    for (int start = 0; start < 2; ++start) {
        notice.clear();
        QVERIFY(Outbox::prepare(path, index.indexPath(), &notice));
        QVERIFY2(notice.isEmpty(), qPrintable(notice));
        QVERIFY(!hasOutboxTable(index.indexPath()));
        Outbox outbox(path);
        QCOMPARE(outbox.waitingCount(), 1);
        const QVector<OutboxEntry> waiting = outbox.waiting(10);
        QCOMPARE(waiting.value(0).sha256, QStringLiteral("k1"));
        QCOMPARE(waiting.value(0).bytes, QByteArray("<x"));
        QCOMPARE(waiting.value(0).attempts, 2);
        QCOMPARE(outbox.states().value(QStringLiteral("/d/b.kv2")), Outbox::State::Sent);
    }
    // The index, rid of the table, still lists from its cache.
    QCOMPARE(index.refresh().size(), 1);
    QCOMPARE(index.filesRead(), 0);
}

void TestOutbox::damagedFileSetAside()
{
    QTemporaryDir dir;
    const QString path = Outbox::pathIn(dir.path());
    QFile damaged(path);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("SQLite format 3") + QByteArray(4096, '\x7f'));
    damaged.close();
    QString notice;
    QVERIFY(Outbox::prepare(path, RecordIndex(dir.path()).indexPath(), &notice));
    QVERIFY2(notice.contains(QLatin1String(".damaged-")), qPrintable(notice));
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("envoi.sqlite.damaged-*")});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(QFileInfo(dir.filePath(aside.first())).size(), qint64(4096 + 15));
    // A new outbox takes its place.
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(writeRecordFile(dir.filePath(QStringLiteral("r.kv2")), generatedRecord(1, 5), nullptr));
    Outbox outbox(path);
    QVERIFY(outbox.add(dir.filePath(QStringLiteral("r.kv2")), nullptr));
    QCOMPARE(outbox.waitingCount(), 1);
    // A sound file stays where it is.
    notice.clear();
    QVERIFY(Outbox::prepare(path, RecordIndex(dir.path()).indexPath(), &notice));
    QVERIFY(notice.isEmpty());
    QCOMPARE(Outbox(path).waitingCount(), 1);
}

QTEST_MAIN(TestOutbox)
#include "tst_outbox.moc"
