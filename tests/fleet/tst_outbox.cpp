// The upload outbox in its own file: one trip per record key, the sent and
// waiting marks, what waits surviving a rebuild of the history's index, the
// move out of an older index and a damaged file set aside; the records the
// server refused set aside with their reason, the all-or-nothing marks, the
// bound on what is queued, which failures are refusals, the retry delay's cap.

#include "fleet/outbox.h"
#include "fleet/serverlink.h"
#include "fleet/uploader.h"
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

// Tests Outbox, the SQLite queue of records waiting for the server, along with the UploadService
// and Uploader helpers that decide what is queued and when it is retried. Each test works in its
// own temporary folder. Records go in by add, from bytes or from a saved file, and come out
// through waiting(n). markSent or markRefused take them off the queue, noteFailure counts
// attempts, and states() maps file paths to their marks. runSql tampers with index and outbox
// files directly to mimic older schemas and failing updates, and prepare moves such tables out or
// sets damaged files aside. Data rows pin which SQLSTATE codes are refusals and how the retry
// delay grows to its cap.
class TestOutbox : public QObject
{
    Q_OBJECT

private slots:
    void oneTripPerKey();
    void survivesIndexRebuild_data();
    void survivesIndexRebuild();
    void movesOutOfOldIndex();
    void damagedFileSetAside();
    void refusedSetAside();
    void marksAllOrNothing();
    void tooLargeNeverQueued();
    void refusalOrFailure_data();
    void refusalOrFailure();
    void retryDelayCapped_data();
    void retryDelayCapped();
};

namespace {

// Runs statements on the SQLite file at path.
bool runSql(const QString &path, const QStringList &statements)
{
    bool ok = true;
    {
        // A fixed connection name, removed at the end, so each call starts a fresh connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tamper"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            // After the first failure the remaining statements are skipped, and the call returns
            // false.
            if (ok && !q.exec(sql)) {
                qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
                ok = false;
            }
        }
        // The handle is released in its own block before removeDatabase, which Qt warns about
        // while a connection is still in use.
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tamper"));
    return ok;
}

bool hasOutboxTable(const QString &path)
{
    // The SELECT succeeds only when the table exists; otherwise runSql prints a warning and
    // returns false.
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
    // Entries are keyed by the record's bytes: a and b share x's key, so only two wait.
    QCOMPARE(outbox.waitingCount(), 2);
    QVector<OutboxEntry> waiting = outbox.waiting(10);
    QCOMPARE(waiting.size(), 2);
    QCOMPARE(waiting[0].sha256, recordKey(x));
    QCOMPARE(waiting[0].bytes, x);
    QCOMPARE(waiting[1].bytes, y);
    // The argument caps how many entries are returned.
    QCOMPARE(outbox.waiting(1).size(), 1);

    // Marking a key marks every file saved with it.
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
    // d holds bytes already sent, so it is marked Sent at once and nothing new waits.
    QCOMPARE(outbox.waitingCount(), 1);
    // y already waits for c, so re-saving a with y adds no trip; a now shows Waiting.
    QVERIFY(outbox.add(a, y, nullptr));
    QCOMPARE(outbox.waitingCount(), 1);
    states = outbox.states();
    QCOMPARE(states.value(dir.filePath(QStringLiteral("d.kv2"))), Outbox::State::Sent);
    QCOMPARE(states.value(a), Outbox::State::Waiting);
    // The failure is counted on y's entry, giving 1 attempt.
    QVERIFY(outbox.noteFailure({recordKey(y)}, QStringLiteral("down")));
    QCOMPARE(outbox.waiting(10).value(0).attempts, 1);

    // Read back from the file as saved.
    QVERIFY(writeRecordFile(dir.filePath(QStringLiteral("e.kv2")), generatedRecord(3, 5), nullptr));
    // Without bytes, add reads the file itself; for a missing file it fails and fills the error
    // text.
    QVERIFY(outbox.add(dir.filePath(QStringLiteral("e.kv2")), nullptr));
    QCOMPARE(outbox.waitingCount(), 2);
    QString error;
    QVERIFY(!outbox.add(dir.filePath(QStringLiteral("missing.kv2")), &error));
    QVERIFY(!error.isEmpty());
}

void TestOutbox::survivesIndexRebuild_data()
{
    QTest::addColumn<QString>("tamper");
    // An empty tamper means the outbox is made before the index has ever been refreshed.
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
    // The index is rebuilt by reading all three files and writing its cache again.
    QCOMPARE(index.refresh().size(), 3);
    QCOMPARE(index.filesRead(), 3);
    QVERIFY(index.cacheWritten());
    QVERIFY(QFileInfo::exists(Outbox::pathIn(dir.path())));
    // The outbox lives in its own file, so the rebuild leaves r1's waiting entry intact.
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
    // This first refresh creates the index file the old outbox table is put into.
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
    // The move needs the new file; when it cannot be made, prepare fails with a notice and the old
    // table stays.
    QVERIFY(!Outbox::prepare(dir.filePath(QStringLiteral("missing/envoi.sqlite")), index.indexPath(), &notice));
    QVERIFY(!notice.isEmpty());
    QVERIFY(hasOutboxTable(index.indexPath()));
    const QString path = Outbox::pathIn(dir.path());

    // Runs prepare twice. The second start finds the table already gone and the outbox file
    // present, and yields the same entries.
    for (int start = 0; start < 2; ++start) {
        notice.clear();
        QVERIFY(Outbox::prepare(path, index.indexPath(), &notice));
        QVERIFY2(notice.isEmpty(), qPrintable(notice));
        QVERIFY(!hasOutboxTable(index.indexPath()));
        Outbox outbox(path);
        QCOMPARE(outbox.waitingCount(), 1);
        const QVector<OutboxEntry> waiting = outbox.waiting(10);
        // The waiting entry keeps its key, bytes and attempt count; the sent entry keeps its mark
        // by file path.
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
    // A valid SQLite header followed by junk, 15 + 4096 bytes in all.
    damaged.write(QByteArray("SQLite format 3") + QByteArray(4096, '\x7f'));
    damaged.close();
    const qint64 damagedBy = QDateTime::currentMSecsSinceEpoch();
    // The wait of over a second makes any fresh creation time later than damagedBy, so the check
    // below shows the new outbox was dated back.
    QTest::qWait(1100);
    QString notice;
    QVERIFY(Outbox::prepare(path, RecordIndex(dir.path()).indexPath(), &notice));
    // The notice names the aside file, whose name carries ".damaged-".
    QVERIFY2(notice.contains(QLatin1String(".damaged-")), qPrintable(notice));
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("envoi.sqlite.damaged-*")});
    QCOMPARE(aside.size(), 1);
    // The damaged file is moved whole, with its full size kept.
    QCOMPARE(QFileInfo(dir.filePath(aside.first())).size(), qint64(4096 + 15));
    // A new outbox takes its place, dated back to the damaged one's birth
    // (or the beginning), so that the records it held are queued again.
    QVERIFY(Outbox(path).createdAt() <= damagedBy);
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

void TestOutbox::refusedSetAside()
{
    QTemporaryDir dir;
    const QString path = Outbox::pathIn(dir.path());
    // A file an older program made, without the refusals.
    QVERIFY(runSql(path,
        {QStringLiteral("CREATE TABLE outbox (sha256 TEXT NOT NULL, file TEXT NOT NULL, queued INTEGER NOT NULL, "
                        "sent INTEGER, attempts INTEGER NOT NULL DEFAULT 0, last_error TEXT, record BLOB, "
                        "PRIMARY KEY (sha256, file))"),
            QStringLiteral(
                "INSERT INTO outbox (sha256, file, queued, record) VALUES ('k0', '/d/old.kv2', 1000, x'00')")}));
    const QByteArray x = recordToXml(generatedRecord(1, 5));
    const QByteArray y = recordToXml(generatedRecord(2, 5));
    const QString a = dir.filePath(QStringLiteral("a.kv2"));
    const QString b = dir.filePath(QStringLiteral("b.kv2"));
    Outbox outbox(path);
    QCOMPARE(outbox.createdAt(), qint64(1000)); // dated from its first entry
    QVERIFY(outbox.add(a, x, nullptr));
    QVERIFY(outbox.add(b, y, nullptr));
    // k0 from the older file plus a and b.
    QCOMPARE(outbox.waitingCount(), 3);
    const QString reason = QStringLiteral("enregistrement refusé : trop gros");
    QVERIFY2(outbox.markRefused(recordKey(x), reason), qPrintable(outbox.lastError()));
    QCOMPARE(outbox.waitingCount(), 2);
    QString latest;
    // The out parameter receives the reason of the latest refusal.
    QCOMPARE(outbox.refusedCount(&latest), 1);
    QCOMPARE(latest, reason);
    for (const OutboxEntry &e : outbox.waiting(10))
        QVERIFY(e.sha256 != recordKey(x));
    QHash<QString, QString> reasons;
    // Only refused files get a reason; waiting ones are absent from the map.
    const QHash<QString, Outbox::State> states = outbox.states(&reasons);
    QCOMPARE(states.value(a), Outbox::State::Refused);
    QCOMPARE(states.value(b), Outbox::State::Waiting);
    QCOMPARE(reasons.value(a), reason);
    QVERIFY(!reasons.contains(b));
    // The refused key stays among the outbox's known keys.
    QVERIFY(outbox.knownKeys().contains(recordKey(x)));
}

void TestOutbox::marksAllOrNothing()
{
    QTemporaryDir dir;
    const QString path = Outbox::pathIn(dir.path());
    QStringList keys;
    {
        Outbox outbox(path);
        for (int i = 0; i < 3; ++i) {
            const QByteArray bytes = recordToXml(generatedRecord(i, 5));
            keys << recordKey(bytes);
            QVERIFY(outbox.add(dir.filePath(QStringLiteral("r%1.kv2").arg(i)), bytes, nullptr));
        }
    }
    // The last key's mark fails, after the first two were made.
    QVERIFY(runSql(path,
        {QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON outbox WHEN old.sha256 = '%1' "
                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .arg(keys.last())}));
    Outbox outbox(path);
    // All three keys are marked in one go. The failure on the last leaves all three waiting, so
    // the first two marks were undone.
    QVERIFY(!outbox.markSent(keys));
    QVERIFY(outbox.lastError().contains(QLatin1String("disk full")));
    QCOMPARE(outbox.waitingCount(), 3);
    QVERIFY(!outbox.markRefused(keys.last(), QStringLiteral("x")));
    // A refusal that fails leaves nothing refused.
    QCOMPARE(outbox.refusedCount(), 0);
    // The connection is usable again, for the keys that can be marked.
    QVERIFY2(outbox.markSent(keys.mid(0, 2)), qPrintable(outbox.lastError()));
    // A fresh Outbox reads what was committed to the file: one key still waits.
    QCOMPARE(Outbox(path).waitingCount(), 1);
}

void TestOutbox::tooLargeNeverQueued()
{
    QTemporaryDir dir;
    const QString path = Outbox::pathIn(dir.path());
    const QString file = dir.filePath(QStringLiteral("gros.kv2"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One byte over kServerRecordLimit.
        QVERIFY(f.write(QByteArray(int(kServerRecordLimit) + 1, 'x')) == kServerRecordLimit + 1);
    }
    ServerSettings settings;
    settings.problem = QStringLiteral("aucun serveur"); // no uploader thread
    // With the problem set, no uploader thread runs, so add is tested on its own.
    UploadService service(settings, path, RatioBasis::LineVoltages);
    QString error;
    QVERIFY(!service.add(file, &error));
    QVERIFY(error.contains(QLatin1String("trop gros pour le serveur")));
    // The size is written with a decimal comma or a point, and both texts are accepted.
    QVERIFY2(service.statusText().contains(QStringLiteral(
                 "Enregistrement trop gros pour le serveur (8,0 Mo, 8 Mo au plus) : il n'est pas envoyé"))
            || service.statusText().contains(QStringLiteral("(8.0 Mo, 8 Mo au plus) : il n'est pas envoyé")),
        qPrintable(service.statusText()));
    QCOMPARE(Outbox(path).waitingCount(), 0);
    // At the bound exactly, it goes.
    QVERIFY(QFile::resize(file, kServerRecordLimit));
    QVERIFY(service.add(file, &error));
    QCOMPARE(Outbox(path).waitingCount(), 1);
    QVERIFY(!service.statusText().contains(QLatin1String("trop gros")));
}

void TestOutbox::refusalOrFailure_data()
{
    QTest::addColumn<QString>("sqlState");
    QTest::addColumn<bool>("refusal");
    // Errors about the record itself count as refusals, so it is set aside. Connection, shutdown,
    // timeout, rights, missing function, serialization and disk errors do not, so the record stays
    // queued for a retry.
    QTest::newRow("not a record (invalid_xml_document)") << "2200M" << true;
    QTest::newRow("missing name (null_value_not_allowed)") << "22004" << true;
    QTest::newRow("name too long") << "22001" << true;
    QTest::newRow("over the bound (program_limit_exceeded)") << "54000" << true;
    QTest::newRow("constraint") << "23514" << true;
    QTest::newRow("raise_exception") << "P0001" << true;
    QTest::newRow("connection lost") << "08006" << false;
    QTest::newRow("server shutting down") << "57P01" << false;
    QTest::newRow("statement timeout") << "57014" << false;
    QTest::newRow("no right") << "42501" << false;
    QTest::newRow("function missing") << "42883" << false;
    QTest::newRow("serialization") << "40001" << false;
    QTest::newRow("disk full") << "53100" << false;
    // An empty state, as when the network gives no answer, is never a refusal.
    QTest::newRow("none (network, no answer)") << "" << false;
}

void TestOutbox::refusalOrFailure()
{
    QFETCH(QString, sqlState);
    QTEST(isRecordRefusal(sqlState), "refusal");
}

void TestOutbox::retryDelayCapped_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("next");
    // The cap is the default Timing's maxRetryMs.
    const int cap = Uploader::Timing().maxRetryMs;
    // Below the cap the delay doubles: 2000 ms gives 4000 ms.
    QTest::newRow("first") << 2000 << 4000;
    QTest::newRow("below half the cap") << 128000 << 256000;
    // Doubling 256000 would pass the cap, so the cap is given instead.
    QTest::newRow("just past half") << 256000 << cap;
    QTest::newRow("at the cap") << cap << cap;
    // Doubling this would not fit in an int; the result is still the cap.
    QTest::newRow("huge") << 2000000000 << cap;
}

void TestOutbox::retryDelayCapped()
{
    QFETCH(int, delay);
    QTEST(nextRetryDelay(delay, Uploader::Timing().maxRetryMs), "next");
}

QTEST_MAIN(TestOutbox)
#include "tst_outbox.moc"
