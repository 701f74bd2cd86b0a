// The SQL script splitter of the migrations: statements end at semicolons
// outside quotes, dollar quotes and comments.

#include "fleet/migrations.h"

#include <QtTest>

class TestSqlStatements : public QObject
{
    Q_OBJECT

private slots:
    void splits_data();
    void splits();
};

void TestSqlStatements::splits_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");
    // Each semicolon ends a statement and is not kept in it, so "SELECT 1; SELECT 2;" gives
    // exactly two statements and nothing empty after the last semicolon.
    QTest::newRow("two") << "SELECT 1; SELECT 2;" << QStringList {"SELECT 1", "SELECT 2"};
    // The lone " ;" and the doubled ";;" would give blank statements, and the row expects none of
    // them; "SELECT 2" still counts though no semicolon follows it.
    QTest::newRow("no last semicolon, blanks") << " ;\n SELECT 1 ;; \n SELECT 2 \n"
                                               << QStringList {"SELECT 1", "SELECT 2"};
    // The doubled quote in 'it''s;' stays inside the string, so the semicolon after it does not
    // split; the comma-separated values stay one statement.
    QTest::newRow("single quotes") << "INSERT INTO t VALUES ('a;b', 'it''s;'); SELECT 2"
                                   << QStringList {"INSERT INTO t VALUES ('a;b', 'it''s;')", "SELECT 2"};
    QTest::newRow("dollar quotes") << "CREATE FUNCTION f() AS $$ BEGIN x; y; END $$; SELECT 2"
                                   << QStringList {"CREATE FUNCTION f() AS $$ BEGIN x; y; END $$", "SELECT 2"};
    // Inside $body$ the $$ in a single-quoted string neither closes the dollar quote nor opens
    // another; only the same tag $body$ closes it.
    QTest::newRow("tagged dollar quotes, $$ inside")
        << "DO $body$ BEGIN PERFORM '$$;'; END $body$; SELECT 2"
        << QStringList {"DO $body$ BEGIN PERFORM '$$;'; END $body$", "SELECT 2"};
    // A dollar followed by a digit is taken as a parameter, not as a dollar quote, so the
    // semicolon after $1 still splits.
    QTest::newRow("positional parameter is no quote") << "SELECT $1; SELECT 2" << QStringList {"SELECT $1", "SELECT 2"};
    QTest::newRow("comments") << "-- a; b\nSELECT 1; -- c;\nSELECT 2 -- d;" << QStringList {"SELECT 1", "SELECT 2"};
    QTest::newRow("dashes inside quotes") << "SELECT '--;'; SELECT 2" << QStringList {"SELECT '--;'", "SELECT 2"};
    // Blanks and a comment alone give an empty list, not a list holding one empty statement.
    QTest::newRow("empty") << "  \n-- only a comment\n" << QStringList {};
}

void TestSqlStatements::splits()
{
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    QStringList found = sqlStatements(script);
    // Line breaks left by comments are the statement's own.
    for (QString &s : found)
        s = s.simplified();
    // The lists are compared in order and in count, so an extra empty statement or a swapped pair
    // fails the row.
    QCOMPARE(found, statements);
}

QTEST_APPLESS_MAIN(TestSqlStatements)
#include "tst_sqlstatements.moc"
