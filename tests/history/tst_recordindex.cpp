// The history's parts without the window: the summary reader against the
// full reader, the index cache over real folders, the overall verdict and the
// lookup of a transformer's previous record, the directory of transformers'
// newest tests.

#include "history/recordindex.h"
#include "history/recordsummary.h"
#include "history/transformerdirectory.h"
#include "recordgenerator.h"
#include "records/recordfile.h"
#include "tests/support/testfiles.h"

#include <QtTest>

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Every field the summary reads, in one comparable list.
QStringList summaryFields(const RecordData &r)
{
    // Flattens every field the summary reader fills into one list, so a single QCOMPARE checks
    // them all and prints the first difference. The fifteen text fields come first, in a fixed
    // order. Curves are left out, since the summary never fills them.
    QStringList s {r.releveur, r.date, r.poste, r.codeGdo, r.numTransfo, r.puissance, r.fabricant, r.tensionHt1,
        r.fusible, r.tensionBt, r.gamme, r.nameplate.vectorGroup, r.nameplate.tapPosition, r.nameplate.tapStep,
        r.nameplate.uk};
    // Each verdict is added as its integer value, then each ratio as written. A reader that yields
    // one test or ratio more or fewer makes the two lists differ in length, not only in content.
    for (const RecordData::Verdict v : r.tests)
        s << QString::number(int(v));
    for (const QString &ratio : r.ratios)
        s << ratio;
    return s;
}

// A record file with the given head sections and a real graph section after
// them.
QByteArray recordWithHead(const QByteArray &head, const QByteArray &prolog = QByteArray())
{
    // The prolog goes between the XML declaration and the root, so DOCTYPE rows can place
    // declarations there. A well-formed graph, comment and recup always follow the given head, so
    // the summary reader meets "<graph" after the sections under test and the full reader still
    // sees a complete file.
    return "<?xml version='1.0' encoding='UTF-8'?>\n" + prolog + "<DaxoKelvorantum>\n" + head
        + "<graph><curve num=\"0\"><point x=\"1\" y=\"2\"/></curve></graph>\n<comment text=\"c\"/><recup text=\"\"/>\n"
          "</DaxoKelvorantum>\n";
}

// Keys the listing by bare file name. QMap keeps keys sorted, so keys() can be compared directly
// with a sorted list or an ORDER BY query. If two entries shared a name, the later one would win.
QMap<QString, IndexedRecord> byName(const QVector<IndexedRecord> &records)
{
    QMap<QString, IndexedRecord> m;
    for (const IndexedRecord &r : records)
        m.insert(r.fileName, r);
    return m;
}

// Sets only the modification time, so the tests can make a file look changed, or unchanged after a
// rewrite, whatever the clock did during the write. QVERIFY here returns from this helper alone,
// but a failure is still recorded for the running test.
void touch(const QString &path, const QDateTime &when)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

// The slots fall into three groups, in the order below: the summary reader measured against
// readRecordFile, RecordIndex's cache over real temporary folders, and then the verdict,
// previous-record and transformer-directory lookups built on an index listing.
class TestRecordIndex : public QObject
{
    Q_OBJECT

private slots:
    void summaryAgreesWithFullReader_data();
    void summaryAgreesWithFullReader();
    void summaryRefusesWhatFullReaderRefuses_data();
    void summaryRefusesWhatFullReaderRefuses();
    void summaryStopsAtTheCurves();
    void truncatedRecordIsUnreadable();
    void summaryOfLongHeadFallsBackToFullReader();

    void indexFollowsTheFolder();
    void hashesFollowTheFiles();
    void largeFolderReadOnAllCores();
    void unusableIndexIsRebuilt_data();
    void unusableIndexIsRebuilt();
    void unwritableCacheListsFromFiles();
    void onlyRecordFilesAreListed();
    void readOnlyFolderListsFromFiles();
    void fileContentsNeverBecomeSql();

    void overallVerdict_data();
    void overallVerdict();
    void previousRecord();
    void transformersNewestTest();
};

// Each row is the raw bytes of a file. The second argument of generatedRecord does not change the
// summary fields: later tests compare listings built with 40 or 50 against generatedRecord(i, 0).
void TestRecordIndex::summaryAgreesWithFullReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("example") << readAll(QStringLiteral(KVX2_RECORDS_DATA "/example.kv2"));
    for (int i : {0, 11, 13, 17, 26, 39}) {
        RecordData r = generatedRecord(i, 50);
        QTest::newRow(qPrintable(QStringLiteral("generated %1").arg(i))) << recordToXml(r);
    }
    // Surrounding spaces, XML metacharacters, a blank transformer number, control whitespace,
    // non-Latin text and an emoji. Both readers must keep or trim each of these the same way.
    RecordData odd = RecordBuilder(generatedRecord(3, 5))
                         .poste("  Poste <A&B> « été » \"q\" 'a'  ")
                         .numTransfo("   ")
                         .codeGdo("line\nbreak\ttab")
                         .releveur("Hélène Øvrebø 漢字 😀")
                         .ratio(2, "---");
    odd.nameplate.uk = QStringLiteral(" 4,5 ");
    QTest::newRow("odd texts") << recordToXml(odd);
    // Written by hand or by other programs.
    QTest::newRow("repeated and unnumbered") << recordWithHead(
        "<info><poste>first</poste><poste>second</poste><date>01/02/2020</date></info>"
        "<info><poste>other info</poste></info>"
        "<tests><test res=\"1\"/><test num=\"0\" res=\"0\"/><test num=\"5\" res=\"0\" sans_resultat=\"1\"/>"
        "<test num=\"6\" res=\"1\" sans_resultat=\"1\"/><test num=\"7\" res=\"x\"/><test num=\"19\" res=\"1\"/>"
        "<test num=\"-1\" res=\"1\"/><test num=\"8\" res=\"0\" sans_resultat=\"2\"/></tests>"
        "<tests><test num=\"1\" res=\"1\"/></tests>"
        "<rapports><rapport val=\"1.5\"/><rapport num=\"0\" val=\"2\"/><rapport num=\"3\" val=\"x\"/>"
        "<rapport num=\"4\" val=\"no\"/></rapports>");
    // Text split by child elements, CDATA, comments, a processing instruction, character
    // references, whitespace-only and no-break-space values, and a second analyse element.
    QTest::newRow("nested, cdata, comments") << recordWithHead(
        "<!-- note --><info><poste>a<b>b<c>c</c></b> d</poste><num_transfo><![CDATA[ <T1> ]]></num_transfo>"
        "<code_gdo>x<!-- c -->y<?pi z?>&amp;&#65;</code_gdo><date>\n  </date><fabricant><![CDATA[  ]]></fabricant>"
        "<fusible>\xc2\xa0</fusible><tension_bt><![CDATA[\xc2\xa0]]></tension_bt><releveur> \r\n\t</releveur>"
        "</info><analyse couplage=\"Yyn0\" prise=\"-1\" pas=\"2.5\" ucc=\"4\"/><analyse couplage=\"Dyn11\"/>"
        "<tests/><rapports/>");
    // An unknown section holding a poste, which must not be taken as the info's poste, and the
    // info section placed after the others.
    QTest::newRow("sections in another order") << recordWithHead(
        "<rapports><rapport num=\"1\" val=\"3\"/></rapports><tests><test num=\"2\" res=\"1\"/></tests>"
        "<unknown><poste>no</poste></unknown><info><poste>late</poste></info>");
    // A bare root with no XML declaration and no sections at all. Both readers accept it, and
    // their empty results must match.
    QTest::newRow("no sections") << QByteArray("<DaxoKelvorantum/>");
    // A DOCTYPE naming an external DTD, but with no internal subset or entity use, is accepted.
    // Compare the refused rows below.
    QTest::newRow("external DTD name") << recordWithHead("<info><poste>p</poste></info>", "<!DOCTYPE DaxoXML>\n");
}

// The full reader must accept the bytes first. That way this row cannot pass by the summary reader
// accepting something readRecordFile refuses.
void TestRecordIndex::summaryAgreesWithFullReader()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.kv2"));
    QVERIFY(writeBytes(path, bytes));
    RecordData full;
    QString error;
    QVERIFY2(readRecordFile(path, &full, &error), qPrintable(error));
    RecordData summary;
    QVERIFY2(readRecordSummary(path, &summary, &error), qPrintable(error));
    QCOMPARE(summaryFields(summary), summaryFields(full));
    // The summary leaves every curve empty, even for the example file and records generated with
    // 50 points.
    for (const auto &c : summary.curves)
        QVERIFY(c.isEmpty());
}

// Rows that readRecordFile refuses: DTD declarations, entity expansion, an entity declared only in
// an external DTD, another root, non-XML, an empty file, mismatched tags, 100 attributes on one
// element, and 70 nested levels inside info.
void TestRecordIndex::summaryRefusesWhatFullReaderRefuses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("internal subset") << recordWithHead(
        "<info><poste>p</poste></info>", "<!DOCTYPE DaxoKelvorantum [<!ELEMENT DaxoKelvorantum ANY>]>\n");
    QTest::newRow("entities") << recordWithHead("<info><poste>&a;</poste></info>",
        "<!DOCTYPE DaxoKelvorantum [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>\n");
    QTest::newRow("entity reference") << recordWithHead(
        "<info><poste>&x;</poste></info>", "<!DOCTYPE DaxoKelvorantum SYSTEM \"x.dtd\">\n");
    QTest::newRow("other root") << QByteArray("<?xml version='1.0'?><config><info><poste>p</poste></info></config>");
    QTest::newRow("not XML") << QByteArray("poste=p\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("broken head") << recordWithHead("<info><poste>p</date></info>");
    QByteArray attributes = "<info a0=\"0\"";
    for (int i = 1; i < 100; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"0\"";
    QTest::newRow("too many attributes") << recordWithHead(attributes + "><poste>p</poste></info>");
    QTest::newRow("too deep") << recordWithHead(
        "<info>" + QByteArray("<d>").repeated(70) + QByteArray("</d>").repeated(70) + "</info>");
}

// Besides refusing, the summary reader must give an error text and leave the output record as it
// was. A partly filled record from a refused file would otherwise reach the listing.
void TestRecordIndex::summaryRefusesWhatFullReaderRefuses()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.kv2"));
    QVERIFY(writeBytes(path, bytes));
    RecordData rec;
    QString error;
    QVERIFY(!readRecordFile(path, &rec, &error));
    // Set after the full read, so whatever readRecordFile left in rec is replaced by a known
    // marker.
    rec.poste = QStringLiteral("untouched");
    error.clear();
    QVERIFY(!readRecordSummary(path, &rec, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(rec.poste, QStringLiteral("untouched"));
}

void TestRecordIndex::summaryStopsAtTheCurves()
{
    // What lies between the start of the curves and the file's end is not
    // read: 20 MB of anything.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.kv2"));
    const QByteArray head = recordToXml(generatedRecord(5, 0));
    const int graph = head.indexOf("<graph");
    QVERIFY(graph > 0);
    // 20 << 20 is 20,971,520 bytes of '<', which is not well-formed XML. The read can succeed only
    // if the summary reader stops at "<graph" and never parses the rest.
    QVERIFY(writeBytes(path, head.left(graph) + "<graph>" + QByteArray(20 << 20, '<') + "</DaxoKelvorantum>\n \n"));
    RecordData summary;
    QString error;
    QVERIFY2(readRecordSummary(path, &summary, &error), qPrintable(error));
    QCOMPARE(summaryFields(summary), summaryFields(generatedRecord(5, 0)));
}

void TestRecordIndex::truncatedRecordIsUnreadable()
{
    // A record cut short in its curves has a perfect head: only its end
    // tells. It is counted unreadable, never listed; the complete ones are.
    QTemporaryDir dir;
    // 400 points per curve make the graph section long, so each cut lands well inside it or at the
    // end.
    const QByteArray whole = recordToXml(generatedRecord(4, 400));
    const int graph = whole.indexOf("<graph");
    // One cut just into the curves, one at two thirds of the file, and one dropping the last three
    // bytes of the closing root tag and newline. The three values must differ, or their file names
    // would collide and the count of 5 below would fail.
    const int cuts[] = {graph + 100, whole.size() * 2 / 3, whole.size() - 3};
    for (int cut : cuts)
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("cut%1.kv2").arg(cut)), whole.left(cut)));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("whole.kv2")), whole));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("trailing.kv2")), whole + "<!-- a note after the root -->\n"));

    RecordIndex index(dir.path());
    // The listing holds five files: three cut, whole, and trailing.
    const QMap<QString, IndexedRecord> m = byName(index.refresh());
    QCOMPARE(m.size(), 5);
    QVERIFY(m.value(QStringLiteral("whole.kv2")).valid);
    // A comment after the root is still well-formed XML, so reading to the end must not turn it
    // into an error.
    QVERIFY(m.value(QStringLiteral("trailing.kv2")).valid); // complete, read whole to be sure
    for (int cut : cuts) {
        const IndexedRecord r = m.value(QStringLiteral("cut%1.kv2").arg(cut));
        QVERIFY2(!r.valid, qPrintable(r.fileName));
        // The readers' error text is French, so this looks for its "mal formé" wording.
        QVERIFY2(r.error.contains(QStringLiteral("mal formé")), qPrintable(r.error));
    }
}

void TestRecordIndex::summaryOfLongHeadFallsBackToFullReader()
{
    // A head longer than the summary reads, with "<graph" inside a comment on
    // the way: the full reader decides, and its fields come back.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.kv2"));
    // The filler opens with "<graph " inside a comment and then runs more than kMaxHeadBytes. A
    // reader that stopped at that text, or at its byte limit, would miss the info that comes
    // after.
    const QByteArray filler = "<!-- <graph " + QByteArray(int(recordsummary::kMaxHeadBytes), 'x') + " -->";
    QVERIFY(writeBytes(path, recordWithHead(filler + "<info><poste>after</poste></info>")));
    RecordData summary;
    QString error;
    QVERIFY2(readRecordSummary(path, &summary, &error), qPrintable(error));
    QCOMPARE(summary.poste, QStringLiteral("after"));
    // The fallback still hands back a summary without curves.
    QVERIFY(summary.curves[0].isEmpty());
}

void TestRecordIndex::indexFollowsTheFolder()
{
    QTemporaryDir dir;
    for (int i = 0; i < 5; ++i)
        QVERIFY(writeRecordFile(dir.filePath(QStringLiteral("r%1.kv2").arg(i)), generatedRecord(i, 3), nullptr));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("notes.txt")), "not a record"));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("broken.kv2")), "<DaxoKelvorantum><info>"));

    RecordIndex index(dir.path());
    QVector<IndexedRecord> list = index.refresh();
    QCOMPARE(list.size(), 6);
    // Every listed file was read, the broken one included.
    QCOMPARE(index.filesRead(), 6);
    QVERIFY(index.cacheWritten());
    QVERIFY(QFileInfo::exists(index.indexPath()));
    // The cache file must not look like a record, or the folder scan would list it.
    QVERIFY(!index.indexPath().endsWith(QLatin1String(".kv2")));
    QMap<QString, IndexedRecord> m = byName(list);
    QVERIFY(!m.value(QStringLiteral("broken.kv2")).valid);
    QVERIFY(!m.value(QStringLiteral("broken.kv2")).error.isEmpty());
    QCOMPARE(summaryFields(m.value(QStringLiteral("r2.kv2")).summary), summaryFields(generatedRecord(2, 0)));

    // Nothing changed: nothing is read, and a new RecordIndex (a later
    // opening of the history) answers from the cache file alone.
    RecordIndex later(dir.path());
    // A new RecordIndex over the unchanged folder rebuilds the whole listing, invalid entries
    // included, from the cache file.
    list = later.refresh();
    QCOMPARE(later.filesRead(), 0);
    m = byName(list);
    QCOMPARE(m.size(), 6);
    QCOMPARE(summaryFields(m.value(QStringLiteral("r2.kv2")).summary), summaryFields(generatedRecord(2, 0)));
    QVERIFY(!m.value(QStringLiteral("broken.kv2")).valid);

    // One new, one changed (same size, later time), one removed.
    const QByteArray before = readAll(dir.filePath(QStringLiteral("r1.kv2")));
    QVERIFY(writeRecordFile(dir.filePath(QStringLiteral("r9.kv2")), generatedRecord(9, 3), nullptr));
    QByteArray changed = before;
    changed.replace("Poste 7<", "Poste 8<");
    // The edit keeps the size, so only the content and the time set below differ from the cached
    // entry.
    QCOMPARE(changed.size(), before.size());
    QVERIFY(changed != before);
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("r1.kv2")), changed));
    touch(dir.filePath(QStringLiteral("r1.kv2")), QDateTime::currentDateTime().addSecs(5));
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("r3.kv2"))));
    // And one rewritten with the same size and given back its modification
    // time, as a copy that keeps times does.
    const QString r4 = dir.filePath(QStringLiteral("r4.kv2"));
    const QDateTime r4Time = QFileInfo(r4).lastModified();
    QByteArray r4Bytes = readAll(r4);
    QVERIFY(r4Bytes.contains("<poste>Poste"));
    r4Bytes.replace("<poste>Poste", "<poste>POSTE");
    QVERIFY(writeBytes(r4, r4Bytes));
    // r4 differs only in content: its size and modification time are put back to the cached ones.
    touch(r4, r4Time);
    QCOMPARE(QFileInfo(r4).lastModified(), r4Time);
    list = later.refresh();
    // Three reads: the new r9, the changed r1, and r4, even though r4's size and modification time
    // match the cache. r0, r2 and broken come from the cache. Six remain after r3's removal.
    QCOMPARE(later.filesRead(), 3);
    m = byName(list);
    QCOMPARE(m.size(), 6);
    QVERIFY(m.contains(QStringLiteral("r9.kv2")));
    QVERIFY(!m.contains(QStringLiteral("r3.kv2")));
    QCOMPARE(m.value(QStringLiteral("r1.kv2")).summary.poste, QStringLiteral("Poste 8"));
    QVERIFY(m.value(QStringLiteral("r4.kv2")).summary.poste.startsWith(QLatin1String("POSTE")));

    // And the cache on disk says the same to the next reader.
    RecordIndex third(dir.path());
    m = byName(third.refresh());
    QCOMPARE(third.filesRead(), 0);
    QCOMPARE(m.value(QStringLiteral("r1.kv2")).summary.poste, QStringLiteral("Poste 8"));
    QVERIFY(!m.contains(QStringLiteral("r3.kv2")));
    // The cache holds the files there are, no more.
    {
        // A separate named connection, opened and dropped inside this block, so the QSqlDatabase
        // and QSqlQuery are gone before removeDatabase is called.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(third.indexPath());
        QVERIFY(db.open());
        QSqlQuery q(QStringLiteral("SELECT file FROM records ORDER BY file"), db);
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        // The removed r3 has no row left, and each listed file has exactly one.
        QCOMPARE(rows, QStringList(m.keys()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    // The records themselves were only read.
    QCOMPARE(readAll(dir.filePath(QStringLiteral("r1.kv2"))), changed);
}

// hashes() keys each SHA-256 hex digest by full path rather than bare name. filesHashed() counts
// the files actually read for hashing in the last call.
void TestRecordIndex::hashesFollowTheFiles()
{
    QTemporaryDir dir;
    // Gives the full path that hashes() uses as its key.
    const auto path = [&dir](const char *name) { return dir.filePath(QLatin1String(name)); };
    const auto sha = [](const QByteArray &bytes) {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    };
    QVERIFY(writeRecordFile(path("r1.kv2"), generatedRecord(1, 3), nullptr));
    QVERIFY(writeRecordFile(path("r2.kv2"), generatedRecord(2, 3), nullptr));
    const QByteArray r1 = readAll(path("r1.kv2"));
    QVERIFY(writeBytes(path("copy of r1.kv2"), r1));

    RecordIndex index(dir.path());
    QVector<IndexedRecord> list = index.refresh();
    QHash<QString, QString> h = index.hashes(list);
    // All three files are hashed on the first listing.
    QCOMPARE(index.filesHashed(), 3);
    // Two copies of one record are one record.
    QCOMPARE(h.value(path("r1.kv2")), sha(r1));
    QCOMPARE(h.value(path("copy of r1.kv2")), sha(r1));
    QCOMPARE(h.value(path("r2.kv2")), sha(readAll(path("r2.kv2"))));

    // A later opening reads no file again, and the listing is still the
    // cache's alone.
    RecordIndex later(dir.path());
    list = later.refresh();
    QCOMPARE(later.filesRead(), 0);
    QCOMPARE(later.hashes(list), h);
    // Hashes are stored with the cache, so a later opening hashes nothing.
    QCOMPARE(later.filesHashed(), 0);

    // A changed file is hashed again, even with the same size and its
    // modification time given back.
    QByteArray changed = r1;
    changed.replace("Poste 7<", "Poste 8<");
    QCOMPARE(changed.size(), r1.size());
    QVERIFY(changed != r1);
    const QDateTime r1Time = QFileInfo(path("r1.kv2")).lastModified();
    QVERIFY(writeBytes(path("r1.kv2"), changed));
    touch(path("r1.kv2"), r1Time);
    h = later.hashes(later.refresh());
    // Only r1 is hashed again, although size and time match its cached row. The copy keeps the old
    // digest.
    QCOMPARE(later.filesHashed(), 1);
    QCOMPARE(h.value(path("r1.kv2")), sha(changed));
    QCOMPARE(h.value(path("copy of r1.kv2")), sha(r1));

    // The cache is only a cache: gone, every hash comes back from the files.
    QVERIFY(QFile::remove(later.indexPath()));
    RecordIndex fresh(dir.path());
    // With the cache file deleted, a fresh index rebuilds the same map by hashing all three files.
    QCOMPARE(fresh.hashes(fresh.refresh()), h);
    QCOMPARE(fresh.filesHashed(), 3);
}

// Enough files for the reading to be shared among threads: each file's row is
// its own, none is missed or read twice, the broken ones among them included.
void TestRecordIndex::largeFolderReadOnAllCores()
{
    QTemporaryDir dir;
    const int count = 100;
    for (int i = 0; i < count; ++i) {
        const QString path = dir.filePath(QStringLiteral("r%1.kv2").arg(i));
        // i % 9 == 4 picks 4, 13, 22, …, 94, which makes 11 files cut to 300 + i bytes. Each has
        // its own length, so results mixed up between files would show.
        if (i % 9 == 4)
            QVERIFY(writeBytes(path, recordToXml(generatedRecord(i, 40)).left(300 + i)));
        else
            QVERIFY(writeRecordFile(path, generatedRecord(i, 40), nullptr));
    }
    RecordIndex index(dir.path());
    const QMap<QString, IndexedRecord> m = byName(index.refresh());
    QCOMPARE(m.size(), count);
    QCOMPARE(index.filesRead(), count);
    // Each name is checked against its own generated record. A row written under the wrong file,
    // or a file read twice and another missed, fails here.
    for (int i = 0; i < count; ++i) {
        const IndexedRecord r = m.value(QStringLiteral("r%1.kv2").arg(i));
        QCOMPARE(r.valid, i % 9 != 4);
        if (r.valid)
            QCOMPARE(summaryFields(r.summary), summaryFields(generatedRecord(i, 0)));
        else
            QVERIFY2(r.error.contains(QStringLiteral("mal formé")), qPrintable(r.error));
    }
    // And as the cache gives them back.
    RecordIndex later(dir.path());
    const QMap<QString, IndexedRecord> cached = byName(later.refresh());
    QCOMPARE(later.filesRead(), 0);
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("r%1.kv2").arg(i);
        QCOMPARE(summaryFields(cached.value(name).summary), summaryFields(m.value(name).summary));
        QCOMPARE(cached.value(name).valid, m.value(name).valid);
    }
}

void TestRecordIndex::unusableIndexIsRebuilt_data()
{
    // Each row either overwrites the built cache with raw bytes or runs SQL on it.
    QTest::addColumn<QByteArray>("cache");
    QTest::addColumn<QString>("sql");
    // 35 characters repeated 200 times make 7000 bytes, none of them in database format.
    QTest::newRow("garbage") << QByteArray("this is not a database, just bytes ").repeated(200) << QString();
    // Only the 16-byte SQLite header. The explicit length keeps its final NUL byte.
    QTest::newRow("truncated") << QByteArray("SQLite format 3\0", 16) << QString();
    QTest::newRow("other schema version") << QByteArray() << QStringLiteral("PRAGMA user_version = 99");
    QTest::newRow("foreign tables") << QByteArray()
                                    << QStringLiteral(
                                           "DROP TABLE records; CREATE TABLE other (x); PRAGMA user_version = 0");
    // Gives r0 a short blob that is not a summary, leaving the other rows intact.
    QTest::newRow("damaged row") << QByteArray()
                                 << QStringLiteral("UPDATE records SET summary = x'1500000003' WHERE file = 'r0.kv2'");
    // Gives r0's row r1's summary: a well-formed row that does not match r0's file.
    QTest::newRow("wrong row") << QByteArray()
                               << QStringLiteral("UPDATE records SET summary = (SELECT summary FROM records WHERE file "
                                                 "= 'r1.kv2') WHERE file = 'r0.kv2'");
}

void TestRecordIndex::unusableIndexIsRebuilt()
{
    QFETCH(QByteArray, cache);
    QFETCH(QString, sql);
    QTemporaryDir dir;
    for (int i = 0; i < 3; ++i)
        QVERIFY(writeRecordFile(dir.filePath(QStringLiteral("r%1.kv2").arg(i)), generatedRecord(i, 3), nullptr));
    RecordIndex index(dir.path());
    // The first refresh builds the cache, which the row then spoils.
    index.refresh();
    if (!cache.isEmpty())
        QVERIFY(writeBytes(index.indexPath(), cache));
    if (!sql.isEmpty()) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tamper"));
            db.setDatabaseName(index.indexPath());
            QVERIFY(db.open());
            // Split on "; " so that each statement runs through its own exec, one statement per
            // query.
            for (const QString &statement : sql.split(QStringLiteral("; "))) {
                QSqlQuery q(db);
                QVERIFY2(q.exec(statement), qPrintable(statement));
            }
            // Closed and out of scope before removeDatabase, so the index gets the file to itself.
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("tamper"));
    }
    const QMap<QString, IndexedRecord> m = byName(index.refresh());
    QCOMPARE(m.size(), 3);
    if (QTest::currentDataTag() == QLatin1String("wrong row")) {
        // A cache that is well-formed but stale is believed while size and
        // time agree: the point of a cache. It does not outlive a change.
        QCOMPARE(index.filesRead(), 0);
        QCOMPARE(summaryFields(m.value(QStringLiteral("r0.kv2")).summary), summaryFields(generatedRecord(1, 0)));
        touch(dir.filePath(QStringLiteral("r0.kv2")), QDateTime::currentDateTime().addSecs(5));
        QCOMPARE(summaryFields(byName(index.refresh()).value(QStringLiteral("r0.kv2")).summary),
            summaryFields(generatedRecord(0, 0)));
        return;
    }
    if (QTest::currentDataTag() == QLatin1String("damaged row")) {
        // The one row that cannot be read back is read from its file again.
        QCOMPARE(index.filesRead(), 1);
        QCOMPARE(summaryFields(m.value(QStringLiteral("r0.kv2")).summary), summaryFields(generatedRecord(0, 0)));
        index.refresh();
        QCOMPARE(index.filesRead(), 0);
        return;
    }
    // Every other spoiled cache is thrown away: all three files are read again and a new cache is
    // written.
    QCOMPARE(index.filesRead(), 3);
    QVERIFY(index.cacheWritten());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(
            summaryFields(m.value(QStringLiteral("r%1.kv2").arg(i)).summary), summaryFields(generatedRecord(i, 0)));
    // Rebuilt for good: the next listing reads nothing.
    index.refresh();
    // filesRead() reports the latest refresh only, so it is 0 here on the same object.
    QCOMPARE(index.filesRead(), 0);
}

// Listed: the lower-case name, the upper-case extension, a hidden file, and a link to a record.
// Not listed: a folder named .kv2, a link to it, a dangling link, and a named pipe.
void TestRecordIndex::onlyRecordFilesAreListed()
{
    QTemporaryDir dir;
    const auto path = [&dir](const char *name) { return dir.filePath(QLatin1String(name)); };
    QVERIFY(writeRecordFile(path("r.kv2"), generatedRecord(1, 3), nullptr));
    QVERIFY(writeRecordFile(path("UPPER.KV2"), generatedRecord(2, 3), nullptr));
    QVERIFY(writeRecordFile(path(".hidden.kv2"), generatedRecord(3, 3), nullptr));
    QVERIFY(QFile::link(path("r.kv2"), path("link.kv2")));
    QVERIFY(QDir().mkdir(path("folder.kv2")));
    QVERIFY(QFile::link(path("folder.kv2"), path("folderlink.kv2")));
    QVERIFY(QFile::link(path("nowhere"), path("dangling.kv2")));
    // A named pipe would block a reader waiting for a writer forever.
    QCOMPARE(::mkfifo(QFile::encodeName(path("pipe.kv2")).constData(), 0600), 0);

    // Each pass builds a new RecordIndex. The first reads the four files, and the second must list
    // the same four from its cache.
    for (int pass = 0; pass < 2; ++pass) { // read, then from the cache
        RecordIndex index(dir.path());
        const QMap<QString, IndexedRecord> m = byName(index.refresh());
        // Expected in QMap order: '.' < 'U' < 'l' < 'r'.
        QCOMPARE(m.keys(), (QStringList {QStringLiteral(".hidden.kv2"), QStringLiteral("UPPER.KV2"),
                               QStringLiteral("link.kv2"), QStringLiteral("r.kv2")}));
        QCOMPARE(index.filesRead(), pass == 0 ? 4 : 0);
        for (const IndexedRecord &r : m)
            QVERIFY2(r.valid, qPrintable(r.fileName));
        const IndexedRecord &link = m.value(QStringLiteral("link.kv2"));
        QCOMPARE(link.summary.poste, generatedRecord(1, 0).poste);
        // The link is listed with its target's size, and with the target's modification time in
        // milliseconds since the epoch.
        QCOMPARE(link.size, QFileInfo(path("r.kv2")).size());
        QCOMPARE(link.modified, QFileInfo(path("r.kv2")).lastModified().toMSecsSinceEpoch());
    }
}

void TestRecordIndex::unwritableCacheListsFromFiles()
{
    QTemporaryDir dir;
    for (int i = 0; i < 3; ++i)
        QVERIFY(writeRecordFile(dir.filePath(QStringLiteral("r%1.kv2").arg(i)), generatedRecord(i, 3), nullptr));
    // A cache that can be neither opened nor replaced: its name is a folder's.
    QVERIFY(QDir(dir.path()).mkdir(QLatin1String(RecordIndex::kFileName)));
    RecordIndex index(dir.path());
    QMap<QString, IndexedRecord> m = byName(index.refresh());
    QCOMPARE(m.size(), 3);
    // The listing still comes from the records, and no cache is reported written.
    QVERIFY(!index.cacheWritten());
    QCOMPARE(m.value(QStringLiteral("r1.kv2")).summary.poste, generatedRecord(1, 0).poste);
    // The folder standing in the way is left where it is.
    QVERIFY(QFileInfo(index.indexPath()).isDir());
}

void TestRecordIndex::readOnlyFolderListsFromFiles()
{
    QTemporaryDir dir;
    for (int i = 0; i < 3; ++i)
        QVERIFY(writeRecordFile(dir.filePath(QStringLiteral("r%1.kv2").arg(i)), generatedRecord(i, 3), nullptr));
    // Owner may read and enter the folder but not write, so no cache file can be created.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(dir.filePath(QStringLiteral("probe")));
    // Some users, root for one, can still write there. Permissions are put back before skipping so
    // QTemporaryDir can remove the folder.
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QSKIP("this user writes into read-only folders");
    }
    RecordIndex index(dir.path());
    const QMap<QString, IndexedRecord> m = byName(index.refresh());
    // Restored before any check, so a failing QCOMPARE still leaves a folder that can be removed.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(m.size(), 3);
    QVERIFY(!index.cacheWritten());
    // No cache file was left behind.
    QVERIFY(!QFileInfo::exists(index.indexPath()));
    QCOMPARE(m.value(QStringLiteral("r1.kv2")).summary.poste, generatedRecord(1, 0).poste);
}

void TestRecordIndex::fileContentsNeverBecomeSql()
{
    QTemporaryDir dir;
    // Field values and a file name holding quotes, semicolons and SQL statements.
    const RecordData r = RecordBuilder(generatedRecord(1, 3))
                             .poste("x'); DROP TABLE records; --")
                             .numTransfo("\"; DELETE FROM records; '");
    QVERIFY(writeRecordFile(dir.filePath(QStringLiteral("o'brien; DROP TABLE records.kv2")), r, nullptr));
    QVERIFY(writeRecordFile(dir.filePath(QStringLiteral("plain.kv2")), generatedRecord(2, 3), nullptr));
    RecordIndex index(dir.path());
    index.refresh();
    RecordIndex later(dir.path());
    const QMap<QString, IndexedRecord> m = byName(later.refresh());
    // The second index reads nothing, so these values come back through the cache.
    QCOMPARE(later.filesRead(), 0);
    // Both rows are still there, so no table was dropped and no row deleted. The texts come back
    // exactly as written.
    QCOMPARE(m.size(), 2);
    const IndexedRecord hostile = m.value(QStringLiteral("o'brien; DROP TABLE records.kv2"));
    QCOMPARE(hostile.summary.poste, r.poste);
    QCOMPARE(hostile.summary.numTransfo, r.numTransfo);
}

void TestRecordIndex::overallVerdict_data()
{
    // One letter per test: P pass, F fail, - no verdict.
    QTest::addColumn<QString>("tests"); // P, F or - for each of the 19
    QTest::addColumn<QString>("ratioL2");
    QTest::addColumn<int>("expected");
    const QString allPass(19, QLatin1Char('P'));
    QString oneFail = allPass;
    // oneFail fails test 7. oneNone leaves the last test, 18, without a verdict. noneAndFail adds
    // a failure of test 0 to that.
    oneFail[7] = QLatin1Char('F');
    QString oneNone = allPass;
    oneNone[18] = QLatin1Char('-');
    QString noneAndFail = oneNone;
    noneAndFail[0] = QLatin1Char('F');
    // 48.78 is 20 000 V / 410 V to two decimals. 49.80 is about 2.1% above it.
    QTest::newRow("all pass, ratios in") << allPass << "48.78" << int(RecordData::Verdict::Pass);
    QTest::newRow("all pass, ratio out") << allPass << "49.80" << int(RecordData::Verdict::Fail);
    // A record whose ratios cannot be judged is not called conforming.
    QTest::newRow("all pass, ratio unmeasured") << allPass << "" << int(RecordData::Verdict::None);
    // The rows show the order of the verdict: any failed test or out-of-range ratio gives Fail,
    // even beside missing verdicts. Otherwise any missing verdict or unmeasured ratio gives None.
    // Only everything passing with ratios in range gives Pass.
    QTest::newRow("one test failed") << oneFail << "48.78" << int(RecordData::Verdict::Fail);
    QTest::newRow("one test without verdict") << oneNone << "48.78" << int(RecordData::Verdict::None);
    QTest::newRow("no verdict, ratio out") << oneNone << "49.80" << int(RecordData::Verdict::Fail);
    QTest::newRow("no verdict and a failure") << noneAndFail << "48.78" << int(RecordData::Verdict::Fail);
    QTest::newRow("nothing run") << QString(19, QLatin1Char('-')) << "" << int(RecordData::Verdict::None);
}

void TestRecordIndex::overallVerdict()
{
    QFETCH(QString, tests);
    QFETCH(QString, ratioL2);
    QFETCH(int, expected);
    RecordBuilder r;
    // The other three ratios stay at 48.78, so only the second one can move the result.
    r.voltages("20 kV", "410 V").vectorGroup("Dyn11").ratios("48.78", ratioL2, "48.78", "48.78");
    for (int i = 0; i < 19; ++i)
        r.verdict(i, tests[i] == QLatin1Char('P') ? RecordData::Verdict::Pass
                : tests[i] == QLatin1Char('F')    ? RecordData::Verdict::Fail
                                                  : RecordData::Verdict::None);
    // Judged on RatioBasis::LineVoltages.
    QCOMPARE(int(::overallVerdict(r.build(), RatioBasis::LineVoltages)), expected);
}

void TestRecordIndex::previousRecord()
{
    QTemporaryDir dir;
    // A day back, so every modification time set below lies in the past.
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    struct File
    {
        const char *name, *poste, *transfo, *date;
        int minutes; // modification time after base
    };
    // Test dates are dd/MM/yyyy. b_prev's poste and transformer differ only in case and spaces,
    // yet it is still found as the same transformer's record. The minutes order the three records
    // of 10/01/2022.
    const File files[] = {
        {"a_old.kv2", "Poste Nord", "T1", "01/03/2019", 0},
        {"b_prev.kv2", " poste NORD ", "t1 ", "15/06/2021", 0},
        {"c_sameday_earlier.kv2", "Poste Nord", "T1", "10/01/2022", 10},
        {"d_current.kv2", "Poste Nord", "T1", "10/01/2022", 20},
        {"e_sameday_later.kv2", "Poste Nord", "T1", "10/01/2022", 30},
        {"f_future.kv2", "Poste Nord", "T1", "11/01/2022", 0},
        {"g_other_transfo.kv2", "Poste Nord", "T2", "09/01/2022", 0},
        {"h_other_poste.kv2", "Poste Sud", "T1", "09/01/2022", 0},
        {"i_bad_date.kv2", "Poste Nord", "T1", "soon", 0},
    };
    for (const File &f : files) {
        const RecordData r
            = RecordBuilder(generatedRecord(1, 2)).poste(f.poste).numTransfo(f.transfo).date(f.date);
        const QString path = dir.filePath(QLatin1String(f.name));
        QVERIFY(writeRecordFile(path, r, nullptr));
        touch(path, base.addSecs(60 * f.minutes));
    }
    RecordIndex index(dir.path());
    const QVector<IndexedRecord> records = index.refresh();
    const auto previousOf
        = [&](const char *date, const QString &file, const char *poste = "Poste Nord", const char *transfo = "T1") {
              // The current record carries only poste, transformer and date. file is its full
              // path, or empty if it is not saved yet.
              const RecordData current = RecordBuilder().poste(poste).numTransfo(transfo).date(date);
              // Returns an index into records, negative when nothing matches.
              const int i = findPreviousRecord(records, current, file);
              return i < 0 ? QString() : records.at(i).fileName;
          };
    const QString current = dir.filePath(QStringLiteral("d_current.kv2"));
    // Same day, earlier file; never itself nor the later one of that day.
    QCOMPARE(previousOf("10/01/2022", current), QStringLiteral("c_sameday_earlier.kv2"));
    QCOMPARE(
        previousOf("10/01/2022", dir.filePath(QStringLiteral("c_sameday_earlier.kv2"))), QStringLiteral("b_prev.kv2"));
    // A record not saved yet follows everything of its day.
    QCOMPARE(previousOf("10/01/2022", QString()), QStringLiteral("e_sameday_later.kv2"));
    QCOMPARE(previousOf("01/01/2022", QString()), QStringLiteral("b_prev.kv2"));
    QCOMPARE(previousOf("15/06/2021", dir.filePath(QStringLiteral("b_prev.kv2"))), QStringLiteral("a_old.kv2"));
    // The oldest record has none before it. i_bad_date is never returned by any of these lookups.
    QCOMPARE(previousOf("01/03/2019", dir.filePath(QStringLiteral("a_old.kv2"))), QString());
    QCOMPARE(previousOf("10/01/2022", QString(), "Poste Nord", "T2"), QStringLiteral("g_other_transfo.kv2"));
    QCOMPARE(previousOf("10/01/2022", QString(), "Poste Est", "T1"), QString());
    // A current record whose date cannot be read gets no previous record.
    QCOMPARE(previousOf("not a date", QString()), QString());
}


// A transformer's newest test is the latest by test date, whatever the files'
// times; on the same date the file changed last. A record saved again under
// another transformer leaves its former one.
void TestRecordIndex::transformersNewestTest()
{
    QTemporaryDir dir;
    // A day back, so every modification time set below lies in the past.
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    struct File
    {
        const char *name, *poste, *transfo, *date, *fabricant;
        int minutes; // modification time after base
    };
    // Each file gets its own fabricant, which marks which record newest() returned.
    const File files[] = {
        {"a_newest_test.kv2", "Poste Nord", "T1", "15/06/2021", "newest test", 0},
        {"b_written_last.kv2", " poste NORD ", "t1 ", "01/03/2019", "written last", 60},
        {"c_bad_date.kv2", "Poste Nord", "T1", "soon", "bad date", 90},
        {"d_same_day.kv2", "Poste Sud", "T2", "10/01/2022", "same day, earlier", 10},
        {"e_same_day.kv2", "Poste Sud", "T2", "10/01/2022", "same day, later", 20},
    };
    for (const File &f : files) {
        const RecordData r = RecordBuilder(generatedRecord(1, 2))
                                 .poste(f.poste)
                                 .numTransfo(f.transfo)
                                 .date(f.date)
                                 .fabricant(QString::fromUtf8(f.fabricant));
        const QString path = dir.filePath(QLatin1String(f.name));
        QVERIFY(writeRecordFile(path, r, nullptr));
        touch(path, base.addSecs(60 * f.minutes));
    }
    TransformerDirectory listed = TransformerDirectory::fromRecords(RecordIndex(dir.path()).refresh());
    // size() counts the five records held, not the two transformers they belong to.
    QCOMPARE(listed.size(), int(std::size(files)));
    const auto fabricantOf = [](const TransformerDirectory &d, const char *poste, const char *transfo) {
        // newest() gives null when the key has no record. The key's parts go through
        // TransformerKey::fold, so "POSTE NORD"/"t1" finds the records saved as "Poste Nord"/"T1"
        // and " poste NORD "/"t1 ".
        const TransformerTest *t
            = d.newest(TransformerKey {TransformerKey::fold(QLatin1String(poste)), TransformerKey::fold(transfo)});
        return t ? t->summary.fabricant : QStringLiteral("none");
    };
    // a's 2021 test date beats b, which was written later but is dated 2019, and c, written last
    // but with an unreadable date.
    QCOMPARE(fabricantOf(listed, "POSTE NORD", "t1"), QStringLiteral("newest test"));
    // On the same test date, e wins because its file was changed 10 minutes after d's.
    QCOMPARE(fabricantOf(listed, "Poste Sud", "T2"), QStringLiteral("same day, later"));
    QCOMPARE(fabricantOf(listed, "Poste Nord", "T2"), QStringLiteral("none"));

    // The newest test saved again as another transformer's, then the next
    // one saved as no transformer's.
    listed.add(dir.filePath(QStringLiteral("a_newest_test.kv2")),
        RecordBuilder().poste("Poste Est").numTransfo("T9").date("01/01/2020").fabricant("moved"), 0);
    QCOMPARE(listed.size(), int(std::size(files)));
    QCOMPARE(fabricantOf(listed, "Poste Nord", "T1"), QStringLiteral("written last"));
    QCOMPARE(fabricantOf(listed, "Poste Est", "T9"), QStringLiteral("moved"));
    // An empty record takes b out of the directory, leaving four. Nord/T1 then falls to c, whose
    // unreadable date does not stop it being the newest once it is the only one left.
    listed.add(dir.filePath(QStringLiteral("b_written_last.kv2")), RecordData(), 0);
    QCOMPARE(fabricantOf(listed, "Poste Nord", "T1"), QStringLiteral("bad date"));
    QCOMPARE(listed.size(), int(std::size(files)) - 1);
}

// Runs the tests without creating a GUI application. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRecordIndex)
#include "tst_recordindex.moc"
