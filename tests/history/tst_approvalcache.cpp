// A record's decision as the program writes it, and the decisions this
// laptop keeps in the history's index for the time the server cannot be
// reached.

#include "history/approvalcache.h"
#include "common/approvaltext.h"
#include "history/recordindex.h"
#include "records/recordfile.h"
#include "support/recordbuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <ctime>

Q_DECLARE_METATYPE(Approval)

namespace {

using Decision = Approval::Decision;

QDateTime utc(const char *iso)
{
    return QDateTime::fromString(QLatin1String(iso), Qt::ISODate).toUTC();
}

Approval decided(Decision d, const char *at, const char *readAt = "2026-12-20T09:00:00Z")
{
    Approval a;
    a.id = 7;
    a.decision = d;
    a.decidedBy = QStringLiteral("dupont");
    a.decidedAt = utc(at);
    a.comment = QStringLiteral("rapport vérifié");
    a.readAt = utc(readAt);
    return a;
}

} // namespace

class TestApprovalCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textOfTheState_data();
    void textOfTheState();
    void keptBesideTheIndex();
    void keptThroughTheIndexRebuilt();
};

void TestApprovalCache::initTestCase()
{
    // This laptop an hour ahead of UTC: a decision late in the evening in
    // UTC is already the next day here.
    qputenv("TZ", "CET-1");
    tzset();
}

void TestApprovalCache::textOfTheState_data()
{
    QTest::addColumn<Approval>("approval");
    QTest::addColumn<bool>("fromCache");
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("english");
    QTest::newRow("approved") << decided(Decision::Approved, "2026-12-14T10:00:00Z") << false
                              << "Approuvé par dupont le 14/12/2026"
                              << "Approuvé par dupont le 12/14/2026";
    QTest::newRow("sent back") << decided(Decision::ToRework, "2026-12-14T10:00:00Z") << false
                               << "À reprendre (dupont, 14/12/2026)"
                               << "À reprendre (dupont, 12/14/2026)";
    QTest::newRow("the laptop's calendar day")
        << decided(Decision::Approved, "2026-12-14T23:30:00Z") << false << "Approuvé par dupont le 15/12/2026"
        << "Approuvé par dupont le 12/15/2026";
    QTest::newRow("read earlier, server out of reach")
        << decided(Decision::ToRework, "2026-12-14T10:00:00Z", "2026-12-19T23:10:00Z") << true
        << "À reprendre (dupont, 14/12/2026) (état au 20/12/2026)"
        << "À reprendre (dupont, 12/14/2026) (état au 12/20/2026)";
    QTest::newRow("withdrawn") << decided(Decision::Withdrawn, "2026-12-14T10:00:00Z") << true << ""
                               << "";
    QTest::newRow("never decided") << Approval() << true << ""
                                   << "";
}

void TestApprovalCache::textOfTheState()
{
    QFETCH(Approval, approval);
    QFETCH(bool, fromCache);
    QFETCH(QString, french);
    QFETCH(QString, english);
    // No translation loaded: the French texts, the dates as each locale writes them.
    QCOMPARE(approvalText(approval, fromCache, QLocale(QLocale::French, QLocale::France)), french);
    QCOMPARE(approvalText(approval, fromCache, QLocale(QLocale::English, QLocale::UnitedStates)), english);
}

void TestApprovalCache::keptBesideTheIndex()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString a = QString(64, QLatin1Char('a'));
    const QString b = QString(64, QLatin1Char('b'));
    ApprovalCache cache(folder.path());
    QVERIFY(cache.load({a}).isEmpty()); // nothing yet, and nothing made by looking

    // Kept in the index's own file, which the history still takes as its own.
    QVERIFY(cache.store({{a, decided(Decision::Approved, "2026-12-14T10:00:00Z")}}));
    QVERIFY(QFile::exists(RecordIndex(folder.path()).indexPath()));
    QVERIFY(writeRecordFile(folder.filePath(QStringLiteral("r.kv2")), RecordBuilder().build(), nullptr));
    RecordIndex index(folder.path());
    QCOMPARE(index.refresh().size(), 1);
    QCOMPARE(index.filesRead(), 1);
    QVERIFY(index.cacheWritten());
    QCOMPARE(RecordIndex(folder.path()).refresh().size(), 1);
    QCOMPARE(cache.load({a}).value(a).decision, Decision::Approved);

    // A newer read replaces the former; each record keeps its own.
    Approval withdrawn = decided(Decision::Withdrawn, "2026-12-15T08:00:00Z", "2026-12-21T09:00:00Z");
    withdrawn.id = 9;
    withdrawn.comment.clear();
    QVERIFY(cache.store({{a, withdrawn}, {b, decided(Decision::ToRework, "2026-12-13T10:00:00Z")}}));
    const QHash<QString, Approval> kept = ApprovalCache(folder.path()).load({a, b, QString(64, QLatin1Char('c'))});
    QCOMPARE(kept.size(), 2);
    const Approval got = kept.value(a);
    QCOMPARE(got.id, qint64(9));
    QCOMPARE(got.decision, Decision::Withdrawn);
    QCOMPARE(got.decidedBy, QStringLiteral("dupont"));
    QCOMPARE(got.decidedAt, withdrawn.decidedAt);
    QCOMPARE(got.readAt, withdrawn.readAt);
    QCOMPARE(got.comment, QString());
    QCOMPARE(kept.value(b).decision, Decision::ToRework);
    QCOMPARE(kept.value(b).comment, QStringLiteral("rapport vérifié"));
}

void TestApprovalCache::keptThroughTheIndexRebuilt()
{
    // An index the history throws away (not its own) takes the decisions
    // with it; storing again makes a usable one.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = RecordIndex(folder.path()).indexPath();
    {
        QFile junk(path);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        QVERIFY(junk.write("not an index") > 0);
    }
    const QString a = QString(64, QLatin1Char('a'));
    ApprovalCache cache(folder.path());
    QVERIFY(cache.load({a}).isEmpty());
    QVERIFY(cache.store({{a, decided(Decision::Approved, "2026-12-14T10:00:00Z")}}));
    QCOMPARE(cache.load({a}).value(a).decision, Decision::Approved);
    RecordIndex index(folder.path());
    index.refresh();
    QVERIFY(index.cacheWritten());
    QCOMPARE(cache.load({a}).value(a).decision, Decision::Approved);
}

QTEST_GUILESS_MAIN(TestApprovalCache)
#include "tst_approvalcache.moc"
