// The transformer's file's tests as the window finds them, on a private
// PostgreSQL cluster (tools/pgcluster.sh): this laptop's of the transformer
// with their SHA-256, the server's with the laptop that sent them, a
// server-only record fetched into a file, an answer dropped once the source
// is gone, and a server that cannot be reached told.

#include "app/fleettrendsource.h"
#include "fleet/serverlink.h"
#include "history/recordgenerator.h"
#include "records/recordfile.h"
#include "support/pgcluster.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

RecordData test(const QString &poste, const QString &transfo, const QString &date, int i)
{
    RecordData r = generatedRecord(i, 5);
    r.poste = poste;
    r.numTransfo = transfo;
    r.date = date;
    return r;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString sha(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

struct Answer
{
    bool came = false;
    QVector<TrendRecord> records;
    QString problem;
};

TrendSource::Found into(Answer *answer)
{
    return [answer](const QVector<TrendRecord> &records, const QString &problem) {
        answer->came = true;
        answer->records = records;
        answer->problem = problem;
    };
}

} // namespace

class TestFleetTrendSource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void laptopAndServerTests();
    void unreachableServerTold();

private:
    PgCluster m_cluster;
    QTemporaryDir m_dir;
};

void TestFleetTrendSource::initTestCase()
{
    if (!m_cluster.skipReason().isEmpty())
        QSKIP(qPrintable(m_cluster.skipReason()));
    QVERIFY(m_cluster.usePasswords(m_dir.filePath(QStringLiteral("pgpass")), m_cluster.rightPasswords()));
}

void TestFleetTrendSource::laptopAndServerTests()
{
    const QString db = QStringLiteral("kvx2_trend_source");
    QVERIFY(m_cluster.freshDatabase(db) && m_cluster.applyRoles(db));
    {
        ServerLink admin(m_cluster.settings(QStringLiteral("admin1"), db));
        QVERIFY2(admin.open(), qPrintable(admin.error()));
    }
    // This laptop: three tests of the transformer (its names typed two
    // ways), a copy of one of them, another transformer's test.
    const QString folder = m_dir.filePath(QStringLiteral("Data"));
    QVERIFY(QDir().mkpath(folder));
    const auto path = [&folder](const char *name) { return folder + QLatin1Char('/') + QLatin1String(name); };
    QVERIFY(writeRecordFile(path("a.kv2"), test("Poste Suivi", "T1", "01/02/2020", 1), nullptr));
    QVERIFY(writeRecordFile(path("b.kv2"), test(" poste SUIVI ", "t1", "01/02/2021", 2), nullptr));
    QVERIFY(writeRecordFile(path("other.kv2"), test("Poste Suivi", "T2", "01/02/2021", 3), nullptr));
    QVERIFY(QFile::copy(path("a.kv2"), path("copy of a.kv2")));
    {
        QFile copy(path("copy of a.kv2"));
        QVERIFY(copy.open(QIODevice::ReadWrite));
        QVERIFY(copy.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    // The server: a's bytes sent by another laptop, and a test only it has.
    const QByteArray onlyServer = recordToXml(test("POSTE SUIVI", "T1", "01/02/2022", 4));
    {
        ServerLink other(m_cluster.settings(QStringLiteral("tech2"), db, QStringLiteral("portable-A")));
        ServerUpload a;
        ServerUpload c;
        QString error;
        QVERIFY(ServerUpload::fromBytes(QStringLiteral("a.kv2"), fileBytes(path("a.kv2")), RatioBasis::LineVoltages,
            &a, &error));
        QVERIFY(ServerUpload::fromBytes(QStringLiteral("c.kv2"), onlyServer, RatioBasis::LineVoltages, &c, &error));
        QVERIFY2(other.insert({a, c}), qPrintable(other.error()));
    }

    const TransformerKey key = TransformerKey::of(test("Poste Suivi", "T1", QString(), 0));
    auto source = std::make_unique<FleetTrendSource>(
        folder, m_cluster.settings(QStringLiteral("tech1"), db, QStringLiteral("portable-B")), m_dir.filePath(QStringLiteral("copies")));
    QVERIFY(source->hasServer());
    const QVector<TrendRecord> laptop = source->laptopRecords(key);
    QStringList found;
    for (const TrendRecord &r : laptop) {
        found << QFileInfo(r.path).fileName();
        QCOMPARE(r.sha256, sha(fileBytes(r.path)));
        QVERIFY(r.onThisLaptop && r.stamp.isValid() && r.date.isValid());
    }
    found.sort();
    QCOMPARE(found, (QStringList {"a.kv2", "b.kv2", "copy of a.kv2"}));

    // Asked twice; the source that made the second request goes before its
    // answer, which is dropped.
    Answer server;
    Answer dropped;
    auto gone = std::make_unique<FleetTrendSource>(
        folder, m_cluster.settings(QStringLiteral("tech1"), db), m_dir.filePath(QStringLiteral("copies")));
    gone->serverRecords(key, into(&dropped));
    source->serverRecords(key, into(&server));
    gone.reset();
    QTRY_VERIFY_WITH_TIMEOUT(server.came, 20000);
    QTest::qWait(300);
    QVERIFY(!dropped.came);
    QCOMPARE(server.problem, QString());
    QCOMPARE(server.records.size(), 2);
    for (const TrendRecord &r : server.records) {
        QCOMPARE(r.laptop, QStringLiteral("portable-A"));
        QVERIFY(r.serverId > 0 && !r.onThisLaptop && r.path.isEmpty() && r.stamp.isValid());
        QVERIFY(!r.summary.ratios[0].isEmpty());
    }

    // One list: a once (this laptop's file, the server's row beside it).
    const QVector<TrendRecord> merged = mergeTrendRecords(laptop, server.records);
    QCOMPARE(merged.size(), 3);
    QCOMPARE(QFileInfo(merged[0].path).fileName(), QStringLiteral("a.kv2"));
    QVERIFY(merged[0].serverId > 0);
    QCOMPARE(merged[0].laptop, QStringLiteral("portable-A"));
    QCOMPARE(merged[2].sha256, sha(onlyServer));
    QVERIFY(!merged[2].onThisLaptop);

    // The server's own test kept in a file this laptop opens.
    QString fetched;
    QString problem = QStringLiteral("not answered");
    source->fetch(merged[2].serverId, [&](const QString &p, const QString &why) {
        fetched = p;
        problem = why;
    });
    QTRY_VERIFY_WITH_TIMEOUT(problem != QLatin1String("not answered"), 20000);
    QCOMPARE(problem, QString());
    QCOMPARE(fileBytes(fetched), onlyServer);
}

void TestFleetTrendSource::unreachableServerTold()
{
    // A port nothing listens on.
    const ServerSettings nowhere = ServerSettings::fromAttributes(QStringLiteral("127.0.0.1"), QStringLiteral("1"),
        QStringLiteral("kvx2"), QStringLiteral("tech1"), QStringLiteral("disable"), QString(), QString());
    FleetTrendSource source(m_dir.filePath(QStringLiteral("Data")), nowhere, m_dir.filePath(QStringLiteral("copies")));
    Answer answer;
    source.serverRecords({QStringLiteral("p"), QStringLiteral("t")}, into(&answer));
    QTRY_VERIFY_WITH_TIMEOUT(answer.came, 20000);
    QVERIFY(answer.records.isEmpty());
    QVERIFY2(!answer.problem.isEmpty(), "no reason given");
}

QTEST_GUILESS_MAIN(TestFleetTrendSource)
#include "tst_fleettrendsource.moc"
