// The record's listed columns, verdict letters and transformer key, which
// the history's index and the fleet's server share.

#include "records/recordcolumns.h"

#include <QtTest>

// Checks the column table, the verdict letter strings and TransformerKey against hand-made
// records.
class TestRecordColumns : public QObject
{
    Q_OBJECT

private slots:
    void columnsCoverEveryListedText();
    void verdictLetters();
    void transformerKey_data();
    void transformerKey();
};

// Writes a distinct text v0, v1, … through each column's setter, then reads every column back; if
// two columns shared a field, the later write would show up in the earlier read.
void TestRecordColumns::columnsCoverEveryListedText()
{
    RecordData r;
    QStringList names;
    int i = 0;
    for (const RecordColumn &c : recordColumns()) {
        c.set(&r, QStringLiteral("v%1").arg(i++));
        names << QLatin1String(c.name);
    }
    QCOMPARE(names.first(), QStringLiteral("releveur"));
    // From index 11 on, the last four columns are the nameplate's, so the table has fifteen
    // columns.
    QCOMPARE(names.mid(11), (QStringList {"couplage", "prise", "pas", "ucc"}));
    // removeDuplicates returns how many entries it removed, so 0 means every column name is
    // unique.
    QCOMPARE(names.removeDuplicates(), 0);
    // Each column reads back its own field, and the fields are distinct.
    i = 0;
    for (const RecordColumn &c : recordColumns())
        QCOMPARE(c.value(r), QStringLiteral("v%1").arg(i++));
    // Index 2 lands in poste and index 14 in the nameplate's uk, tying the column order to the
    // fields.
    QCOMPARE(r.poste, QStringLiteral("v2"));
    QCOMPARE(r.nameplate.uk, QStringLiteral("v14"));
}

void TestRecordColumns::verdictLetters()
{
    RecordData r;
    r.tests[0] = RecordData::Verdict::Pass;
    r.tests[1] = RecordData::Verdict::Fail;
    r.tests[18] = RecordData::Verdict::Pass;
    const QString letters = ::verdictLetters(r);
    // One letter per test, 19 in all for indices 0 to 18: P for a pass, F for a fail and - for no
    // verdict.
    QCOMPARE(letters, QStringLiteral("PF----------------P"));
    RecordData back;
    // Filling with Fail first shows that reading the letters sets every test, the ones marked -
    // included.
    back.tests.fill(RecordData::Verdict::Fail);
    readVerdictLetters(letters, &back);
    QVERIFY(back.tests == r.tests);
    // Short or foreign texts: what is missing or unknown has no verdict.
    readVerdictLetters(QStringLiteral("Fx"), &back);
    QCOMPARE(back.tests[0], RecordData::Verdict::Fail);
    QCOMPARE(back.tests[1], RecordData::Verdict::None);
    QCOMPARE(back.tests[18], RecordData::Verdict::None);
}

void TestRecordColumns::transformerKey_data()
{
    // Two station and transformer pairs, and whether their keys must be equal.
    QTest::addColumn<QString>("posteA");
    QTest::addColumn<QString>("transfoA");
    QTest::addColumn<QString>("posteB");
    QTest::addColumn<QString>("transfoB");
    QTest::addColumn<bool>("same");
    QTest::newRow("same") << "Poste A"
                          << "T1"
                          << "Poste A"
                          << "T1" << true;
    // Blanks are trimmed at both ends and case is folded, so these match.
    QTest::newRow("case and blanks") << " poste a\t"
                                     << "t1 "
                                     << "POSTE A"
                                     << "T1" << true;
    // Case folding also maps É to é.
    QTest::newRow("accents fold") << "Évry"
                                  << "T1"
                                  << "évry"
                                  << "t1" << true;
    QTest::newRow("other transformer") << "Poste A"
                                       << "T1"
                                       << "Poste A"
                                       << "T2" << false;
    // Trimming touches only the ends, so a blank inside the station name still sets the two apart.
    QTest::newRow("inner blank counts") << "Poste A"
                                        << "T1"
                                        << "PosteA"
                                        << "T1" << false;
}

void TestRecordColumns::transformerKey()
{
    QFETCH(QString, posteA);
    QFETCH(QString, transfoA);
    QFETCH(QString, posteB);
    QFETCH(QString, transfoB);
    QFETCH(bool, same);
    RecordData a;
    a.poste = posteA;
    a.numTransfo = transfoA;
    RecordData b;
    b.poste = posteB;
    b.numTransfo = transfoB;
    // Keys are compared whole, station and transformer together.
    QCOMPARE(TransformerKey::of(a) == TransformerKey::of(b), same);
    // The server's key columns hold these texts.
    QCOMPARE(TransformerKey::of(a).poste, posteA.trimmed().toCaseFolded());
}

QTEST_APPLESS_MAIN(TestRecordColumns)
#include "tst_recordcolumns.moc"
