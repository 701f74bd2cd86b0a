// The fleet's record server on a real PostgreSQL cluster (tools/pgcluster.sh):
// migrations and roles, text stored verbatim, the previous-record lookup, the
// uploader against a server that dies in the middle, an answer that never
// came back, a commit the server refuses, a base newer than the program, a
// server without TLS under the default mode; a record the server refuses set
// aside while the others go on, the records saved but never queued found at
// start.

#include "fleet/outbox.h"
#include "fleet/serverlink.h"
#include "fleet/uploader.h"
#include "history/recordgenerator.h"
#include "history/recordindex.h"
#include "records/recordfile.h"
#include "support/pgbase.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A generated record with its substation, transformer and date overridden. Equal arguments give
// equal records, which is how the tests send the same record twice. A different i changes the rest
// of the record, and so its bytes and key.
RecordData transformerRecord(const QString &poste, const QString &transfo, const QString &date, int i = 1)
{
    RecordData r = generatedRecord(i, 20);
    r.poste = poste;
    r.numTransfo = transfo;
    r.date = date;
    return r;
}

/// "1,2,...,last": the versions a base went through.
QString allVersions(int last)
{
    // For example, allVersions(3) gives "1,2,3", the same form as string_agg over schema_version
    // ordered by version.
    QStringList v;
    for (int i = 1; i <= last; ++i)
        v << QString::number(i);
    return v.join(QLatin1Char(','));
}

} // namespace

class TestServerLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void migrationsAndRoles();
    void accountRefusedChanges_data();
    void accountRefusedChanges();
    void textStoredVerbatim();
    void previousRecordOfTheTransformer();
    void transformerRatiosReadBack();
    void answerLostLeavesOneRow();
    void changedBytesNeverSent();
    void serverKilledDuringUpload();
    void failedCommitKeepsRecordsWaiting();
    void newerSchemaNeverWritten();
    void unverifiedLinkTold_data();
    void unverifiedLinkTold();
    void noTlsUnderTheDefaultSendsNothing();
    void refusedRecordHoldsNoOther();
    void missedRecordsQueuedAtStart();

private:
    QString readyDatabase(const char *name) { return ::readyDatabase(m_cluster, QLatin1String(name)); }
    // The where text is appended to the SQL as written, so callers pass only literal clauses.
    int serverCount(const QString &database, const QString &where = QString());
    /// An outbox in folder with one record waiting.
    QString oneWaiting(const QTemporaryDir &folder, int i);

    PgCluster m_cluster;
    QTemporaryDir m_dir;
};

void TestServerLink::initTestCase()
{
    if (!m_cluster.skipReason().isEmpty())
        QSKIP(qPrintable(m_cluster.skipReason()));
    QVERIFY(m_dir.isValid());
    QVERIFY(m_cluster.usePasswords(m_dir.filePath(QStringLiteral("pgpass")), m_cluster.rightPasswords()));
}

void TestServerLink::cleanupTestCase()
{
    // A test that failed with the server stopped leaves it running for the next.
    if (m_cluster.skipReason().isEmpty()
        && !m_cluster.exec(QStringLiteral("postgres"), QStringLiteral("SELECT 1")).isValid())
        m_cluster.start();
}

int TestServerLink::serverCount(const QString &database, const QString &where)
{
    // The trailing space joins the clause, giving for example "SELECT count(*) FROM kvx2.records
    // WHERE poste = 'P'".
    return m_cluster.exec(database, QStringLiteral("SELECT count(*) FROM kvx2.records ") + where).toInt();
}

void TestServerLink::migrationsAndRoles()
{
    const QString db = QStringLiteral("kvx2_migrations");
    // A fresh database with only the roles applied and no schema, unlike readyDatabase, so the
    // first contact has every migration still to run.
    QVERIFY(m_cluster.freshDatabase(db));
    QVERIFY(m_cluster.applyRoles(db));

    // A technician cannot create the schema: told, nothing half done.
    ServerLink tech(m_cluster.settings(QStringLiteral("tech1"), db));
    QVERIFY(!tech.open());
    QCOMPARE(tech.problem(), ServerProblem::Schema);
    QVERIFY2(tech.problemText().contains(QLatin1String("administrateur")), qPrintable(tech.problemText()));
    // The check that to_regclass is null shows that no records table was left by the technician's
    // failed attempt.
    QCOMPARE(m_cluster.exec(db, QStringLiteral("SELECT to_regclass('kvx2.records') IS NULL")).toBool(), true);

    // The administrator's first contact applies every migration, once.
    {
        ServerLink admin(m_cluster.settings(QStringLiteral("admin1"), db));
        QVERIFY2(admin.open(), qPrintable(admin.error()));
        QCOMPARE(admin.schemaVersion(), ServerLink::kSchemaVersion);
    }
    {
        // A second administrator contact on a base that is already current. The version list
        // checked below must still hold each version once.
        ServerLink again(m_cluster.settings(QStringLiteral("admin1"), db));
        QVERIFY(again.open());
    }
    QCOMPARE(m_cluster
                 .exec(db,
                     QStringLiteral("SELECT string_agg(version::text, ',' ORDER BY version) FROM "
                                    "kvx2.schema_version"))
                 .toString(),
        allVersions(ServerLink::kSchemaVersion));
    // Owned by the role, not the account: the default rights apply.
    QCOMPARE(m_cluster
                 .exec(db,
                     QStringLiteral("SELECT tableowner FROM pg_tables WHERE schemaname = 'kvx2' AND "
                                    "tablename = 'records'"))
                 .toString(),
        QStringLiteral("kvx2_admin"));

    // Now the technician sends; the same record twice is one row.
    QVERIFY2(tech.open(), qPrintable(tech.error()));
    // added starts at -1, so a call that never sets it fails the comparison with 1.
    int added = -1;
    QVERIFY(tech.insert(
        {upload(transformerRecord(QStringLiteral("P1"), QStringLiteral("T1"), QStringLiteral("01/02/2024")))}, &added));
    QCOMPARE(added, 1);
    QVERIFY(tech.insert(
        {upload(transformerRecord(QStringLiteral("P1"), QStringLiteral("T1"), QStringLiteral("01/02/2024")))}, &added));
    // The same bytes sent again still succeed, but add nothing. The row count below stays 1.
    QCOMPARE(added, 0);
    QCOMPARE(serverCount(db), 1);

    // The engineer reads and never writes.
    ServerLink engineer(m_cluster.settings(QStringLiteral("ingenieur1"), db));
    QVector<ServerRow> rows;
    // Empty text, no filters and a limit of 10 list everything the engineer may read.
    QVERIFY2(engineer.search(QString(), {}, 10, &rows), qPrintable(engineer.error()));
    QCOMPARE(rows.size(), 1);
    QVERIFY(!engineer.insert(
        {upload(transformerRecord(QStringLiteral("P2"), QStringLiteral("T1"), QStringLiteral("01/02/2024")))}));
    // A write by the engineer is reported as Refused, and the row count shows that nothing was
    // stored.
    QCOMPARE(engineer.problem(), ServerProblem::Refused);
    QCOMPARE(serverCount(db), 1);
}

// Two logins times five statements give ten rows. Each statement changes data, the schema version
// or the table itself.
void TestServerLink::accountRefusedChanges_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("sql");
    const char *const statements[] = {"UPDATE kvx2.records SET poste = 'autre'", "DELETE FROM kvx2.records",
        "TRUNCATE kvx2.records", "INSERT INTO kvx2.schema_version (version) VALUES (99)", "DROP TABLE kvx2.records"};
    for (const char *login : {"tech1", "ingenieur1"}) {
        for (const char *sql : statements)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(login), QLatin1String(sql))))
                << QString::fromLatin1(login) << QString::fromLatin1(sql);
    }
}

void TestServerLink::accountRefusedChanges()
{
    QFETCH(QString, login);
    QFETCH(QString, sql);
    // The database is static, so it is created once on the first data row, holding one record
    // inserted by the administrator. Every later row reuses it and checks that the record is still
    // there.
    static QString db;
    if (db.isEmpty()) {
        db = readyDatabase("kvx2_refusals");
        QVERIFY(!db.isEmpty());
        ServerLink admin(m_cluster.settings(QStringLiteral("admin1"), db));
        QVERIFY(admin.insert(
            {upload(transformerRecord(QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("01/01/2024")))}));
    }
    ServerLink link(m_cluster.settings(login, db));
    QVERIFY(link.open());
    // The raw statement runs on the link's own connection, so the refusal comes from the account's
    // rights on the server and not from the link's code.
    QSqlQuery q(link.database());
    QVERIFY(!q.exec(sql));
    // 42501 is PostgreSQL's insufficient_privilege SQLSTATE. The statement failed for lack of
    // rights, not through a syntax error or a missing object.
    QCOMPARE(q.lastError().nativeErrorCode(), QStringLiteral("42501"));
    QCOMPARE(serverCount(db, QStringLiteral("WHERE poste = 'P'")), 1);
}

void TestServerLink::textStoredVerbatim()
{
    const QString db = readyDatabase("kvx2_verbatim");
    QVERIFY(!db.isEmpty());
    // Names built from quotes, semicolons and SQL comment markers must come back unchanged and
    // leave the table in place.
    RecordData r = transformerRecord(QStringLiteral("Poste \"L'Étang\"'); DROP TABLE kvx2.records; --"),
        QStringLiteral("T1' OR '1'='1"), QStringLiteral("03/04/2024"));
    r.codeGdo = QStringLiteral("50% _x_ \\ $1 ?");
    r.comment = QStringLiteral("Commentaire ' \" \\x00 ; -- fin");
    // The exact bytes are kept to compare with what fetch returns.
    const QByteArray bytes = recordToXml(r);
    ServerLink tech(m_cluster.settings(QStringLiteral("tech1"), db));
    QVERIFY2(tech.insert({upload(r, QStringLiteral("O'Brien; DROP.kv2"))}), qPrintable(tech.error()));

    QVector<ServerRow> rows;
    QVERIFY(tech.search(QString(), {}, 10, &rows));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].summary.poste, r.poste);
    QCOMPARE(rows[0].summary.numTransfo, r.numTransfo);
    QCOMPARE(rows[0].summary.codeGdo, r.codeGdo);
    QCOMPARE(rows[0].fileName, QStringLiteral("O'Brien; DROP.kv2"));
    QByteArray stored;
    ServerRow row;
    QVERIFY(tech.fetch(rows[0].id, &stored, &row));
    QCOMPARE(stored, bytes);
    // The stored row's key is recordKey of the same bytes, so a record's key can be computed on
    // the laptop and matched on the server.
    QCOMPARE(row.sha256, recordKey(bytes));

    // The search takes its text literally: quotes, and % _ \ which LIKE
    // would otherwise read as patterns.
    const std::pair<const char *, int> searches[]
        = {{"l'étang\"'); drop", 1}, {"50% _x_ \\", 1}, {"50%%", 0}, {"_x_ \\ $1 ?", 1}, {"5_%", 0}, {"L'ÉTANG", 1}};
    // Traced: "50%%" finds nothing because no text holds two percent signs in a row. "5_%" finds
    // nothing because no "5" is followed by an underscore. "L'ÉTANG" finds the row, so the match
    // ignores case, accented letters included.
    for (const auto &[text, expected] : searches) {
        QVERIFY(tech.search(QString::fromUtf8(text), {}, 10, &rows));
        QVERIFY2(rows.size() == expected, text);
    }
    // Lowercase names with spaces around them still find the row, so the transformer's names are
    // compared regardless of case and surrounding spaces.
    QVERIFY(tech.transformerHistory(QStringLiteral(" poste \"l'étang\"'); drop table kvx2.records; -- "),
        QStringLiteral("t1' or '1'='1"), 10, &rows));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(serverCount(db), 1);
}

void TestServerLink::previousRecordOfTheTransformer()
{
    const QString db = readyDatabase("kvx2_previous");
    QVERIFY(!db.isEmpty());
    ServerLink tech(m_cluster.settings(QStringLiteral("tech1"), db));
    struct Row
    {
        const char *poste;
        const char *transfo;
        const char *date;
        int i;
    };
    // Sent in this order (upload times rise).
    const Row rows[] = {{"Poste Nord", "T2", "10/01/2018", 1}, {"Poste Nord", "T2", "10/01/2020", 2},
        {"Poste Nord", "T3", "01/02/2021", 3}, {"Poste Sud", "T2", "01/02/2021", 4},
        {"Poste Nord", "T2", "01/06/2021", 5}, {"poste nord ", " t2", "01/01/2023", 6},
        {"Poste Nord", "T2", "01/06/2021", 7}};
    QVector<ServerUpload> uploads;
    for (const Row &r : rows) {
        // Each record is sent alone, so the upload times rise in array order, and the cases below
        // depend on that order.
        uploads << upload(
            transformerRecord(QLatin1String(r.poste), QLatin1String(r.transfo), QLatin1String(r.date), r.i));
        QVERIFY2(tech.insert({uploads.last()}), qPrintable(tech.error()));
    }
    // Two later rows of the transformer whose files are not records (put
    // there by hand: the program never sends one): passed over, and told.
    for (const char *date : {"2024-05-01", "2025-05-01"}) {
        // Each row copies upload 5's columns, but its record_xml is a cut-off document and its key
        // is the hash of those new bytes. The file is named abime_ plus the date, and it is dated
        // 2024 or 2025, later than every readable row.
        QVERIFY(m_cluster.run(db,
            QStringLiteral(
                "INSERT INTO kvx2.records (sha256, laptop, file_name, releveur, date_text, test_date, poste, code_gdo, "
                "num_transfo, puissance, fabricant, tension_ht1, fusible, tension_bt, gamme_mesure, couplage, prise, "
                "pas, ucc, tests, verdict, poste_key, transfo_key, search_text, record_xml) "
                "SELECT encode(sha256(x), 'hex'), laptop, 'abime_%1.kv2', releveur, '%1', date '%1', poste, code_gdo, "
                "num_transfo, puissance, fabricant, tension_ht1, fusible, tension_bt, gamme_mesure, couplage, prise, "
                "pas, ucc, tests, verdict, poste_key, transfo_key, search_text, x FROM kvx2.records, "
                "(SELECT convert_to('<DaxoKelvorantum><Info>%1', 'UTF8') AS x) AS b WHERE sha256 = '%2'")
                .arg(QLatin1String(date), uploads[5].sha256)));
    }
    struct Case
    {
        const char *date;
        int own; // index of the shown record's own upload, -1: not sent
        int expected; // index of the one found, -1: none
        int skipped; // unreadable rows passed over
    };
    // Traced: for 15/03/2030, both damaged rows are later than 2023 yet before 2030. They are
    // passed over and told (2), and upload 5 from 2023 is found. For 01/01/2024, the damaged rows
    // fall after the date, so none is skipped. For own 5, the newest earlier rows share
    // 01/06/2021, and upload 6 is found, sent after upload 4.
    const Case cases[] = {
        {"01/06/2021", 4, 1, 0}, // same date, sent after: not before it
        {"01/06/2021", 6, 4, 0}, // same date, sent before it: the previous
        {"01/06/2021", -1, 6, 0}, // not sent yet: everything of that date counts
        {"15/03/2030", -1, 5, 2}, // the latest readable of the transformer, names written differently
        {"01/01/2024", -1, 5, 0}, // the unreadable ones are later
        {"01/01/2023", 5, 6, 0}, // the shown record itself is never its own previous
        {"10/01/2018", 0, -1, 0}, // the first test of the transformer
        {"pas une date", -1, -1, 0},
    };
    for (const Case &c : cases) {
        // The current record is spelled to match every row of the transformer. i=99 gives bytes
        // unlike any upload, so only ownKey marks it as already sent.
        RecordData current
            = transformerRecord(QStringLiteral("POSTE NORD"), QStringLiteral("t2"), QLatin1String(c.date), 99);
        // An empty key means the shown record is not on the server.
        const QString ownKey = c.own >= 0 ? uploads[c.own].sha256 : QString();
        ServerPrevious previous;
        QStringList skipped;
        QVERIFY2(tech.previousRecord(current, ownKey, &previous, &skipped), qPrintable(tech.error()));
        const QString label = QStringLiteral("%1 own %2").arg(QLatin1String(c.date)).arg(c.own);
        QVERIFY2(previous.found == (c.expected >= 0), qPrintable(label));
        QVERIFY2(skipped.size() == c.skipped, qPrintable(label + QLatin1Char(' ') + skipped.join(QLatin1Char('|'))));
        for (const QString &told : skipped)
            QVERIFY2(told.contains(QLatin1String("abime_20")) && told.contains(QLatin1String("illisible")),
                qPrintable(told));
        if (c.expected >= 0) {
            QVERIFY2(previous.row.sha256 == uploads[c.expected].sha256, qPrintable(label));
            // Comparing the curves shows that the record was read from the stored bytes, not just
            // that the right row was chosen.
            QCOMPARE(previous.record.curves, uploads[c.expected].record.curves);
        }
    }
}

void TestServerLink::transformerRatiosReadBack()
{
    const QString db = readyDatabase("kvx2_transformer_ratios");
    QVERIFY(!db.isEmpty());
    // Each text as a record may hold it, and the number the server keeps.
    RecordData first = transformerRecord(QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("01/02/2020"));
    // Each text is in a different form: a decimal comma, an exponent, and "---", which holds no
    // number.
    first.ratios = {QStringLiteral("48,71"), QStringLiteral("0.1"), QStringLiteral("1.5e-7"), QStringLiteral("---")};
    RecordData second = transformerRecord(QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("01/02/2024"), 2);
    second.ratios = {QStringLiteral("123.456789012345678"), QStringLiteral("2e20"), QString(), QStringLiteral("50")};
    // Listed in the order transformerHistory returns the rows: the 2024 record first, then the
    // 2020 one. Zero marks a text the server keeps no number for.
    const std::array<double, 4> numbers[] = {{123.456789012345678, 2e20, 0, 50}, {48.71, 0.1, 1.5e-7, 0}};
    ServerLink tech(m_cluster.settings(QStringLiteral("tech1"), db));
    QVERIFY2(tech.insert({upload(first, QStringLiteral("a.kv2")), upload(second, QStringLiteral("b.kv2"))}),
        qPrintable(tech.error()));

    QVector<ServerRow> rows;
    QVERIFY2(tech.transformerHistory(QStringLiteral("p"), QStringLiteral("t"), 10, &rows), qPrintable(tech.error()));
    QCOMPARE(rows.size(), 2);
    for (int r = 0; r < 2; ++r) {
        for (int i = 0; i < RecordData::kRatios; ++i) {
            const QString text = rows[r].summary.ratios[size_t(i)];
            const double expected = numbers[r][size_t(i)];
            if (expected == 0) {
                QVERIFY2(text.isEmpty(), qPrintable(text)); // no number on the server
                continue;
            }
            double value = 0;
            QVERIFY2(readDecimalNumber(text, &value), qPrintable(text));
            // Compared exactly. For example, "48,71" must read back as the double 48.71, and the
            // 18-digit value as the same double the literal gives.
            QVERIFY2(value == expected, qPrintable(text)); // exactly
        }
    }
    // The other lists and the record itself stay as they were.
    QByteArray bytes;
    ServerRow row;
    // rows[1] is the 2020 record. Its fetched bytes equal recordToXml(first), so reading the
    // ratios as numbers did not rewrite the stored record.
    QVERIFY2(tech.fetch(rows[1].id, &bytes, &row), qPrintable(tech.error()));
    QCOMPARE(bytes, recordToXml(first));
    QVERIFY(tech.search(QString(), {}, 10, &rows));
    QCOMPARE(rows.size(), 2);
}

void TestServerLink::changedBytesNeverSent()
{
    const QString db = readyDatabase("kvx2_changed");
    QVERIFY(!db.isEmpty());
    QTemporaryDir folder;
    const QString outboxPath = Outbox::pathIn(folder.path());
    const QByteArray queued = recordToXml(generatedRecord(1, 5));
    QVERIFY(Outbox(outboxPath).add(folder.filePath(QStringLiteral("a.kv2")), queued, nullptr));
    // The bytes change under their key (a damaged disk): a record still.
    {
        // The outbox's SQLite file is opened under its own connection name, and every queued
        // record is rewritten. The block ends the QSqlDatabase handle before removeDatabase, which
        // Qt needs in order to drop the connection.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tamper"));
        d.setDatabaseName(outboxPath);
        QVERIFY(d.open());
        QSqlQuery q(d);
        q.prepare(QStringLiteral("UPDATE outbox SET record = ?"));
        q.addBindValue(recordToXml(generatedRecord(2, 5)));
        QVERIFY(q.exec());
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tamper"));

    Uploader::Timing timing;
    timing.firstRetryMs = 20;
    UploadService service(
        m_cluster.settings(QStringLiteral("tech1"), db), outboxPath, RatioBasis::LineVoltages, timing);
    // Counts the service's state changes during the wait that follows.
    QSignalSpy passes(&service, &UploadService::stateChanged);
    QTRY_COMPARE_WITH_TIMEOUT(service.state().problem, ServerProblem::Other, 20000);
    passes.clear();
    // If the delay doubles as listed, 20+40+80+160+320+640 = 1260 ms, so about six retries fit in
    // 1.5 s. A fixed 20 ms delay would give far more than 10.
    QTest::qWait(1500);
    // Tried again later and later (20, 40, 80 ... ms), never at once for ever.
    QVERIFY2(passes.size() >= 2 && passes.size() <= 10, qPrintable(QString::number(passes.size())));
    QCOMPARE(service.state().waiting, 1);
    QCOMPARE(serverCount(db), 0);
    // The record stays Waiting; it is not dropped after the failures.
    QCOMPARE(Outbox(outboxPath).states().value(folder.filePath(QStringLiteral("a.kv2"))), Outbox::State::Waiting);
}

void TestServerLink::answerLostLeavesOneRow()
{
    const QString db = readyDatabase("kvx2_lostanswer");
    QVERIFY(!db.isEmpty());
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("a.kv2"));
    const RecordData r
        = transformerRecord(QStringLiteral("Poste Perdu"), QStringLiteral("T1"), QStringLiteral("05/05/2024"));
    QVERIFY(writeRecordFile(file, r, nullptr));
    const QString index = Outbox::pathIn(folder.path());
    QVERIFY(Outbox(index).add(file, nullptr));
    // The server committed it, the laptop never heard back.
    {
        ServerLink tech(m_cluster.settings(QStringLiteral("tech1"), db));
        // The row is already on the server before the service starts, just as if the commit had
        // been made and its answer lost.
        QVERIFY(tech.insert({upload(r, QStringLiteral("a.kv2"))}));
    }
    UploadService service(m_cluster.settings(QStringLiteral("tech1"), db), index, RatioBasis::LineVoltages);
    QTRY_COMPARE_WITH_TIMEOUT(service.state().waiting, 0, 20000);
    QCOMPARE(service.state().problem, ServerProblem::None);
    QCOMPARE(serverCount(db), 1);
    // The service sends the record again, no second row appears, and the outbox marks it Sent
    // under its absolute path.
    QCOMPARE(Outbox(index).states().value(QFileInfo(file).absoluteFilePath()), Outbox::State::Sent);
}

void TestServerLink::serverKilledDuringUpload()
{
    const QString db = readyDatabase("kvx2_killed");
    QVERIFY(!db.isEmpty());
    QTemporaryDir folder;
    const QString index = Outbox::pathIn(folder.path());
    // Enough for the upload to take seconds, so that the kill comes in the
    // middle of it.
    constexpr int kRecords = 100;
    QStringList keys;
    {
        Outbox outbox(index);
        for (int i = 0; i < kRecords; ++i) {
            // Full-size records (about 180 KB), so that the upload takes a while.
            const QByteArray bytes = recordToXml(generatedRecord(i, 1000));
            keys << recordKey(bytes);
            QVERIFY(outbox.add(folder.filePath(QStringLiteral("r%1.kv2").arg(i)), bytes, nullptr));
        }
        QCOMPARE(outbox.waitingCount(), kRecords);
    }
    // A batch of 2 makes many small commits, so the stop falls between them. The 1 s cap on
    // retries and the 2 s connect timeout let the service notice the restart quickly.
    Uploader::Timing timing;
    timing.firstRetryMs = 200;
    timing.maxRetryMs = 1000;
    timing.batch = 2;
    timing.connectTimeoutS = 2;
    bool restarted = false;
    {
        UploadService service(m_cluster.settings(QStringLiteral("tech1"), db), index, RatioBasis::LineVoltages, timing);
        // At least one batch is on the server before the stop.
        QTRY_VERIFY_WITH_TIMEOUT(serverCount(db) >= 2, 30000);
        // An immediate stop cuts the open connections without a clean shutdown.
        QVERIFY(m_cluster.stop("immediate"));
        QTRY_COMPARE_WITH_TIMEOUT(service.state().problem, ServerProblem::Unreachable, 20000);
        const int waitingWhileDown = service.state().waiting;
        // Some records were sent and some were not, so the stop came in the middle.
        QVERIFY2(waitingWhileDown > 0 && waitingWhileDown < kRecords, qPrintable(QString::number(waitingWhileDown)));
        QVERIFY(service.statusText().contains(
            QStringLiteral("%1 enregistrement(s) en attente d'envoi").arg(waitingWhileDown)));
        QVERIFY(service.statusText().contains(QLatin1String("Serveur injoignable")));
        restarted = m_cluster.start();
        QVERIFY(restarted);
        QTRY_COMPARE_WITH_TIMEOUT(service.state().waiting, 0, 60000);
        QCOMPARE(service.state().problem, ServerProblem::None);
        // No TLS on the test cluster: all sent, the link told unverified.
        QCOMPARE(service.statusText(), QStringLiteral("Serveur : liaison non vérifiée"));
    }
    QCOMPARE(serverCount(db), kRecords);
    // A distinct count equal to the row count shows that no batch interrupted by the stop was
    // stored twice.
    QCOMPARE(m_cluster.exec(db, QStringLiteral("SELECT count(DISTINCT sha256) FROM kvx2.records")).toInt(), kRecords);
    for (const QString &key : qAsConst(keys))
        QCOMPARE(serverCount(db, QStringLiteral("WHERE sha256 = '%1'").arg(key)), 1);
    QCOMPARE(Outbox(index).waitingCount(), 0);
}

// Returns the outbox path, or an empty string if the add failed or the outbox holds anything other
// than this one record.
QString TestServerLink::oneWaiting(const QTemporaryDir &folder, int i)
{
    const QString index = Outbox::pathIn(folder.path());
    Outbox outbox(index);
    if (!outbox.add(folder.filePath(QStringLiteral("r%1.kv2").arg(i)), recordToXml(generatedRecord(i, 20)), nullptr)
        || outbox.waitingCount() != 1)
        return QString();
    return index;
}

void TestServerLink::failedCommitKeepsRecordsWaiting()
{
    const QString db = readyDatabase("kvx2_commitrefused");
    QVERIFY(!db.isEmpty());
    // Every statement succeeds; the server refuses at COMMIT.
    QVERIFY(m_cluster.run(db,
        QStringLiteral("CREATE FUNCTION kvx2.refuse_at_commit() RETURNS trigger LANGUAGE plpgsql AS "
                       "$$BEGIN RAISE EXCEPTION 'refused at commit'; END$$")));
    // A deferred constraint trigger runs at COMMIT, so every INSERT succeeds and only the commit
    // raises the exception.
    QVERIFY(m_cluster.run(db,
        QStringLiteral("CREATE CONSTRAINT TRIGGER refuse_at_commit AFTER INSERT ON kvx2.records "
                       "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION kvx2.refuse_at_commit()")));
    {
        ServerLink tech(m_cluster.settings(QStringLiteral("tech1"), db));
        QVERIFY(!tech.insert({upload(generatedRecord(1, 20))}));
        // The direct link's error carries the server's message.
        QVERIFY2(tech.error().contains(QLatin1String("refused at commit")), qPrintable(tech.error()));
    }
    QTemporaryDir folder;
    const QString index = oneWaiting(folder, 2);
    QVERIFY(!index.isEmpty());
    {
        UploadService service(m_cluster.settings(QStringLiteral("tech1"), db), index, RatioBasis::LineVoltages);
        QTRY_COMPARE_WITH_TIMEOUT(service.state().problem, ServerProblem::Other, 20000);
        QCOMPARE(service.state().waiting, 1);
        // The service shows the server's message, and the record stays waiting.
        QVERIFY2(service.statusText().contains(QLatin1String("refused at commit")), qPrintable(service.statusText()));
    }
    QCOMPARE(Outbox(index).waitingCount(), 1);
    QCOMPARE(serverCount(db), 0);
}

void TestServerLink::newerSchemaNeverWritten()
{
    const QString db = readyDatabase("kvx2_newer");
    QVERIFY(!db.isEmpty());
    {
        ServerLink tech(m_cluster.settings(QStringLiteral("tech1"), db));
        QVERIFY(tech.insert({upload(generatedRecord(1, 20))}));
    }
    // A later program's migration, as the superuser.
    QVERIFY(m_cluster.run(db,
        QStringLiteral("INSERT INTO kvx2.schema_version (version) VALUES (%1)").arg(ServerLink::kSchemaVersion + 1)));
    const QString versions = QStringLiteral("SELECT string_agg(version::text, ',' ORDER BY version) FROM "
                                            "kvx2.schema_version");
    QTemporaryDir folder;
    const QString index = oneWaiting(folder, 2);
    QVERIFY(!index.isEmpty());
    {
        UploadService service(m_cluster.settings(QStringLiteral("tech1"), db), index, RatioBasis::LineVoltages);
        QTRY_COMPARE_WITH_TIMEOUT(service.state().problem, ServerProblem::NewerSchema, 20000);
        // The waiting count and the reason are joined in one status line with an en dash.
        QVERIFY2(service.statusText().contains(
                     QStringLiteral("1 enregistrement(s) en attente d'envoi – Serveur plus récent que ce programme : "
                                    "mettre à jour le programme")),
            qPrintable(service.statusText()));
    }
    QCOMPARE(Outbox(index).waitingCount(), 1);
    QCOMPARE(serverCount(db), 1);
    // Nothing migrated, not even by the administrator; its rows still read.
    ServerLink admin(m_cluster.settings(QStringLiteral("admin1"), db));
    QVERIFY2(admin.open(), qPrintable(admin.error()));
    // The administrator is refused as well: a write on a newer base is not attempted by any
    // account, and no migration runs.
    QVERIFY(!admin.insert({upload(generatedRecord(3, 20))}));
    QCOMPARE(admin.problem(), ServerProblem::NewerSchema);
    QCOMPARE(serverCount(db), 1);
    // The version list still ends at the newer version, with nothing re-added or removed.
    QCOMPARE(m_cluster.exec(db, versions).toString(), allVersions(ServerLink::kSchemaVersion + 1));
    QVector<ServerRow> rows;
    QVERIFY2(admin.search(QString(), {}, 10, &rows), qPrintable(admin.error()));
    QCOMPARE(rows.size(), 1);
}

void TestServerLink::unverifiedLinkTold_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("told");
    for (const char *mode : {"disable", "allow", "prefer", "require"})
        QTest::newRow(mode) << QString::fromLatin1(mode) << true;
    QTest::newRow("verify-ca") << QStringLiteral("verify-ca") << false;
    QTest::newRow("verify-full") << QStringLiteral("verify-full") << false;
    QTest::newRow("none written") << QString() << false;
}

void TestServerLink::unverifiedLinkTold()
{
    QFETCH(QString, mode);
    QFETCH(bool, told);
    QTemporaryDir folder;
    // The port comes from PgCluster::closedPort(). statusText is read right after construction, so
    // the text depends on the settings' mode.
    const ServerSettings settings = ServerSettings::fromAttributes(QStringLiteral("127.0.0.1"),
        QString::number(PgCluster::closedPort()), QStringLiteral("kvx2"), QStringLiteral("tech1"), mode, QString(),
        QString());
    QVERIFY(settings.isUsable());
    UploadService service(settings, Outbox::pathIn(folder.path()), RatioBasis::LineVoltages);
    QCOMPARE(service.statusText().contains(QStringLiteral("Serveur : liaison non vérifiée")), told);
}

void TestServerLink::noTlsUnderTheDefaultSendsNothing()
{
    const QString db = readyDatabase("kvx2_notls");
    QVERIFY(!db.isEmpty());
    // The test cluster has no TLS, and no mode is written: verify-full.
    ServerSettings settings = m_cluster.settings(QStringLiteral("tech1"), db);
    // With the mode cleared, the link is expected to require verified TLS, and this cluster has
    // none.
    settings.sslMode.clear();
    QTemporaryDir folder;
    const QString index = oneWaiting(folder, 1);
    QVERIFY(!index.isEmpty());
    {
        UploadService service(settings, index, RatioBasis::LineVoltages);
        QTRY_COMPARE_WITH_TIMEOUT(service.state().problem, ServerProblem::TlsUnavailable, 20000);
        QCOMPARE(service.statusText(),
            QStringLiteral("1 enregistrement(s) en attente d'envoi – Serveur : connexion chiffrée impossible"));
    }
    // Nothing was sent, and the record is still waiting in the outbox.
    QCOMPARE(Outbox(index).waitingCount(), 1);
    QCOMPARE(serverCount(db), 0);
}

void TestServerLink::refusedRecordHoldsNoOther()
{
    const QString db = readyDatabase("kvx2_refused");
    QVERIFY(!db.isEmpty());
    QTemporaryDir folder;
    const QString outboxPath = Outbox::pathIn(folder.path());
    // A record over the server's bound among nine good ones, in one batch;
    // the history's index beside them damaged.
    RecordData big = generatedRecord(100, 20);
    // A comment of kServerRecordLimit characters takes the XML, with the rest of the record, over
    // the server's bound.
    big.comment = QString(int(kServerRecordLimit), QLatin1Char('x'));
    const QString bigFile = QFileInfo(folder.filePath(QStringLiteral("gros.kv2"))).absoluteFilePath();
    {
        Outbox outbox(outboxPath);
        for (int i = 0; i < 9; ++i) {
            const QByteArray bytes = recordToXml(generatedRecord(i, 5));
            QVERIFY(outbox.add(folder.filePath(QStringLiteral("r%1.kv2").arg(i)), bytes, nullptr));
            // The big record is added after r4, in the middle of the ten.
            if (i == 4)
                QVERIFY(outbox.add(bigFile, recordToXml(big), nullptr));
        }
    }
    QFile index(RecordIndex(folder.path()).indexPath());
    // The history index is overwritten with bytes that are not a database. The uploads must go on
    // regardless.
    QVERIFY(index.open(QIODevice::WriteOnly) && index.write("not a base") > 0);
    index.close();
    Uploader::Timing timing;
    // A batch of 20 holds all ten records, so the refused one shares a batch with the nine good
    // ones.
    timing.batch = 20;
    UploadService service(
        m_cluster.settings(QStringLiteral("tech1"), db), outboxPath, RatioBasis::LineVoltages, timing);
    QTRY_COMPARE_WITH_TIMEOUT(service.state().waiting, 0, 30000);
    QCOMPARE(service.state().problem, ServerProblem::None);
    QCOMPARE(serverCount(db), 9);
    QCOMPARE(service.state().refused, 1);
    QVERIFY2(service.statusText().contains(QStringLiteral("1 enregistrement(s) refusé(s) par le serveur")),
        qPrintable(service.statusText()));
    QHash<QString, QString> reasons;
    QCOMPARE(Outbox(outboxPath).states(&reasons).value(bigFile), Outbox::State::Refused);
    // The reason is stored with the outbox entry, and its text starts with the refusal wording
    // shown here.
    QVERIFY2(reasons.value(bigFile).startsWith(QStringLiteral("enregistrement refusé : le fichier a")),
        qPrintable(reasons.value(bigFile)));
    // Not tried again: one more record saved goes alone.
    const QString later = folder.filePath(QStringLiteral("r9.kv2"));
    QVERIFY(writeRecordFile(later, generatedRecord(9, 5), nullptr));
    QVERIFY(service.add(later, nullptr));
    QTRY_COMPARE_WITH_TIMEOUT(serverCount(db), 10, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(service.state().waiting, 0, 20000);
    // The refused count stays 1, so the big record was not tried again alongside the new one.
    QCOMPARE(service.state().refused, 1);
}

void TestServerLink::missedRecordsQueuedAtStart()
{
    const QString db = readyDatabase("kvx2_missed");
    QVERIFY(!db.isEmpty());
    QTemporaryDir folder;
    const QString outboxPath = Outbox::pathIn(folder.path());
    // Saved before a server was set: left alone.
    const QString before = folder.filePath(QStringLiteral("avant.kv2"));
    QVERIFY(writeRecordFile(before, generatedRecord(1, 5), nullptr));
    {
        QFile f(before);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Backdated by a day so that the file is older than the outbox created below. A file saved
        // before that is left alone.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    }
    const QString queued = folder.filePath(QStringLiteral("envoye.kv2"));
    QVERIFY(writeRecordFile(queued, generatedRecord(2, 5), nullptr));
    {
        Outbox outbox(outboxPath); // the server is set from now on
        QVERIFY(outbox.add(queued, nullptr));
    }
    // Saved since, but its queueing failed.
    const QString missed = folder.filePath(QStringLiteral("manque.kv2"));
    // Written after the outbox exists, but never added to it.
    QVERIFY(writeRecordFile(missed, generatedRecord(3, 5), nullptr));
    UploadService service(m_cluster.settings(QStringLiteral("tech1"), db), outboxPath, RatioBasis::LineVoltages);
    // Two rows: the queued record and the missed one found at start.
    QTRY_COMPARE_WITH_TIMEOUT(serverCount(db), 2, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(service.state().waiting, 0, 20000);
    const QHash<QString, Outbox::State> states = Outbox(outboxPath).states();
    QCOMPARE(states.value(QFileInfo(missed).absoluteFilePath()), Outbox::State::Sent);
    // The default NotQueued lets the check pass whether the file is absent from the states or
    // listed as NotQueued.
    QCOMPARE(states.value(QFileInfo(before).absoluteFilePath(), Outbox::State::NotQueued), Outbox::State::NotQueued);
    QCOMPARE(serverCount(db, QStringLiteral("WHERE file_name = 'avant.kv2'")), 0);
}

QTEST_MAIN(TestServerLink)
#include "tst_serverlink.moc"
