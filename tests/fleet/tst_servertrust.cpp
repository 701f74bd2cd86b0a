// The fleet's record base keeps its own rules against its own accounts, on a
// real PostgreSQL cluster (tools/pgcluster.sh): each login tries, in plain
// SQL, what a technician could do to the rows before the base checked them.

#include "common/dateformat.h"
#include "fleet/serverlink.h"
#include "records/recordcolumns.h"
#include "records/recordfile.h"
#include "support/pgbase.h"
#include "support/recordbuilder.h"

#include <QSqlRecord>
#include <QThread>
#include <QtTest>

// Checks against a live PostgreSQL cluster that the kvx2 schema enforces its rules for each role.
// Records enter only through kvx2.submit_record, which must derive every listed column from the
// uploaded bytes and stamp id, login and time itself. Each test readies its own database and logs
// in as tech1, tech2, ingenieur1 or admin1 through Login or ServerLink. It then compares what
// landed in kvx2.records with what expectedColumns computes on the client from the same
// RecordData, which is declared a metatype so QTest data rows can carry it. Data-driven tests keep
// one database across their rows in a function-local static, so they count or delete rows between
// cases.
Q_DECLARE_METATYPE(RecordData)

namespace {

using Verdict = RecordData::Verdict;

// The three placeholders are bound in the order bytes, laptop name, file name. The tests read the
// single result as a boolean telling whether a row was added.
const char kSubmit[] = "SELECT kvx2.submit_record(?, ?, ?)";

// Maps a verdict to the one-letter code the tests and verdict columns hold: P for Pass, F for
// Fail, and '-' for anything else, such as Verdict::None.
QString letter(Verdict v)
{
    return v == Verdict::Pass ? QStringLiteral("P") : v == Verdict::Fail ? QStringLiteral("F") : QStringLiteral("-");
}

/// A ratio as the history lists it: a number, or NULL.
QVariant ratio(const QString &text)
{
    // Parses in the C locale after turning a comma into a dot and trimming, so the result does not
    // depend on the machine's locale. ' 48,76' gives 48.76 and '1.5e1' gives 15. '---' or an empty
    // text fails to parse and becomes a null QVariant, which shown() prints as NULL.
    bool ok = false;
    const double v = QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed(), &ok);
    return ok ? QVariant(v) : QVariant();
}

// Same order as the list expectedColumns builds; the two are compared position by position, so a
// new column must be added in both places.
const char kColumns[] = "releveur, date_text, test_date, poste, code_gdo, num_transfo, puissance, fabricant, "
                        "tension_ht1, fusible, tension_bt, gamme_mesure, couplage, prise, pas, ucc, tests, verdict, "
                        "rapport1, rapport2, rapport3, rapport_moyen, poste_key, transfo_key, search_text";

/// Every listed column as the program reads it from the record.
QVariantList expectedColumns(const ServerUpload &u)
{
    // Builds the values the server should have stored, working only from the record and the
    // upload's overall verdict.
    const RecordData &r = u.record;
    QString tests;
    // One letter per test in the record's order: a Fail at index 3 of an otherwise passing record
    // gives PPPFPPPPPPPPPPPPPPP, as colleagueBytesSentFirst checks.
    for (const Verdict v : r.tests)
        tests += letter(v);
    // A date recordDate can't read, as in the 'not a date' row, is expected as NULL in test_date
    // while date_text keeps the raw text.
    const QDate date = recordDate(r.date);
    // The verdict column takes u.verdict rather than anything in the record. poste_key and
    // transfo_key are TransformerKey::fold of the raw names. search_text joins poste, numTransfo,
    // date, codeGdo and puissance with newlines, then case-folds the whole text.
    return {r.releveur, r.date, date.isValid() ? QVariant(date) : QVariant(), r.poste, r.codeGdo, r.numTransfo,
        r.puissance, r.fabricant, r.tensionHt1, r.fusible, r.tensionBt, r.gamme, r.nameplate.vectorGroup,
        r.nameplate.tapPosition, r.nameplate.tapStep, r.nameplate.uk, tests, letter(u.verdict), ratio(r.ratios[0]),
        ratio(r.ratios[1]), ratio(r.ratios[2]), ratio(r.ratios[3]), TransformerKey::fold(r.poste), TransformerKey::fold(r.numTransfo),
        QStringList {r.poste, r.numTransfo, r.date, r.codeGdo, r.puissance}.join(QLatin1Char('\n')).toCaseFolded()};
}

/// Values as comparable texts: NULL, a date, a number and a text differ.
QStringList shown(const QVariantList &values)
{
    // Turns each value into text so a failing QCOMPARE shows which column differs; doubles print
    // with 17 significant digits, so values that differ only in their last bits don't compare
    // equal.
    QStringList out;
    // The string check comes before isNull, so a null QString goes out as an empty text. NULL
    // appears only for other types, such as a missing ratio or an unreadable date.
    for (const QVariant &v : values) {
        // Text columns are never NULL: Qt's null text is the empty one.
        if (v.type() == QVariant::String)
            out << v.toString();
        else if (v.isNull())
            out << QStringLiteral("NULL");
        else if (v.type() == QVariant::Double)
            out << QString::number(v.toDouble(), 'g', 17);
        else if (v.type() == QVariant::Date)
            out << v.toDate().toString(Qt::ISODate);
        else
            out << v.toString();
    }
    return out;
}

} // namespace

// Slots run in declaration order; each readies its own named database on the shared cluster, so
// one test's rows don't reach another.
class TestServerTrust : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void columnsReadFromTheFile_data();
    void columnsReadFromTheFile();
    void rowsWrittenOnlyThroughTheFunction_data();
    void rowsWrittenOnlyThroughTheFunction();
    void colleagueBytesSentFirst();
    void notRecordsRefused_data();
    void notRecordsRefused();
    void longNamesKeptAndFound();
    void rolesScriptRunTwice();
    void migrationLockOnlyForTheAdministrator();
    void existingRowsMovedForward();

private:
    // Binds the free readyDatabase helper to this test's cluster; callers treat an empty name as a
    // failure to ready the base.
    QString readyDatabase(const char *name) { return ::readyDatabase(m_cluster, QLatin1String(name)); }
    QVariantList row(const QString &database, const QString &sha256, const QString &columns);
    QString rights(const QString &database);
    QString versionTwoDatabase(const char *name);

    // Cluster used by every helper and login; its skipReason decides in initTestCase whether the
    // whole test is skipped.
    PgCluster m_cluster;
    // Holds the password file the cluster logins use; it lives as long as the test object.
    QTemporaryDir m_dir;
};

void TestServerTrust::initTestCase()
{
    // Skips every test, with the cluster's own reason, when the cluster can't be used.
    if (!m_cluster.skipReason().isEmpty())
        QSKIP(qPrintable(m_cluster.skipReason()));
    QVERIFY(m_dir.isValid());
    // Points the cluster at a password file in the temporary directory, filled with its right
    // passwords; if this fails, the whole test case stops.
    QVERIFY(m_cluster.usePasswords(m_dir.filePath(QStringLiteral("pgpass")), m_cluster.rightPasswords()));
}

// Reads one record's columns as admin1, keyed by sha256. If the query fails or matches no row, the
// list comes back empty, so the caller's size or comparison check fails instead of indexing out of
// range.
QVariantList TestServerTrust::row(const QString &database, const QString &sha256, const QString &columns)
{
    Login admin(m_cluster, QStringLiteral("admin1"), database);
    QSqlQuery q(admin.db());
    q.prepare(QStringLiteral("SELECT %1 FROM kvx2.records WHERE sha256 = ?").arg(columns));
    q.addBindValue(sha256);
    QVariantList values;
    if (q.exec() && q.next()) {
        // Keeps every returned column in order, nulls included, so the list lines up with the
        // requested column text.
        for (int i = 0; i < q.record().count(); ++i)
            values << q.value(i);
    }
    return values;
}

void TestServerTrust::columnsReadFromTheFile_data()
{
    // Each row is one record; the test uploads it and compares the server's columns with
    // expectedColumns.
    QTest::addColumn<RecordData>("record");
    const QString nominal = QString::number(20000.0 / 410.0, 'f', 2); // 48.78
    QTest::newRow("every test passed, no vector group") << RecordBuilder().build();
    // The second and third ratios use a dot and a comma, which ratio() reads the same way.
    QTest::newRow("ratios within the limit")
        << RecordBuilder()
               .nameplate(QStringLiteral("Dyn11"))
               .ratios(nominal, QStringLiteral("48.80"), QStringLiteral("48,76"), nominal)
               .build();
    QTest::newRow("one phase out of ratio")
        << RecordBuilder()
               .nameplate(QStringLiteral("Dyn11"))
               .ratios(nominal, QStringLiteral("50.1"), nominal, QStringLiteral("49.2"))
               .build();
    QTest::newRow("u_k narrows the limit")
        << RecordBuilder()
               .nameplate(QStringLiteral("Yyn0"), QStringLiteral("0"), QStringLiteral("2.5"), QStringLiteral("4"))
               .ratios(nominal, nominal, QStringLiteral("48.99"), nominal)
               .build();
    // The last ratio is in exponent notation, which ratio() reads as 15, so the server must store
    // that same number.
    QTest::newRow("tap off the principal one")
        << RecordBuilder()
               .nameplate(QStringLiteral("Dyn11"), QStringLiteral("-2"), QStringLiteral("2,5"))
               .ratios(
                   QStringLiteral("46.34"), QStringLiteral("46.35"), QStringLiteral("46.36"), QStringLiteral("1.5e1"))
               .build();
    QTest::newRow("unreadable voltage, a test failed") << RecordBuilder()
                                                              .nameplate(QStringLiteral("Dyn11"))
                                                              .tensionHt1(QStringLiteral("Autre"))
                                                              .verdict(4, Verdict::Fail)
                                                              .ratios(nominal, nominal, nominal, nominal)
                                                              .build();
    // '---' makes the fourth ratio NULL on the expected side.
    QTest::newRow("a test without verdict") << RecordBuilder()
                                                   .nameplate(QStringLiteral("Dyn11"))
                                                   .verdict(18, Verdict::None)
                                                   .ratios(nominal, nominal, nominal, QStringLiteral("---"))
                                                   .build();
    // An empty fourth ratio also becomes NULL.
    QTest::newRow("spread too wide") << RecordBuilder()
                                            .nameplate(QStringLiteral("Dyn11"))
                                            .ratios(QStringLiteral("48.6"), QStringLiteral("48.9"),
                                                QStringLiteral("48.8"), QString())
                                            .build();
    // Blanks around the date, quotes, markup, non-Latin letters, a no-break space and a newline
    // must survive in the text columns while the keys and search_text fold them.
    QTest::newRow("date with blanks, texts with markup and case")
        << RecordBuilder()
               .date(QStringLiteral(" 03/04/2024 "))
               .poste(QStringLiteral("  Poste « L'ÉTANG » <&> ΣΑΣ "))
               .numTransfo(QStringLiteral("T\u00a07\n"))
               .codeGdo(QStringLiteral("50% \"x\""))
               .build();
    QTest::newRow("not a date") << RecordBuilder().date(QStringLiteral("31/02/2021")).build();
    QTest::newRow("blank record") << RecordBuilder::blank().build();
}

void TestServerTrust::columnsReadFromTheFile()
{
    QFETCH(RecordData, record);
    // Readied once for all data rows and kept in a static. Rows accumulate, and added is checked
    // true each time, so each row's record must differ from the ones before it.
    static QString db;
    if (db.isEmpty())
        db = readyDatabase("kvx2_trust_columns");
    // An empty name means readying failed; because db stays empty, the next data row tries again.
    QVERIFY(!db.isEmpty());
    const ServerUpload u = upload(record);
    Login tech(m_cluster, QStringLiteral("tech1"), db);
    QVariant added;
    // run gives an empty text on success and the SQLSTATE on failure, as notRecordsRefused relies
    // on; added receives the function's result.
    QCOMPARE(tech.run(QLatin1String(kSubmit), {u.bytes, QStringLiteral("PC-1"), u.fileName}, &added), QString());
    QCOMPARE(added.toBool(), true);
    // Both sides go through shown(), so a NULL, a date and a number must match in kind as well as
    // in value.
    QCOMPARE(shown(row(db, u.sha256, QLatin1String(kColumns))), shown(expectedColumns(u)));
}

void TestServerTrust::rowsWrittenOnlyThroughTheFunction_data()
{
    // Each column a technician used to choose, written by hand with the
    // file's own bytes; and the sequence behind the ids.
    QTest::addColumn<QString>("sql");
    // %1 and %8 add an extra column and its value, and %2 an OVERRIDING clause; %3 to %7 take
    // date_text, poste, num_transfo, tests and verdict. The sha and record bytes are the real
    // file's, so only the chosen columns disagree with what the file holds.
    const QString insert = QStringLiteral(
        "INSERT INTO kvx2.records (sha256, laptop, file_name, releveur, date_text, poste, code_gdo, num_transfo, "
        "puissance, fabricant, tension_ht1, fusible, tension_bt, gamme_mesure, couplage, prise, pas, ucc, tests, "
        "verdict, poste_key, transfo_key, search_text, record_xml%1) %2 VALUES (:sha, 'PC', 'a.kv2', 'R', "
        "%3, %4, '451', %5, '250 kVA', 'Areva', '20 kV', 'Non', '410 V', '', '', '', '', '', %6, %7, 'poste 14', "
        "'t7', '', :bytes%8)");
    // QString::arg with several strings fills the placeholders in ascending number, which is why
    // the extra column and overriding clause are passed before the date even though they come last
    // in the parameters.
    const auto forged = [&](const char *name, const char *date, const char *poste, const char *transfo,
                            const char *tests, const char *verdict, const char *extraColumn = "",
                            const char *overriding = "", const char *extraValue = "") {
        QTest::newRow(name) << insert.arg(QLatin1String(extraColumn), QLatin1String(overriding), QLatin1String(date),
            QLatin1String(poste), QLatin1String(transfo), QLatin1String(tests), QLatin1String(verdict),
            QLatin1String(extraValue));
    };
    const char *const allPass = "'PPPPPPPPPPPPPPPPPPP'";
    forged("poste", "'14/05/2021'", "'Autre poste'", "'T7'", allPass, "'P'");
    forged("transformer", "'14/05/2021'", "'Poste 14'", "'T9'", allPass, "'P'");
    forged("date", "'01/01/2030'", "'Poste 14'", "'T7'", allPass, "'P'");
    forged("verdicts", "'14/05/2021'", "'Poste 14'", "'T7'", "'FFFFFFFFFFFFFFFFFFF'", "'P'");
    forged("overall verdict", "'14/05/2021'", "'Poste 14'", "'T7'", allPass, "'F'");
    forged("upload time", "'14/05/2021'", "'Poste 14'", "'T7'", allPass, "'P'", ", uploaded_at", "", ", '2019-01-01'");
    forged("login", "'14/05/2021'", "'Poste 14'", "'T7'", allPass, "'P'", ", submitted_by", "", ", 'tech1'");
    // OVERRIDING SYSTEM VALUE is what writing an identity column by hand needs; the row checks
    // that even this route is refused.
    forged("explicit id", "'14/05/2021'", "'Poste 14'", "'T7'", allPass, "'P'", ", id", "OVERRIDING SYSTEM VALUE",
        ", 100000");
    // These two rows touch the id sequence itself rather than the table, and must be refused the
    // same way.
    QTest::newRow("next id") << QStringLiteral("SELECT nextval(pg_get_serial_sequence('kvx2.records', 'id'))");
    QTest::newRow("sequence moved") << QStringLiteral(
        "SELECT setval(pg_get_serial_sequence('kvx2.records', 'id'), 100000)");
}

void TestServerTrust::rowsWrittenOnlyThroughTheFunction()
{
    QFETCH(QString, sql);
    static QString db;
    if (db.isEmpty())
        db = readyDatabase("kvx2_trust_insert");
    QVERIFY(!db.isEmpty());
    const ServerUpload u = upload(RecordBuilder().build());
    // Both technicians and the engineer must be refused with 42501, PostgreSQL's
    // insufficient-privilege state, for every row.
    for (const char *login : {"tech1", "tech2", "ingenieur1"}) {
        Login account(m_cluster, QLatin1String(login), db);
        QSqlQuery q(account.db());
        q.prepare(sql);
        // Only the INSERT rows have named placeholders; the sequence queries have nothing to bind.
        if (sql.contains(QLatin1String(":sha"))) {
            q.bindValue(QStringLiteral(":sha"), u.sha256);
            q.bindValue(QStringLiteral(":bytes"), u.bytes);
        }
        QVERIFY2(!q.exec(), login);
        QCOMPARE(q.lastError().nativeErrorCode(), QStringLiteral("42501"));
    }
    // No refused attempt may have left a row behind.
    QCOMPARE(m_cluster.exec(db, QStringLiteral("SELECT count(*) FROM kvx2.records")).toInt(), 0);

    // The function picks the next id and stamps the login and the time.
    Login tech(m_cluster, QStringLiteral("tech2"), db);
    QVariant before;
    // Reads the server's clock first, so the stamp is checked against server time rather than this
    // machine's.
    QCOMPARE(tech.run(QStringLiteral("SELECT now()"), {}, &before), QString());
    QCOMPARE(tech.run(QLatin1String(kSubmit), {u.bytes, QStringLiteral("PC-DUPONT"), u.fileName}), QString());
    const QVariantList stamps = row(db, u.sha256, QStringLiteral("id, submitted_by, uploaded_at, laptop"));
    QCOMPARE(stamps.size(), 4);
    // An id below 1000 shows the refused setval to 100000 and the refused explicit id had no
    // effect on the numbering.
    QVERIFY2(stamps[0].toLongLong() < 1000, qPrintable(stamps[0].toString()));
    QCOMPARE(stamps[1].toString(), QStringLiteral("tech2"));
    QVERIFY(stamps[2].toDateTime() >= before.toDateTime());
    // Allows up to 60 seconds between the two server calls.
    QVERIFY(stamps[2].toDateTime() <= before.toDateTime().addSecs(60));
    QCOMPARE(stamps[3].toString(), QStringLiteral("PC-DUPONT"));
    // Emptied for the next row (decisions refer to the records: no TRUNCATE).
    QVERIFY(m_cluster.run(db, QStringLiteral("DELETE FROM kvx2.records")));
}

void TestServerTrust::colleagueBytesSentFirst()
{
    const QString db = readyDatabase("kvx2_trust_colleague");
    QVERIFY(!db.isEmpty());
    // Sets a Fail at index 3 and a distinct poste, so the stored row can be told apart from the
    // builder's defaults.
    const ServerUpload u = upload(RecordBuilder().poste(QStringLiteral("Poste Ouest")).verdict(3, Verdict::Fail));
    {
        // tech2 got hold of tech1's file and sends it first, under tech1's
        // laptop and another name.
        Login thief(m_cluster, QStringLiteral("tech2"), db);
        QVariant added;
        QCOMPARE(
            thief.run(QLatin1String(kSubmit), {u.bytes, QStringLiteral("PC-TECH1"), QStringLiteral("x.kv2")}, &added),
            QString());
        QCOMPARE(added.toBool(), true);
    }
    // The owner connects with the laptop name the other technician claimed.
    ServerLink owner(m_cluster.settings(QStringLiteral("tech1"), db, QStringLiteral("PC-TECH1")));
    int added = -1;
    QVERIFY2(owner.insert({u}, &added), qPrintable(owner.error()));
    // The bytes are already stored, so the owner's upload adds nothing, and the row stays with its
    // first sender.
    QCOMPARE(added, 0);
    // The row names who really sent it, and lists what the file holds.
    QCOMPARE(row(db, u.sha256, QStringLiteral("submitted_by, poste, tests, verdict")),
        (QVariantList {QStringLiteral("tech2"), QStringLiteral("Poste Ouest"), QStringLiteral("PPPFPPPPPPPPPPPPPPP"),
            QStringLiteral("F")}));
}

void TestServerTrust::notRecordsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("state");
    const QByteArray record = recordToXml(RecordBuilder().build());
    const QByteArray invalid = "22000";
    // Blanks after the root: a well-formed record one byte over the bound.
    QByteArray big = record;
    // Pads with blanks to 8 * 1024 * 1024 + 1 = 8388609 bytes in all, expected to fail with 54000
    // rather than as bad XML.
    big += QByteArray(8 * 1024 * 1024 + 1 - record.size(), ' ');
    QTest::newRow("over 8 MiB") << big << QStringLiteral("54000");
    // The bytes 0xFF and 0xFE can't appear in UTF-8, so the text fails to decode.
    QTest::newRow("not UTF-8") << QByteArray(record).replace("Poste 14", "Poste \xff\xfe") << QStringLiteral("2200M");
    // Half the bytes leave the XML unterminated.
    QTest::newRow("cut short") << record.left(record.size() / 2) << QStringLiteral("2200M");
    QTest::newRow("other root") << QByteArray(record).replace("DaxoKelvorantum", "Autre") << QStringLiteral("2200M");
    // The right root, but with no content under it.
    QTest::newRow("empty root") << QByteArray("<?xml version='1.0'?>\n<DaxoKelvorantum/>\n") << QStringLiteral("2200M");
    QTest::newRow("no tests") << QByteArray(record).replace("<tests>", "<essais>").replace("</tests>", "</essais>")
                              << QStringLiteral("2200M");
    QTest::newRow("no transformer") << QByteArray(record).replace("<num_transfo>T7</num_transfo>", "")
                                    << QStringLiteral("2200M");
    // An internal DTD entity that expands to the real poste must still be refused rather than
    // expanded.
    QTest::newRow("entities") << QByteArray(record)
                                     .replace("<!DOCTYPE DaxoXML>", "<!DOCTYPE DaxoXML [<!ENTITY p \"Poste 14\">]>")
                                     .replace(">Poste 14<", ">&p;<")
                              << QStringLiteral("2200M");
    // 32768 'A' characters replace one text field.
    QTest::newRow("text over a record's bound")
        << QByteArray(record).replace("Areva(ARE)", QByteArray(32768, 'A')) << QStringLiteral("2200M");
}

void TestServerTrust::notRecordsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, state);
    // Shared across rows like the other data-driven tests; the count check after each row shows
    // refused uploads leave nothing behind.
    static QString db;
    if (db.isEmpty())
        db = readyDatabase("kvx2_trust_refused");
    QVERIFY(!db.isEmpty());
    Login tech(m_cluster, QStringLiteral("tech1"), db);
    QCOMPARE(tech.run(QLatin1String(kSubmit), {bytes, QStringLiteral("PC-1"), QStringLiteral("a.kv2")}), state);
    // Besides the state, the error message must carry the refusal text 'enregistrement refusé'.
    QVERIFY2(tech.error().contains(QStringLiteral("enregistrement refusé")), qPrintable(tech.error()));
    QCOMPARE(m_cluster.exec(db, QStringLiteral("SELECT count(*) FROM kvx2.records")).toInt(), 0);
}

void TestServerTrust::longNamesKeptAndFound()
{
    const QString db = readyDatabase("kvx2_trust_names");
    QVERIFY(!db.isEmpty());
    // 3 KB names, in characters of up to four bytes.
    const QString poste = QStringLiteral("Poste ") + QString(1000, QChar(0x20ac));
    // 800 copies of a four-byte UTF-8 character, 3200 bytes after the leading T.
    const QString transfo = QStringLiteral("T") + QString::fromUtf8("\xf0\x9f\x94\x8c").repeated(800);
    const ServerUpload u = upload(RecordBuilder().poste(poste).numTransfo(transfo).build());
    ServerLink tech(m_cluster.settings(QStringLiteral("tech1"), db));
    int added = 0;
    QVERIFY2(tech.insert({u}, &added), qPrintable(tech.error()));
    QCOMPARE(added, 1);
    QVector<ServerRow> rows;
    // The history lookup with the same raw names, limited to 10 rows, must find the stored row and
    // give the names back unchanged.
    QVERIFY2(tech.transformerHistory(poste, transfo, 10, &rows), qPrintable(tech.error()));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].summary.poste, poste);
    QCOMPARE(rows[0].summary.numTransfo, transfo);
}

// One text, sorted by name with one line per object: the ACL of each table and sequence in kvx2,
// each function's ACL, and the schema's default privileges, so two snapshots compare as plain
// strings.
QString TestServerTrust::rights(const QString &database)
{
    return m_cluster
        .exec(database,
            QStringLiteral(
                "SELECT string_agg(what, E'\\n' ORDER BY what) FROM ("
                "SELECT c.relname || ' ' || coalesce(c.relacl::text, '') AS what FROM pg_class c "
                "WHERE c.relnamespace = 'kvx2'::regnamespace AND c.relkind IN ('r', 'S') "
                "UNION ALL SELECT p.oid::regprocedure::text || ' ' || coalesce(p.proacl::text, '') FROM pg_proc p "
                "WHERE p.pronamespace = 'kvx2'::regnamespace "
                "UNION ALL SELECT 'default ' || d.defaclobjtype || ' ' || d.defaclacl::text FROM pg_default_acl d "
                "WHERE d.defaclnamespace = 'kvx2'::regnamespace) r"))
        .toString();
}

void TestServerTrust::rolesScriptRunTwice()
{
    const QString db = readyDatabase("kvx2_trust_roles");
    QVERIFY(!db.isEmpty());
    // Snapshot of the rights as the readied base has them.
    const QString migrated = rights(db);
    QVERIFY(m_cluster.applyRoles(db));
    QVERIFY(m_cluster.applyRoles(db));
    // Running the roles script twice more must leave every right unchanged.
    QCOMPARE(rights(db), migrated);
    // Each pair is a SQL boolean and its expected value. The prosecdef checks require both
    // functions to be owned by kvx2_admin, run as their owner and have a fixed search_path. The
    // '=X/' patterns require decide_record not to grant EXECUTE to PUBLIC.
    const std::pair<const char *, bool> checks[] = {
        {"has_table_privilege('kvx2_technicien', 'kvx2.schema_version', 'INSERT')", false},
        {"has_table_privilege('kvx2_technicien', 'kvx2.records', 'INSERT')", false},
        {"has_table_privilege('kvx2_technicien', 'kvx2.records', 'SELECT')", true},
        {"has_table_privilege('kvx2_ingenieur', 'kvx2.records', 'SELECT')", true},
        {"has_table_privilege('kvx2_technicien', 'kvx2.records_set_aside', 'SELECT')", false},
        {"has_function_privilege('kvx2_technicien', 'kvx2.submit_record(bytea, text, text)', 'EXECUTE')", true},
        {"has_function_privilege('kvx2_ingenieur', 'kvx2.submit_record(bytea, text, text)', 'EXECUTE')", false},
        {"(SELECT proowner::regrole::text = 'kvx2_admin' AND prosecdef AND proconfig::text LIKE "
         "'%search_path=pg_catalog, kvx2%' FROM pg_proc WHERE oid = 'kvx2.submit_record(bytea, text, "
         "text)'::regprocedure)",
            true},
        {"has_table_privilege('kvx2_technicien', 'kvx2.approvals', 'SELECT')", true},
        {"has_table_privilege('kvx2_ingenieur', 'kvx2.approvals', 'SELECT')", true},
        {"has_table_privilege('kvx2_ingenieur', 'kvx2.approvals', 'INSERT, UPDATE, DELETE, TRUNCATE')", false},
        {"has_function_privilege('kvx2_ingenieur', 'kvx2.decide_record(text, text, text)', 'EXECUTE')", true},
        {"has_function_privilege('kvx2_technicien', 'kvx2.decide_record(text, text, text)', 'EXECUTE')", false},
        {"(SELECT proowner::regrole::text = 'kvx2_admin' AND prosecdef AND proconfig::text LIKE "
         "'%search_path=pg_catalog, kvx2%' AND NOT proacl::text LIKE '%,=X/%' AND NOT proacl::text LIKE '{=X/%' "
         "FROM pg_proc WHERE oid = 'kvx2.decide_record(text, text, text)'::regprocedure)",
            true},
    };
    // The failing check's SQL is the failure message.
    for (const auto &[check, expected] : checks)
        QVERIFY2(m_cluster.exec(db, QStringLiteral("SELECT ") + QLatin1String(check)).toBool() == expected, check);
    // A table a later migration makes is read by all, written by none.
    QVERIFY(m_cluster.run(db, QStringLiteral("SET ROLE kvx2_admin; CREATE TABLE kvx2.later (x integer)")));
    // Only SELECT for the two roles may come out; any INSERT right would show up in the list.
    QCOMPARE(m_cluster
                 .exec(db,
                     QStringLiteral("SELECT string_agg(r || ' ' || p, ',' ORDER BY r, p) FROM unnest(ARRAY["
                                    "'kvx2_technicien', 'kvx2_ingenieur']) r, unnest(ARRAY['SELECT', 'INSERT']) p "
                                    "WHERE has_table_privilege(r, 'kvx2.later', p)"))
                 .toString(),
        QStringLiteral("kvx2_ingenieur SELECT,kvx2_technicien SELECT"));
}

// Returns the database name, or an empty text if any step fails.
QString TestServerTrust::versionTwoDatabase(const char *name)
{
    // As the migrations of versions 1 and 2 left a base, rights included.
    const QString db = QLatin1String(name);
    if (!m_cluster.freshDatabase(db) || !m_cluster.applyRoles(db))
        return QString();
    // Each migration file runs as kvx2_admin, read from KVX2_SQL_DIR, which is set at build time.
    for (const char *file : {"001_records.sql", "002_search.sql"}) {
        QFile f(QStringLiteral(KVX2_SQL_DIR "/") + QLatin1String(file));
        if (!f.open(QIODevice::ReadOnly)
            || !m_cluster.run(db, QStringLiteral("SET ROLE kvx2_admin;\n") + QString::fromUtf8(f.readAll())))
            return QString();
    }
    // Records versions 1 and 2, then applies the roles again. The base counts as ready only if
    // technicians may still insert into records and the search table from version 2 exists.
    if (!m_cluster.run(db, QStringLiteral("INSERT INTO kvx2.schema_version (version) VALUES (1), (2)"))
        || !m_cluster.applyRoles(db)
        || !m_cluster
                .exec(db,
                    QStringLiteral("SELECT has_table_privilege('kvx2_technicien', 'kvx2.records', "
                                   "'INSERT') AND to_regclass('kvx2.records_search') IS NOT NULL"))
                .toBool())
        return QString();
    return db;
}

void TestServerTrust::migrationLockOnlyForTheAdministrator()
{
    const QString db = versionTwoDatabase("kvx2_trust_lock");
    QVERIFY(!db.isEmpty());
    // Neither a technician nor an engineer may take the lock. Their transaction is rolled back
    // because the refused statement aborted it.
    for (const char *login : {"tech1", "ingenieur1"}) {
        Login account(m_cluster, QLatin1String(login), db);
        QVERIFY(account.db().transaction());
        QCOMPARE(
            account.run(QStringLiteral("LOCK TABLE kvx2.schema_version IN EXCLUSIVE MODE")), QStringLiteral("42501"));
        account.db().rollback();
    }
    // While one administrator migrates (holds the lock), another's first
    // contact waits, then finds the base at the version the first wrote.
    Login holder(m_cluster, QStringLiteral("admin1"), db);
    QVERIFY(holder.db().transaction());
    QCOMPARE(holder.run(QStringLiteral("LOCK TABLE kvx2.schema_version IN EXCLUSIVE MODE")), QString());
    bool opened = false;
    int version = -1;
    // The late link runs on another thread because its open() waits on the lock this thread holds.
    QThread *late = QThread::create([&] {
        ServerLink link(m_cluster.settings(QStringLiteral("admin1"), db));
        opened = link.open();
        version = link.schemaVersion();
    });
    late->start();
    // A wait that times out after 1.5 s shows the late link is still blocked.
    QVERIFY(!late->wait(1500));
    // Writing version 3 inside the held transaction means that, after commit, the late link finds
    // version 3 and starts from there.
    QCOMPARE(holder.run(QStringLiteral("INSERT INTO kvx2.schema_version (version) VALUES (3)")), QString());
    QVERIFY(holder.db().commit());
    QVERIFY(late->wait(60000));
    delete late;
    QVERIFY(opened);
    QCOMPARE(version, ServerLink::kSchemaVersion);
    // Migration 3 was not applied a second time, the later ones were.
    QCOMPARE(m_cluster.exec(db, QStringLiteral("SELECT to_regclass('kvx2.records_set_aside') IS NULL")).toBool(), true);

    // A base newer than the program is told by its version, which nobody
    // but the administrator writes.
    QVERIFY(m_cluster.run(db, QStringLiteral("INSERT INTO kvx2.schema_version (version) VALUES (9)")));
    ServerLink tech(m_cluster.settings(QStringLiteral("tech1"), db));
    QVERIFY(tech.open());
    // A technician's link opens and reports the stored 9 as it is.
    QCOMPARE(tech.schemaVersion(), 9);
}

void TestServerTrust::existingRowsMovedForward()
{
    const QString db = versionTwoDatabase("kvx2_trust_forward");
    QVERIFY(!db.isEmpty());
    // Rows a technician could write by hand before: a real record under
    // forged columns, time and id, and bytes that are no record under the
    // same transformer's keys.
    const ServerUpload real = upload(RecordBuilder().date(QStringLiteral("01/02/2020")));
    // A bare root, the same kind of payload the 'empty root' row of notRecordsRefused expects
    // submit_record to refuse.
    const QByteArray empty = "<DaxoKelvorantum/>";
    const ServerUpload later = upload(RecordBuilder().date(QStringLiteral("01/02/2024")));
    // Forged values: date 01/06/2022, poste 'Faux', every test failed, an upload time of 2019, and
    // the bytes passed as hex for decode.
    const QString insert = QStringLiteral(
        "INSERT INTO kvx2.records (id, sha256, laptop, file_name, uploaded_at, releveur, date_text, test_date, poste, "
        "code_gdo, num_transfo, puissance, fabricant, tension_ht1, fusible, tension_bt, gamme_mesure, couplage, "
        "prise, pas, ucc, tests, verdict, poste_key, transfo_key, search_text, record_xml) OVERRIDING SYSTEM VALUE "
        "VALUES (%1, '%2', 'PC', 'a.kv2', '2019-01-01', 'R', '01/06/2022', '2022-06-01', 'Faux', '', 'T7', '', '', "
        "'', '', '', '', '', '', '', '', 'FFFFFFFFFFFFFFFFFFF', 'F', 'poste 14', 't7', '', decode('%3', 'hex'))");
    Login tech(m_cluster, QStringLiteral("tech1"), db);
    // Id 100000 for the real file and id 2 for the non-record; both are accepted because version 2
    // still lets technicians insert.
    QCOMPARE(tech.run(insert.arg(100000).arg(real.sha256, QString::fromLatin1(real.bytes.toHex()))), QString());
    QCOMPARE(tech.run(insert.arg(2).arg(recordKey(empty), QString::fromLatin1(empty.toHex()))), QString());

    ServerLink admin(m_cluster.settings(QStringLiteral("admin1"), db));
    // Opening as the administrator brings the base to kSchemaVersion, as the next check verifies.
    QVERIFY2(admin.open(), qPrintable(admin.error()));
    QCOMPARE(admin.schemaVersion(), ServerLink::kSchemaVersion);
    // The technicians' right to insert went with the migration.
    QCOMPARE(
        tech.run(insert.arg(3).arg(later.sha256, QString::fromLatin1(later.bytes.toHex()))), QStringLiteral("42501"));
    // The real row's listed columns now match what its bytes give, not the forged values.
    QCOMPARE(shown(row(db, real.sha256, QLatin1String(kColumns))), shown(expectedColumns(real)));
    // submitted_by is NULL because no login is known for the row, and its upload time is kept.
    QCOMPARE(row(db, real.sha256, QStringLiteral("submitted_by IS NULL, uploaded_at = '2019-01-01'")),
        (QVariantList {true, true}));
    // The non-record row moved to records_set_aside with a reason; only the id prefix '2 ' is
    // checked.
    QCOMPARE(
        m_cluster.exec(db, QStringLiteral("SELECT string_agg(id || ' ' || reason, ',') FROM kvx2.records_set_aside"))
            .toString()
            .left(2),
        QStringLiteral("2 "));
    QCOMPARE(m_cluster.exec(db, QStringLiteral("SELECT count(*) FROM kvx2.records")).toInt(), 1);

    // The next submission gets a free id; the previous record of a later
    // test of this transformer is the real one.
    ServerLink link(m_cluster.settings(QStringLiteral("tech2"), db));
    QVERIFY2(link.insert({later}), qPrintable(link.error()));
    // The sequence continues past the hand-written id 100000.
    QVERIFY(row(db, later.sha256, QStringLiteral("id")).value(0).toLongLong() > 100000);
    ServerPrevious previous;
    // The lookup for the later test must return the real record, not one carrying the forged
    // columns.
    QVERIFY2(link.previousRecord(later.record, later.sha256, &previous), qPrintable(link.error()));
    QVERIFY(previous.found);
    QCOMPARE(previous.row.sha256, real.sha256);
}

QTEST_GUILESS_MAIN(TestServerTrust)
#include "tst_servertrust.moc"
