// The engineers' decisions on the records, on a real PostgreSQL cluster
// (tools/pgcluster.sh): an engineer decides, everybody reads the newest
// decision; the base keeps every decision and lets no account change them or
// add one but through kvx2.decide_record(); the laptop gives back what it
// read while the server cannot be reached.

#include "app/fleetrowsource.h"
#include "fleet/serverlink.h"
#include "common/approvaltext.h"
#include "records/recordfile.h"
#include "support/pgbase.h"
#include "support/recordbuilder.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using Decision = Approval::Decision;

/// A record of transformer transfo sent by tech1; its key.
/// A record of the transformer transfo sent by a technician; its key. Its
/// file is also written into folder when one is given.
QString sentRecord(
    const PgCluster &cluster, const QString &database, const QString &transfo, const QString &folder = QString())
{
    const ServerUpload u = upload(RecordBuilder().poste(QStringLiteral("Les Aulnes")).numTransfo(transfo).build());
    ServerLink tech(cluster.settings(QStringLiteral("tech1"), database));
    // A failed insert only warns: the key is still returned, so the failure shows up later, in the
    // test that looks for the record.
    if (!tech.insert({u}))
        qWarning("insert: %s", qPrintable(tech.error()));
    // The file is named after the transformer number, which is how the last test finds T4.kv2 and
    // T5.kv2 in the folder it passes here.
    if (!folder.isEmpty() && !writeBytes(folder + QStringLiteral("/%1.kv2").arg(transfo), u.bytes))
        qWarning("cannot write the record of %s", qPrintable(transfo));
    return u.sha256;
}

/// The decisions kept on the base, oldest first: "id decision login".
QStringList decisionRows(const PgCluster &cluster, const QString &database)
{
    // string_agg yields NULL on an empty table, so coalesce turns that into an empty string, and
    // SkipEmptyParts then gives an empty list rather than one empty entry; two decisions give "3
    // approuve ingenieur1;4 retire ingenieur1", split into two rows in id order.
    return cluster
        .exec(database,
            QStringLiteral(
                "SELECT coalesce(string_agg(id || ' ' || decision || ' ' || decided_by, ';' ORDER BY id), '') "
                "FROM kvx2.approvals"))
        .toString()
        .split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

} // namespace

// Qt Test runs the private slots in declaration order after initTestCase, and all of them share
// the one database and the decision initTestCase leaves on m_record.
class TestApprovals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void engineerDecidesEverybodyReads();
    void decisionsKeptNewestShown();
    void decisionsRefused_data();
    void decisionsRefused();
    void directWritesRefused_data();
    void directWritesRefused();
    void stateGivenBackWhileServerUnreachable();

private:
    // A non-empty skipReason() on the cluster skips the whole class.
    PgCluster m_cluster;
    QTemporaryDir m_dir;
    // Filled by readyDatabase; an empty name means the setup failed.
    QString m_db;
    QString m_record; ///< tech1's record, one decision on it
};

void TestApprovals::initTestCase()
{
    // A QSKIP in initTestCase skips every test of the class, not just this slot.
    if (!m_cluster.skipReason().isEmpty())
        QSKIP(qPrintable(m_cluster.skipReason()));
    QVERIFY(m_dir.isValid());
    // The password file is written into the temporary folder and must be in place before any
    // account logs in.
    QVERIFY(m_cluster.usePasswords(m_dir.filePath(QStringLiteral("pgpass")), m_cluster.rightPasswords()));
    m_db = readyDatabase(m_cluster, QStringLiteral("kvx2_approvals"));
    QVERIFY(!m_db.isEmpty());
    // m_record gets one ToRework decision here; engineerDecidesEverybodyReads expects it, and
    // directWritesRefused needs at least one row to show that deletions were refused.
    m_record = sentRecord(m_cluster, m_db, QStringLiteral("T1"));
    ServerLink engineer(m_cluster.settings(QStringLiteral("ingenieur1"), m_db));
    QVERIFY2(engineer.decide(m_record, Decision::ToRework, QString()), qPrintable(engineer.error()));
}

void TestApprovals::engineerDecidesEverybodyReads()
{
    const QString sha = sentRecord(m_cluster, m_db, QStringLiteral("T2"));
    ServerLink engineer(m_cluster.settings(QStringLiteral("ingenieur1"), m_db));
    ServerLink tech(m_cluster.settings(QStringLiteral("tech1"), m_db));
    bool may = false;
    // The returned bool says whether the question was answered; may carries the answer, so a
    // failed query cannot pass as a refusal.
    QVERIFY(engineer.canDecide(&may));
    QVERIFY(may);
    QVERIFY(tech.canDecide(&may));
    QVERIFY(!may);

    // One second of slack on each side lets the server's timestamp, taken between these two
    // readings, pass despite rounding.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    qint64 id = 0;
    QVERIFY2(engineer.decide(sha, Decision::Approved, QStringLiteral("rapports « conformes »"), &id),
        qPrintable(engineer.error()));
    QVERIFY(id > 0);

    QHash<QString, Approval> newest;
    QVERIFY(tech.approvals({sha, m_record, QString(64, QLatin1Char('0'))}, &newest));
    QCOMPARE(newest.size(), 2); // the record never decided is left out
    const Approval a = newest.value(sha);
    QCOMPARE(a.id, id);
    QCOMPARE(a.decision, Decision::Approved);
    QCOMPARE(a.decidedBy, QStringLiteral("ingenieur1")); // the login, not the function's owner
    QCOMPARE(a.comment, QStringLiteral("rapports « conformes »"));
    QVERIFY(a.decidedAt >= before && a.decidedAt <= QDateTime::currentDateTimeUtc().addSecs(1));
    // readAt is set when the answer comes from the server, and the cache test later relies on it
    // being kept unchanged.
    QVERIFY(a.readAt.isValid());
    QCOMPARE(newest.value(m_record).decision, Decision::ToRework);

    // The history's rows carry their key and state.
    QVector<ServerRow> rows;
    // The station and transformer are given in lower case while the record was sent as "Les
    // Aulnes" and "T2"; exactly one row back shows the lookup ignores case.
    QVERIFY(tech.transformerHistory(QStringLiteral("les aulnes"), QStringLiteral("t2"), 10, &rows));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).sha256, sha);
    QCOMPARE(rows.at(0).approval.id, id);
    // An empty text with no filter lists the records sent so far; keying them by SHA-256 makes the
    // check independent of the order of the rows.
    QVERIFY(tech.search(QString(), {}, 100, &rows));
    QHash<QString, Decision> listed;
    for (const ServerRow &r : rows)
        listed.insert(r.sha256, r.approval.decision);
    QCOMPARE(listed.value(sha), Decision::Approved);
    QCOMPARE(listed.value(m_record), Decision::ToRework);
}

void TestApprovals::decisionsKeptNewestShown()
{
    const QString sha = sentRecord(m_cluster, m_db, QStringLiteral("T3"));
    ServerLink engineer(m_cluster.settings(QStringLiteral("ingenieur1"), m_db));
    // Earlier slots have already stored decisions, so only the rows after this count are compared.
    const int before = decisionRows(m_cluster, m_db).size();
    QVector<qint64> ids;
    // Approved comes twice: a repeated decision adds a new row rather than replacing one, and
    // after each call the newest decision is the one just made.
    for (const Decision d : {Decision::Approved, Decision::ToRework, Decision::Withdrawn, Decision::Approved}) {
        qint64 id = 0;
        QVERIFY2(engineer.decide(sha, d, QString(), &id), qPrintable(engineer.error()));
        ids << id;
        QHash<QString, Approval> newest;
        QVERIFY(engineer.approvals({sha}, &newest));
        QCOMPARE(newest.value(sha).decision, d);
        QCOMPARE(newest.value(sha).id, id);
    }
    const QStringList rows = decisionRows(m_cluster, m_db);
    QCOMPARE(rows.size(), before + 4);
    // The base stores decisions as approuve, a_reprendre and retire, oldest first, all by the
    // login that called.
    QCOMPARE(rows.mid(before),
        QStringList({QStringLiteral("%1 approuve ingenieur1").arg(ids[0]),
            QStringLiteral("%1 a_reprendre ingenieur1").arg(ids[1]), QStringLiteral("%1 retire ingenieur1").arg(ids[2]),
            QStringLiteral("%1 approuve ingenieur1").arg(ids[3])}));
}

// Each row calls kvx2.decide_record directly with one bad input and expects a PostgreSQL SQLSTATE:
// 42501 insufficient privilege, P0002 no data found, 22023 invalid parameter value, 22001 string
// too long.
void TestApprovals::decisionsRefused_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("sha256"); // "record": the record on the base
    QTest::addColumn<QString>("decision");
    QTest::addColumn<int>("commentLength");
    QTest::addColumn<QString>("sqlState");
    const QString record = QStringLiteral("record");
    // A key of the same length as a hex SHA-256, so only its absence from the base is tested.
    const QString unknown = QString(64, QLatin1Char('a'));
    QTest::newRow("technician") << "tech1" << record << "approuve" << 0 << "42501";
    QTest::newRow("administrator's login") << "admin1" << record << "approuve" << 0 << "42501";
    QTest::newRow("record not on the server") << "ingenieur1" << unknown << "approuve" << 0 << "P0002";
    QTest::newRow("no record") << "ingenieur1" << QString() << "approuve" << 0 << "P0002";
    QTest::newRow("unknown decision") << "ingenieur1" << record << "valide" << 0 << "22023";
    QTest::newRow("decision in capitals") << "ingenieur1" << record << "APPROUVE" << 0 << "22023";
    QTest::newRow("no decision") << "ingenieur1" << record << QString() << 0 << "22023";
    // One character over the limit, so the limit itself is what gets refused.
    QTest::newRow("comment too long") << "ingenieur1" << record << "approuve" << kApprovalCommentLimit + 1 << "22001";
}

void TestApprovals::decisionsRefused()
{
    QFETCH(QString, user);
    QFETCH(QString, sha256);
    QFETCH(QString, decision);
    QFETCH(int, commentLength);
    QFETCH(QString, sqlState);
    // The data table holds a placeholder, replaced here by the key made in initTestCase.
    if (sha256 == QLatin1String("record"))
        sha256 = m_record;
    const QStringList before = decisionRows(m_cluster, m_db);
    Login login(m_cluster, user, m_db);
    // A zero length binds a null string, so the function receives SQL NULL rather than an empty
    // comment.
    const QVariant comment
        = commentLength > 0 ? QVariant(QString(commentLength, QLatin1Char('x'))) : QVariant(QVariant::String);
    // run() returns the SQLSTATE of a failure and an empty string on success.
    QCOMPARE(login.run(QStringLiteral("SELECT kvx2.decide_record(?, ?, ?)"),
                 {sha256.isNull() ? QVariant(QVariant::String) : QVariant(sha256),
                     decision.isNull() ? QVariant(QVariant::String) : QVariant(decision), comment}),
        sqlState);
    // A refused call must leave the table exactly as it was.
    QCOMPARE(decisionRows(m_cluster, m_db), before);
}

// Four accounts (admin1 twice, once switched to the owner role) times six statements give 24 rows:
// four plain writes, then the insert with kvx2.deciding set by hand, once as a separate statement
// and once inside a DO block.
void TestApprovals::directWritesRefused_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("asOwner"); // SET ROLE kvx2_admin first
    QTest::addColumn<QStringList>("statements"); // in one transaction, the last refused
    const QString insert = QStringLiteral("INSERT INTO kvx2.approvals (sha256, decision, decided_by) SELECT sha256, "
                                          "'approuve', 'bureau' FROM kvx2.records");
    // The third argument true makes the setting local to the transaction, so it reaches only the
    // statements after it in the same transaction.
    const QString markSet = QStringLiteral("SELECT set_config('kvx2.deciding', 'on', true)");
    const QStringList writes {insert, QStringLiteral("UPDATE kvx2.approvals SET decision = 'approuve'"),
        QStringLiteral("DELETE FROM kvx2.approvals"), QStringLiteral("TRUNCATE kvx2.approvals")};
    const std::pair<const char *, bool> accounts[]
        = {{"tech1", false}, {"ingenieur1", false}, {"admin1", false}, {"admin1", true}};
    for (const auto &[user, asOwner] : accounts) {
        const QString who = QLatin1String(user) + (asOwner ? QStringLiteral(" as owner") : QString());
        for (const QString &w : writes)
            QTest::addRow("%s: %s", qPrintable(who), qPrintable(w.section(QLatin1Char(' '), 0, 0)))
                << user << asOwner << QStringList {w};
        // The mark the function sets for its own insertion, set by hand.
        QTest::addRow("%s: insert with the mark set", qPrintable(who))
            << user << asOwner << QStringList {markSet, insert};
        QTest::addRow("%s: insert with the mark set in a block", qPrintable(who))
            << user << asOwner
            << QStringList {QStringLiteral("DO $$ BEGIN PERFORM set_config('kvx2.deciding', 'on', true); %1; END $$")
                                .arg(insert)};
    }
}

void TestApprovals::directWritesRefused()
{
    QFETCH(QString, user);
    QFETCH(bool, asOwner);
    QFETCH(QStringList, statements);
    const QStringList before = decisionRows(m_cluster, m_db);
    // With an empty table a DELETE or TRUNCATE that went through would leave the rows unchanged,
    // so at least one row must exist for the test to mean anything.
    QVERIFY(!before.isEmpty());
    {
        Login login(m_cluster, user, m_db);
        // One transaction lets SET ROLE and the local mark apply to the last statement, and the
        // rollback undoes anything that slipped through.
        QVERIFY(login.db().transaction());
        if (asOwner)
            QCOMPARE(login.run(QStringLiteral("SET ROLE kvx2_admin")), QString());
        // Every statement but the last must succeed; only the last is expected to be refused with
        // 42501.
        const QString last = statements.takeLast();
        for (const QString &s : statements)
            QCOMPARE(login.run(s), QString());
        const QString refused = login.run(last);
        QVERIFY2(!refused.isEmpty(), "written");
        QCOMPARE(refused, QStringLiteral("42501"));
        login.db().rollback();
    }
    // Checked with a new query once the login is closed, so a write that got through would show.
    QCOMPARE(decisionRows(m_cluster, m_db), before);
}

void TestApprovals::stateGivenBackWhileServerUnreachable()
{
    QTemporaryDir records;
    QVERIFY(records.isValid());
    // The record goes both to the server and into the folder as T4.kv2, so it can later be looked
    // up from its file.
    const QString sha = sentRecord(m_cluster, m_db, QStringLiteral("T4"), records.path());
    ServerLink engineer(m_cluster.settings(QStringLiteral("ingenieur1"), m_db));
    qint64 id = 0;
    QVERIFY(engineer.decide(sha, Decision::Approved, QString(), &id));
    const QString listed = sentRecord(m_cluster, m_db, QStringLiteral("T5"), records.path());
    QVERIFY(engineer.decide(listed, Decision::ToRework, QString()));

    // Read once through the history's source, which keeps it on this laptop;
    // the other one as a row of the server's list.
    QHash<QString, Approval> read;
    // Starts true so the check after the block passes only if the answer said it came from the
    // server.
    bool fromCache = true;
    bool answered = false;
    {
        // The source is destroyed at the end of the block, so the later lookups cannot be answered
        // by it.
        FleetRowSource source(m_cluster.settings(QStringLiteral("tech1"), m_db), QString(), QString(), records.path());
        source.approvals({sha, m_record}, [&](const QHash<QString, Approval> &newest, bool cached) {
            read = newest;
            fromCache = cached;
            answered = true;
        });
        // The answer comes asynchronously; QTRY keeps processing events for up to 20 seconds while
        // waiting.
        QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
        bool found = false;
        // T5 is seen only as a row of this list, never through approvals().
        source.search(QStringLiteral("t5"), {}, 10, [&](const QVector<ServerListRow> &rows, const QString &problem) {
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows.at(0).sha256, listed);
            QCOMPARE(rows.at(0).approval.decision, Decision::ToRework);
            found = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(found, 20000);
    }
    QVERIFY(!fromCache);
    QCOMPARE(read.value(sha).id, id);
    const QDateTime readAt = read.value(sha).readAt;
    QVERIFY(readAt.isValid());

    // Nothing listens there any more: the state read earlier, when it was read.
    const ServerSettings unreachable
        = ServerSettings::fromAttributes(m_cluster.host(), QString::number(PgCluster::closedPort()), m_db,
            QStringLiteral("tech1"), QStringLiteral("disable"), QString(), QString());
    QObject context;
    Approval kept;
    answered = false;
    QString key;
    // The key is taken from the file's contents and must match the one the server gave for T4.
    lookUpApproval(&context, unreachable, records.path(), records.filePath(QStringLiteral("T4.kv2")),
        [&](const QString &sha256, const Approval &a, bool cached) {
            key = sha256;
            kept = a;
            fromCache = cached;
            answered = true;
        });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
    QCOMPARE(key, sha);
    QVERIFY(fromCache);
    QCOMPARE(kept.id, id);
    QCOMPARE(kept.decision, Decision::Approved);
    QCOMPARE(kept.decidedBy, QStringLiteral("ingenieur1"));
    // The kept decision carries the server's decision time and the time of the earlier read
    // unchanged.
    QCOMPARE(kept.decidedAt, read.value(sha).decidedAt);
    QCOMPARE(kept.readAt, readAt);
    const QLocale french(QLocale::French, QLocale::France);
    // A cached answer adds the date it was read in parentheses; both dates are shown as dd/MM/yyyy
    // in local time.
    QCOMPARE(approvalText(kept, fromCache, french),
        QStringLiteral("Approuvé par ingenieur1 le %1 (état au %2)")
            .arg(kept.decidedAt.toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                readAt.toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy"))));

    answered = false;
    // T5's decision was only seen in the list rows, yet it is still given back, so rows read
    // through search are kept as well.
    lookUpApproval(&context, unreachable, records.path(), records.filePath(QStringLiteral("T5.kv2")),
        [&](const QString &, const Approval &a, bool) {
            kept = a;
            answered = true;
        });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
    QCOMPARE(kept.decision, Decision::ToRework);

    // A record never read is not made up; a file that cannot be read has
    // no key and no decision.
    QVERIFY(writeBytes(records.filePath(QStringLiteral("other.kv2")), "<DaxoKelvorantum/>"));
    // other.kv2 can be read but was never sent or read, so it has a key and no decision;
    // missing.kv2 cannot be read, so its key is empty.
    for (const char *name : {"other.kv2", "missing.kv2"}) {
        answered = false;
        // Preset so that a callback that leaves the key untouched fails both outcomes.
        key = QStringLiteral("unset");
        lookUpApproval(&context, unreachable, records.path(), records.filePath(QLatin1String(name)),
            [&](const QString &sha256, const Approval &a, bool) {
                key = sha256;
                kept = a;
                answered = true;
            });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
        QVERIFY(!kept.isDecided());
        QCOMPARE(key.isEmpty(), QByteArray(name) == "missing.kv2");
    }
}

// No GUI is needed, but QTRY waits need the event loop that this main provides.
QTEST_GUILESS_MAIN(TestApprovals)
#include "tst_approvals.moc"
