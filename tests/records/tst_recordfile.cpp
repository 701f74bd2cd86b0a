/*
 * Tests writing and reading record files: round trips of ordinary and awkward records, the example
 * file's exact layout, hand-written and hostile input, the bounds on both sides, and saves that
 * fail or die midway. Every refused read must leave the caller's record as it was, and every
 * failed save must leave the earlier file's bytes in place. The same executable also serves as the
 * writer process: main runs childWriter when its first argument is --child, and the full-disk and
 * killed-writer tests start it that way.
 */
#include "records/recordfile.h"
#include "records/savefile.h"
#include "records/xmlreader.h"
#include "records/xmlrecord.h"
#include "tests/support/recordbuilder.h"
#include "tests/support/testfiles.h"
#include "tests/support/tmpfs.h"

#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

// Lets RecordData serve as a column type in data-driven rows.
Q_DECLARE_METATYPE(RecordData)

namespace {

using Verdict = RecordData::Verdict;

// The example record file kept with the test data.
const QString kExample = QStringLiteral(KVX2_RECORDS_DATA "/example.kv2");

// The record the example file holds (no range).
RecordData exampleRecord()
{
    // Built to equal, field by field, what the example file reads as; the range is set as a null
    // string because the file has none.
    return RecordBuilder()
        .date("14/05/2011")
        .numTransfo("7")
        .gamme(QString())
        .verdict(18, Verdict::Fail)
        .ratios("25.01", "25.01", "25.01", "25.00")
        .curve(0, {QPointF(0, 512), QPointF(1, 498)})
        .comment("Transformateur en bon état.\nCuve à repeindre.");
}

// Everything that can go wrong on the way to the file and back.
RecordData awkwardRecord()
{
    // Starts from a blank builder and fills it with escaping hazards: markup characters, quotes,
    // tabs, every kind of line break, a character beyond the BMP, ratios that are not numbers,
    // mixed verdicts and curve points at ±1000000000 and at negative zero.
    return RecordBuilder::blank()
        .releveur("Rémi Çaçôè \"le chef\" <&> ]]>")
        .date("01/02/2012")
        .poste("Poste\tà\ttabulations")
        .codeGdo("  marge  ")
        .numTransfo("ligne 1\r\nligne 2\rligne 3")
        .puissance("Other")
        .fabricant("Ørsted 🔌") // beyond the BMP
        .gamme("Gamme 2")
        .verdict(0, Verdict::Pass)
        .verdict(1, Verdict::Fail) // the rest: no verdict
        .ratios("1,5", QString(), "&amp;", "\"x\"")
        .curve(0, {QPointF(0, 512), QPointF(-3, -15), QPointF(1234567, 999999999)})
        .curve(2, {QPointF(-1000000000, 1000000000), QPointF(-0.0, 7)})
        .curve(5, {QPointF(1000000000, -1000000000)})
        .comment("Deux lignes\r\net un retour\rseul, une tabulation\tfin\n");
}

// Compares one field at a time, so a failure names the field; the nameplate is not compared here.
void compareRecords(const RecordData &a, const RecordData &b)
{
    QCOMPARE(a.releveur, b.releveur);
    QCOMPARE(a.date, b.date);
    QCOMPARE(a.poste, b.poste);
    QCOMPARE(a.codeGdo, b.codeGdo);
    QCOMPARE(a.numTransfo, b.numTransfo);
    QCOMPARE(a.puissance, b.puissance);
    QCOMPARE(a.fabricant, b.fabricant);
    QCOMPARE(a.tensionHt1, b.tensionHt1);
    QCOMPARE(a.fusible, b.fusible);
    QCOMPARE(a.tensionBt, b.tensionBt);
    QCOMPARE(a.gamme, b.gamme);
    for (int i = 0; i < RecordData::kTests; ++i)
        QVERIFY2(a.tests[size_t(i)] == b.tests[size_t(i)], qPrintable(QStringLiteral("test %1").arg(i)));
    for (int i = 0; i < RecordData::kRatios; ++i)
        QCOMPARE(a.ratios[size_t(i)], b.ratios[size_t(i)]);
    for (int i = 0; i < RecordData::kCurves; ++i) {
        const auto &ca = a.curves[size_t(i)];
        const auto &cb = b.curves[size_t(i)];
        QCOMPARE(ca.size(), cb.size());
        for (int k = 0; k < ca.size(); ++k) {
            // Exact, not fuzzy: what was saved is what comes back.
            if (ca[k].x() == cb[k].x() && ca[k].y() == cb[k].y())
                continue;
            // Prints with 17 significant digits, so two doubles that differ only in their last
            // bits still show as different.
            QFAIL(qPrintable(QStringLiteral("curve %1 point %2: %3,%4 vs %5,%6")
                                 .arg(i)
                                 .arg(k)
                                 .arg(ca[k].x(), 0, 'g', 17)
                                 .arg(ca[k].y(), 0, 'g', 17)
                                 .arg(cb[k].x(), 0, 'g', 17)
                                 .arg(cb[k].y(), 0, 'g', 17)));
        }
    }
    QCOMPARE(a.comment, b.comment);
    QCOMPARE(a.recup, b.recup);
}

const int kBigCurve = 8000; // points per curve: a save takes a good part of a second

// Appends kBigCurve points to every curve after the awkward record's own. y = (i × 7919) mod 4096
// − 2048 stays within −2048 … 2047; for example, i = 1 gives 3823 − 2048 = 1775. The releveur
// "nouveau" marks a file written from this record.
RecordData bigRecord()
{
    RecordData big = awkwardRecord();
    big.releveur = QStringLiteral("nouveau");
    for (auto &curve : big.curves) {
        for (int i = 0; i < kBigCurve; ++i)
            curve.append(QPointF(i, (i * 7919) % 4096 - 2048));
    }
    return big;
}

// The child side of the tests that need a writer to die or fail midway.
// "limited": the kernel kills the process (SIGXFSZ) as soon as a write goes
// past the size limit, a crash right in the middle of putting the bytes on
// disk. "full": the same limit makes the write fail instead, as a full disk
// does; the reason goes to stdout. "forever": saves over and over until
// killed.
int childWriter(const QByteArray &mode, const QString &path, qint64 limit)
{
    const RecordData big = bigRecord();
#ifdef Q_OS_UNIX
    if (mode == "limited" || mode == "full") {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // process.
        if (mode == "full")
            std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are both set to the byte count from the command line.
        const rlimit cap = {rlim_t(limit), rlim_t(limit)};
        setrlimit(RLIMIT_FSIZE, &cap);
        QString error;
        // Exits 0 if the save fits. Otherwise the reason goes to stdout and the exit code is 3,
        // which saveFailureIsTold expects.
        if (writeRecordFile(path, big, &error))
            return 0;
        std::printf("%s\n", qPrintable(error));
        return 3;
    }
#else
    Q_UNUSED(limit)
#endif
    if (mode != "forever")
        return 2;
    // The flushed "ready" lets the parent's waitForReadyRead return just before the saving loop
    // starts.
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        // Exits with 1 as soon as a save fails, so being killed is the only other way out of the
        // loop.
        if (!writeRecordFile(path, big, nullptr))
            return 1;
    }
}

// The largest record the program can write: every text at its bound in the
// characters that take the most bytes, six curves full of the widest points.
RecordData recordAtTheBounds()
{
    RecordData r;
    const QString text(RecordData::kMaxTextChars, QLatin1Char('&')); // "&amp;" in a text
    const QString attribute(RecordData::kMaxTextChars, QLatin1Char('"')); // "&quot;" in an attribute
    // Every info field is reached through its member pointer in kRecordInfoFields.
    for (const RecordInfoField &f : kRecordInfoFields)
        r.*f.field = text;
    // Nameplate and ratios are written as attributes, where each quote grows to "&quot;".
    r.nameplate = {attribute, attribute, attribute, attribute};
    r.ratios = {attribute, attribute, attribute, attribute};
    r.comment = QString(RecordData::kMaxCommentChars, QLatin1Char('"'));
    r.recup = QString(RecordData::kMaxRecupChars, QLatin1Char('"'));
    // The negative bound takes the most characters, one more than the positive bound for its sign.
    const double widest = -double(RecordData::kMaxCoordinate);
    for (auto &curve : r.curves)
        curve = QVector<QPointF>(RecordData::kMaxCurvePoints, QPointF(widest, widest));
    return r;
}

// A record file whose only curve holds the given point.
QByteArray oneCurve(const QByteArray &num, const QByteArray &point)
{
    return "<?xml version='1.0' encoding='UTF-8'?>\n<DaxoKelvorantum>\n <graph>\n  <curve num=\"" + num
        + "\">\n   <point " + point + "/>\n  </curve>\n </graph>\n</DaxoKelvorantum>\n";
}

} // namespace

class TestRecordFile : public QObject
{
    Q_OBJECT

private slots:
    // Some checks read the debug lines, off outside debug builds.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("kvx2.*.debug=true")); }
    void exampleFileLayout();
    void savedFilesReadBack_data();
    void savedFilesReadBack();
    void xmllintAcceptsSavedFiles();
    void handWrittenFileOpens();
    void refusedContent_data();
    void refusedContent();
    void refusedPaths();
    void hostileCurveValues_data();
    void hostileCurveValues();
    void boundsOnEachSide_data();
    void boundsOnEachSide();
    void recordAtTheBoundsOpens();
    void configAtItsBoundOpens();
    void failedSyncKeepsTheOldFile();
    void writerKeepsToTheBounds_data();
    void writerKeepsToTheBounds();
    void missingSections();
    void saveFailureIsTold();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void killedWriterLeavesOldFile();
};

// The saved file must match the example file byte for byte on every line, and the example file
// must read back into the same record.
void TestRecordFile::exampleFileLayout()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Poste 14_7_451.kv2");
    QString error;
    QVERIFY2(writeRecordFile(path, exampleRecord(), &error), qPrintable(error));
    // Line by line: declaration, document type, one space per level,
    // empty-element tags, text elements on one line, UTF-8.
    const QList<QByteArray> expected = readAll(kExample).split('\n');
    const QList<QByteArray> written = readAll(path).split('\n');
    // Compares line by line first, so a mismatch points at its line, and only then the line
    // counts.
    for (int i = 0; i < qMin(expected.size(), written.size()); ++i)
        QCOMPARE(written.at(i), expected.at(i));
    QCOMPARE(written.size(), expected.size());

    RecordData back;
    QVERIFY2(readRecordFile(kExample, &back, &error), qPrintable(error));
    compareRecords(back, exampleRecord());
}

// Each row gives a record to save and the record the saved file must read back as.
void TestRecordFile::savedFilesReadBack_data()
{
    QTest::addColumn<RecordData>("saved");
    QTest::addColumn<RecordData>("expected");

    QTest::newRow("every field empty, no curve, no verdict") << RecordData() << RecordData();
    QTest::newRow("accents, line breaks, markup, exact numbers") << awkwardRecord() << awkwardRecord();

    // Text from the serial line: what XML 1.0 cannot carry is left out.
    RecordData noisy = awkwardRecord();
    // NUL, 0x1 and ESC, lone surrogates and U+FFFE cannot appear in XML 1.0, so they are left out;
    // everything around them stays, CR LF and the "[0m" after ESC included.
    noisy.recup = QStringLiteral("RESULT 01\r\nV. 0 P 0 Y ") + QChar(0) + QChar(1) + QChar(0x1b) + QStringLiteral("[0m")
        + QChar(0xD800) + QStringLiteral("fin") + QChar(0xFFFE) + QChar(0xDC00);
    // DEL (0x7f) is allowed in XML 1.0 and stays, while backspace (0x8) is left out.
    noisy.gamme = QStringLiteral("G\x7f") + QChar(0x8) + QStringLiteral("2");
    // Vertical tab and form feed are left out as well.
    noisy.comment = QStringLiteral("a") + QChar(0xB) + QChar(0xC) + QStringLiteral("b");
    RecordData cleaned = noisy;
    cleaned.recup = QStringLiteral("RESULT 01\r\nV. 0 P 0 Y [0mfin");
    cleaned.gamme = QStringLiteral("G\x7f") + QStringLiteral("2");
    cleaned.comment = QStringLiteral("ab");
    QTest::newRow("control characters from the line") << noisy << cleaned;
}

void TestRecordFile::savedFilesReadBack()
{
    QFETCH(RecordData, saved);
    QFETCH(RecordData, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("r.kv2");
    QString error;
    QVERIFY2(writeRecordFile(path, saved, &error), qPrintable(error));
    RecordData back;
    // The first row expects an empty releveur, so this text must not survive the read.
    back.releveur = QStringLiteral("overwritten");
    QVERIFY2(readRecordFile(path, &back, &error), qPrintable(error));
    compareRecords(back, expected);

    // Readers that know nothing of "no verdict" see a failed test.
    const QByteArray text = readAll(path);
    QCOMPARE(text.count("<test "), RecordData::kTests);
    // Coordinates as plain integers: no decimal point, no exponent, no "inf".
    const QRegularExpression coordinate(QStringLiteral(" [xy]=\"([^\"]*)\""));
    // Anchored at both ends, so the whole attribute value must be an optional minus followed by
    // digits.
    const QRegularExpression plain(QStringLiteral("^-?[0-9]+$"));
    for (auto it = coordinate.globalMatch(QString::fromUtf8(text)); it.hasNext();) {
        const QString value = it.next().captured(1);
        QVERIFY2(plain.match(value).hasMatch(), qPrintable(value));
    }
    // A test with no verdict is written with res 0 plus sans_resultat 1, and its text names its
    // number.
    if (saved.tests[5] == Verdict::None)
        QVERIFY(text.contains("<test num=\"5\" res=\"0\" sans_resultat=\"1\" text=\"Resultat test 5\"/>"));
}

void TestRecordFile::xmllintAcceptsSavedFiles()
{
    // The test is skipped where xmllint cannot be found on PATH.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        QSKIP("xmllint not installed (package libxml2-utils)");
    QTemporaryDir dir;
    RecordData noisy = awkwardRecord();
    // Appends every control character below 0x20, then a lone high surrogate, and puts U+FFFF in
    // the releveur; the saved file must still pass xmllint.
    for (ushort c = 0; c < 0x20; ++c)
        noisy.recup += QChar(c);
    noisy.recup += QChar(0xDBFF);
    noisy.releveur += QChar(0xFFFF);
    const std::pair<const char *, RecordData> records[]
        = {{"empty", RecordData()}, {"example", exampleRecord()}, {"noisy", noisy}};
    for (const auto &[name, rec] : records) {
        const QString path = dir.filePath(QLatin1String(name) + QLatin1String(".kv2"));
        QVERIFY(writeRecordFile(path, rec, nullptr));
        QProcess lint;
        // Merged channels, so xmllint's complaints end up in the failure message.
        lint.setProcessChannelMode(QProcess::MergedChannels);
        lint.start(xmllint, {QStringLiteral("--noout"), path});
        QVERIFY(lint.waitForFinished(30000));
        QVERIFY2(lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0,
            qPrintable(QLatin1String(name) + QLatin1String(": ") + QString::fromLocal8Bit(lint.readAll())));
    }
}

void TestRecordFile::handWrittenFileOpens()
{
    // Another program's idea of the same record: other encoding, CRLF, the
    // sections, tests and attributes in other orders, gaps, duplicates, extras.
    QByteArray text = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
        "<!DOCTYPE DaxoXML>\n"
        "<!-- saisi a la main -->\n"
        "<DaxoKelvorantum version=\"2\">\n"
        "  <extra a=\"b\"><test num=\"0\" res=\"0\"/></extra>\n"
        "  <recup text=\"l1&#10;l2\"/>\n"
        "  <graph>\n"
        "    <curve num=\"3\"><point y=\"-15\" x=\"12\"/><point x=\" +7 \" y=\"\"/><point/><other/></curve>\n"
        "    <curve num=\"3\"><point x=\"9\" y=\"9\"/></curve>\n"
        "    <curve num=\"0\"><point y=\"498\" x=\"1\"/><point x=\"0\" y=\"512\"/></curve>\n"
        "  </graph>\n"
        "  <rapports><rapport val=\"25.00\" num=\"3\"/><rapport num=\"0\" val=\"25.01\" unite=\"\"/></rapports>\n"
        "  <tests>\n"
        "    <test text=\"Resultat test 18\" res=\"1\" num=\"18\"/>\n"
        "    <test res=\"1\" num=\"17\" text=\"x\" sans_resultat=\"1\"/>\n"
        "    <test num=\"6\" res=\"1\"/>\n"
        "    <test num=\"4\" res=\"true\"/>\n"
        "    <test num=\"3\" res=\"2\"/>\n"
        "    <test num=\"2\" res=\"\"/>\n"
        "    <test num=\"2\" res=\"1\"/>\n"
        "    <test num=\"1\" res=\"0\" sans_resultat=\"1\"/>\n"
        "    <test res=\"1\"/>\n"
        "  </tests>\n"
        "  <info><tension_bt>410 V</tension_bt><releveur>Ren\xe9 \xc7\x61</releveur><date>14/05/2011</date>"
        "<inconnu>z</inconnu><poste>Poste 14</poste></info>\n"
        "  <comment extra=\"1\" text=\"deux&#xA;lignes\"/>\n"
        "</DaxoKelvorantum>\n");
    // Every LF becomes CR LF, so the reader must accept CRLF line ends throughout.
    text.replace("\n", "\r\n");
    QTemporaryDir dir;
    const QString path = dir.filePath("main.kv2");
    QVERIFY(writeBytes(path, text));

    RecordData r;
    QString error;
    QVERIFY2(readRecordFile(path, &r, &error), qPrintable(error));
    QCOMPARE(r.releveur, QStringLiteral("René Ça"));
    QCOMPARE(r.date, QStringLiteral("14/05/2011"));
    QCOMPARE(r.poste, QStringLiteral("Poste 14"));
    QCOMPARE(r.tensionBt, QStringLiteral("410 V"));
    // fabricant is absent from the info section and reads as empty.
    QCOMPARE(r.fabricant, QString());

    // Found by number whatever the order; a missing attribute reads as 0.
    QCOMPARE(r.tests[0], Verdict::Pass);
    // sans_resultat 1 makes test 1 have no verdict even though res is 0.
    QCOMPARE(r.tests[1], Verdict::None);
    QCOMPARE(r.tests[2], Verdict::Fail); // the first test 2 counts
    // res "2" and res "true" are not 1, so both read as a fail.
    QCOMPARE(r.tests[3], Verdict::Fail);
    QCOMPARE(r.tests[4], Verdict::Fail);
    QCOMPARE(r.tests[5], Verdict::None); // not in the file
    QCOMPARE(r.tests[6], Verdict::Pass);
    QCOMPARE(r.tests[17], Verdict::Pass); // a pass is a pass
    QCOMPARE(r.tests[18], Verdict::Pass);

    QCOMPARE(r.ratios[0], QStringLiteral("25.01"));
    // There is no rapport numbered 1, so that ratio stays empty.
    QCOMPARE(r.ratios[1], QString());
    QCOMPARE(r.ratios[3], QStringLiteral("25.00"));

    // Points keep their order from the file, whichever attribute comes first.
    QCOMPARE(r.curves[0], QVector<QPointF>({QPointF(1, 498), QPointF(0, 512)}));
    // Only the first curve numbered 3 is read. " +7 " reads as 7, an empty y and a bare point read
    // as 0, and the other element is skipped.
    QCOMPARE(r.curves[3], QVector<QPointF>({QPointF(12, -15), QPointF(7, 0), QPointF(0, 0)}));
    QVERIFY(r.curves[1].isEmpty());

    // The character references &#xA; and &#10; both give LF.
    QCOMPARE(r.comment, QStringLiteral("deux\nlignes"));
    QCOMPARE(r.recup, QStringLiteral("l1\nl2"));
}

void TestRecordFile::refusedContent_data()
{
    // The reason column holds a fragment that the error text of each refusal must contain.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    const QByteArray example = readAll(kExample);
    QVERIFY(!example.isEmpty());

    QTest::newRow("not XML") << QByteArray("PK\x03\x04\x14\x00 binary \xff\xfe", 16) << "mal formé";
    QTest::newRow("empty") << QByteArray() << "mal formé";
    // Half the example file ends inside an element, so it is not well-formed.
    QTest::newRow("truncated") << example.left(example.size() / 2) << "mal formé";
    QTest::newRow("reference to a control character")
        << QByteArray("<DaxoKelvorantum><comment text=\"&#1;\"/></DaxoKelvorantum>") << "mal formé";
    QTest::newRow("attribute given twice")
        << QByteArray("<DaxoKelvorantum><comment text=\"a\" text=\"b\"/></DaxoKelvorantum>") << "mal formé";
    // Any document with an internal subset is refused with the same reason, this one with nested
    // entities included.
    QTest::newRow("entity bomb") << QByteArray(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE DaxoXML [\n"
        " <!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n"
        " <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
        " <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
        " <!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
        " <!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
        "]>\n<DaxoKelvorantum><info><releveur>&e;&e;&e;&e;</releveur></info></DaxoKelvorantum>\n")
                                 << "DTD interne";
    QTest::newRow("external entity") << QByteArray(
        "<!DOCTYPE DaxoXML [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<DaxoKelvorantum><info><releveur>&x;</releveur></info></DaxoKelvorantum>")
                                     << "DTD interne";
    QTest::newRow("empty internal subset") << QByteArray("<!DOCTYPE DaxoXML []><DaxoKelvorantum/>") << "DTD interne";
    // With only an external DTD named, a reference to an undeclared entity is refused.
    QTest::newRow("undeclared entity behind an external DTD") << QByteArray(
        "<!DOCTYPE DaxoXML SYSTEM \"daxo.dtd\"><DaxoKelvorantum><comment text=\"\"/>&x;"
        "</DaxoKelvorantum>") << "entité";
    QTest::newRow("another root") << QByteArray("<?xml version='1.0'?><KelvorantumConf/>") << "DaxoKelvorantum";

    // Nesting one hundred thousand deep must be refused for its depth.
    QByteArray deep = "<DaxoKelvorantum>" + QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000)
        + "</DaxoKelvorantum>";
    QTest::newRow("nested a hundred thousand deep") << deep << "niveaux";

    // One element with one hundred thousand attributes must be refused for its attribute count.
    QByteArray wide = "<DaxoKelvorantum><info ";
    for (int i = 0; i < 100000; ++i)
        wide += "a" + QByteArray::number(i) + "=\"\" ";
    QTest::newRow("a hundred thousand attributes") << wide + "/></DaxoKelvorantum>"
                                                   << "attributs";
}

void TestRecordFile::refusedContent()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("hostile.kv2");
    QVERIFY(writeBytes(path, content));

    // The record starts as the example record, so the final comparison catches any field a failed
    // read touched.
    RecordData rec = exampleRecord();
    QString error;
    QVERIFY(!readRecordFile(path, &rec, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    compareRecords(rec, exampleRecord()); // the caller's data is untouched
}

void TestRecordFile::refusedPaths()
{
    QTemporaryDir dir;
    const QString big = dir.filePath("big.kv2");
    {
        // Sparse: costs no disk.
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One byte past kMaxFileSize; the size alone must make the read refuse.
        QVERIFY(f.resize(xmlrecord::kMaxFileSize + 1));
    }
    const std::pair<QString, const char *> cases[] = {
        {dir.filePath("absent.kv2"), "introuvable"},
        {dir.path(), "pas un fichier"},
        {big, "trop volumineux"},
    };
    // An absent file, a directory and an oversized file: each has its own reason, and the record
    // stays untouched.
    for (const auto &[path, reason] : cases) {
        RecordData rec = exampleRecord();
        QString error;
        QVERIFY(!readRecordFile(path, &rec, &error));
        QVERIFY2(error.contains(QString::fromUtf8(reason)), qPrintable(error));
        compareRecords(rec, exampleRecord());
    }
}

void TestRecordFile::hostileCurveValues_data()
{
    QTest::addColumn<QByteArray>("num");
    QTest::addColumn<QByteArray>("x");
    QTest::addColumn<double>("read"); // NaN: refused
    QTest::addColumn<QString>("reason");
    const double refused = qQNaN();
    // Error texts begin with the element, its line and curve, and the attribute name, then give
    // the value in « » quotes.
    const QString point = QStringLiteral("élément point (ligne 5, courbe 0) : x=");
    QTest::newRow("the bound") << QByteArray("0") << QByteArray("-1000000000") << -1e9 << QString();
    // A missing x reads as 0, and curve 5 is a valid number.
    QTest::newRow("missing reads as 0") << QByteArray("5") << QByteArray() << 0.0 << QString();
    QTest::newRow("letters after digits") << QByteArray("0") << QByteArray("5abc") << refused << point + "« 5abc »";
    QTest::newRow("decimal") << QByteArray("0") << QByteArray("12.5") << refused << point + "« 12.5 »";
    QTest::newRow("exponent") << QByteArray("0") << QByteArray("1e308") << refused << point + "« 1e308 »";
    // The check only needs the start of the message, so no value is given here.
    QTest::newRow("beyond 10^9") << QByteArray("0") << QByteArray("1000000001") << refused << point;
    // A 309-digit value is shown cut short, ending in an ellipsis.
    QTest::newRow("309 digits") << QByteArray("0") << "1" + QByteArray(308, '0') << refused
                                << point + "« 100000000000000000000000…";
    QTest::newRow("NaN") << QByteArray("0") << QByteArray("nan") << refused << point + "« nan »";
    QTest::newRow("infinity") << QByteArray("0") << QByteArray("-inf") << refused << point + "« -inf »";
    const QString curve = QStringLiteral("élément curve (ligne 4) : num=");
    QTest::newRow("curve number with a letter") << QByteArray("1z") << QByteArray("1") << refused << curve + "« 1z »";
    // Curve numbers run from 0 to 5, so 6 is refused.
    QTest::newRow("curve number 6") << QByteArray("6") << QByteArray("1") << refused << curve + "« 6 »";
}

void TestRecordFile::hostileCurveValues()
{
    QFETCH(QByteArray, num);
    QFETCH(QByteArray, x);
    QFETCH(double, read);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("values.kv2");
    // A null x leaves the attribute out of the point altogether.
    QVERIFY(writeBytes(path, oneCurve(num, (x.isNull() ? QByteArray() : "x=\"" + x + "\" ") + "y=\"1\"")));
    RecordData rec = exampleRecord();
    QString error;
    const bool ok = readRecordFile(path, &rec, &error);
    if (qIsNaN(read)) {
        QVERIFY(!ok);
        QVERIFY2(error.startsWith(reason), qPrintable(error));
        compareRecords(rec, exampleRecord());
    } else {
        QVERIFY2(ok, qPrintable(error));
        // The point lands in the curve its num attribute names.
        QCOMPARE(rec.curves[size_t(num.toInt())], QVector<QPointF>({QPointF(read, 1)}));
    }
}

void TestRecordFile::boundsOnEachSide_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason"); // empty: accepted
    // The depth counts the root, so nested(64) is the root plus 63 levels of a.
    const auto nested = [](int depth) {
        return "<DaxoKelvorantum>" + QByteArray("<a>").repeated(depth - 1) + QByteArray("</a>").repeated(depth - 1)
            + "</DaxoKelvorantum>";
    };
    QTest::newRow("64 levels") << nested(xmlreader::kMaxDepth) << QString();
    QTest::newRow("65 levels") << nested(xmlreader::kMaxDepth + 1) << QStringLiteral("plus de 64 niveaux");
    const auto attributes = [](int count) {
        QByteArray tag = "<DaxoKelvorantum><comment";
        for (int i = 0; i < count; ++i)
            tag += " a" + QByteArray::number(i) + "=\"\"";
        return tag + "/></DaxoKelvorantum>";
    };
    QTest::newRow("64 attributes") << attributes(xmlreader::kMaxAttributesPerElement) << QString();
    QTest::newRow("65 attributes") << attributes(xmlreader::kMaxAttributesPerElement + 1)
                                   << QStringLiteral("plus de 64 attributs");
    // Every point is empty and reads as (0, 0); only the count matters.
    const auto points = [](int count) {
        return "<DaxoKelvorantum><graph><curve num=\"4\">" + QByteArray("<point/>").repeated(count)
            + "</curve></graph></DaxoKelvorantum>";
    };
    const auto comment = [](int size) {
        return "<DaxoKelvorantum><comment text=\"" + QByteArray(size, 'c') + "\"/></DaxoKelvorantum>";
    };
    QTest::newRow("longest comment") << comment(RecordData::kMaxCommentChars) << QString();
    // The message gives the count found, kMaxCommentChars + 1, which is 1048577.
    QTest::newRow("comment a character too long")
        << comment(RecordData::kMaxCommentChars + 1) << QStringLiteral("le champ comment a 1048577 caractères");
    QTest::newRow("a million points") << points(RecordData::kMaxCurvePoints) << QString();
    QTest::newRow("a million and one points")
        << points(RecordData::kMaxCurvePoints + 1) << QStringLiteral("courbe 4 : plus de 1000000 points");
}

void TestRecordFile::boundsOnEachSide()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("bound.kv2");
    QVERIFY(writeBytes(path, content));
    RecordData rec;
    QString error;
    // The read succeeds exactly when the row gives no reason. An empty reason is contained in any
    // error text, so the second check only bites on refusals.
    QCOMPARE(readRecordFile(path, &rec, &error), reason.isEmpty());
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void TestRecordFile::recordAtTheBoundsOpens()
{
    // The largest record a save can write stays within the reader's file
    // bound, and a file of exactly that size opens with it all.
    QTemporaryDir dir;
    const QString path = dir.filePath("bounds.kv2");
    const RecordData widest = recordAtTheBounds();
    QString error;
    QVERIFY2(writeRecordFile(path, widest, &error), qPrintable(error));
    const qint64 written = QFileInfo(path).size();
    qInfo("record at the bounds: %lld bytes, bound %lld", written, xmlrecord::kMaxFileSize);
    QVERIFY(written <= xmlrecord::kMaxFileSize);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        // Pads with blanks after the root up to exactly kMaxFileSize; whitespace after the
        // document's end is allowed.
        const QByteArray padding(int(xmlrecord::kMaxFileSize - written), ' ');
        QCOMPARE(f.write(padding), qint64(padding.size()));
    }
    QCOMPARE(QFileInfo(path).size(), xmlrecord::kMaxFileSize);
    RecordData back;
    QVERIFY2(readRecordFile(path, &back, &error), qPrintable(error));
    compareRecords(back, widest);
    // The nameplate is checked here because compareRecords does not look at it.
    QCOMPARE(back.nameplate.uk, widest.nameplate.uk);
}

void TestRecordFile::configAtItsBoundOpens()
{
    // config.xml's reader takes a file of exactly its bound and refuses one
    // byte more. Padded with one comment after the root: a sparse file would
    // read as NUL bytes, which no XML document may hold.
    QTemporaryDir dir;
    const QString path = dir.filePath("config.xml");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray bytes("<?xml version=\"1.0\"?>\n<config><langue>fr</langue></config>\n<!--");
        // Room is kept for the three characters of "-->", so the total comes to exactly
        // kMaxFileSize.
        bytes.append(QByteArray(int(xmlreader::kMaxFileSize - bytes.size() - 3), ' ')).append("-->");
        QCOMPARE(f.write(bytes), xmlreader::kMaxFileSize);
    }
    {
        const xmlreader reader(path);
        QVERIFY2(reader.isValid(), qPrintable(reader.errorString()));
        QCOMPARE(reader.childText("langue", reader.findElement("config")), QStringLiteral("fr"));
    }
    // Growing the file by one byte must make the reader refuse it for its size.
    QVERIFY(QFile::resize(path, xmlreader::kMaxFileSize + 1));
    const xmlreader reader(path);
    QVERIFY(!reader.isValid());
    QVERIFY2(reader.errorString().contains("trop volumineux"), qPrintable(reader.errorString()));
}

void TestRecordFile::failedSyncKeepsTheOldFile()
{
    // A disk that fails to sync: the save fails with the system's reason,
    // the file keeps its old bytes and no temporary file is left beside it.
    QTemporaryDir dir;
    const QString path = dir.filePath("r.kv2");
    QVERIFY(writeRecordFile(path, exampleRecord(), nullptr));
    const QByteArray before = readAll(path);
    RecordData changed = exampleRecord();
    changed.comment = QStringLiteral("changé");
    // A sync that always fails with EIO. setSyncToDisk returns the call it replaces, and that call
    // is put back right after the save, before any check that could return early.
    const SyncToDisk failing = [](int) {
        errno = EIO;
        return -1;
    };
    const SyncToDisk system = setSyncToDisk(failing);
    QString error;
    const bool saved = writeRecordFile(path, changed, &error);
    setSyncToDisk(system);
    QVERIFY(!saved);
    // The error must embed the system's own text for EIO.
    QCOMPARE(error, QStringLiteral("écriture impossible (%1)").arg(QString::fromLocal8Bit(std::strerror(EIO))));
    QCOMPARE(readAll(path), before);
    // Hidden files are listed too, so a leftover temporary file would show here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"r.kv2"});
    // The system's call is back in place.
    QVERIFY2(writeRecordFile(path, changed, &error), qPrintable(error));
}

void TestRecordFile::writerKeepsToTheBounds_data()
{
    // field picks which bound the record breaks; reason is the start of the error the save must
    // give.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a curve point too many") << 0 << "la courbe 2 a 1000001 points";
    QTest::newRow("debug text") << 1 << "le champ recup a 16777217 caractères";
    QTest::newRow("comment") << 2 << "le champ comment a 1048577 caractères";
    QTest::newRow("surveyor") << 3 << "le champ releveur a 32768 caractères";
    // Points are numbered from 0 in the message, so index 1 is "le point 1".
    QTest::newRow("half a sample") << 4 << "le point 1 de la courbe 5 (0.5 ; 1)";
    QTest::newRow("beyond 10^9") << 5 << "le point 1 de la courbe 5 (1 ; -1000000001)";
    QTest::newRow("not a number") << 6 << "le point 1 de la courbe 5 (1 ; nan)";
    QTest::newRow("infinite") << 7 << "le point 1 de la courbe 5 (inf ; 1)";
}

void TestRecordFile::writerKeepsToTheBounds()
{
    // Nothing is written that would not open again; the old file stays.
    QFETCH(int, field);
    QFETCH(QString, reason);
    RecordData rec = exampleRecord();
    // Curve 5 gets two points, so cases 4 to 7 can spoil the second one.
    rec.curves[5] = {QPointF(0, 0), QPointF(1, 1)};
    switch (field) {
    case 0:
        rec.curves[2] = QVector<QPointF>(RecordData::kMaxCurvePoints + 1, QPointF(1, 1));
        break;
    case 1:
        rec.recup = QString(RecordData::kMaxRecupChars + 1, QLatin1Char('r'));
        break;
    case 2:
        rec.comment = QString(RecordData::kMaxCommentChars + 1, QLatin1Char('c'));
        break;
    case 3:
        rec.releveur = QString(RecordData::kMaxTextChars + 1, QLatin1Char('n'));
        break;
    case 4:
        rec.curves[5][1] = QPointF(0.5, 1);
        break;
    case 5:
        rec.curves[5][1] = QPointF(1, -1000000001);
        break;
    case 6:
        rec.curves[5][1] = QPointF(1, qQNaN());
        break;
    case 7:
        rec.curves[5][1] = QPointF(qInf(), 1);
        break;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("r.kv2");
    // A good save first, so the refused save has bytes on disk to leave alone.
    QVERIFY(writeRecordFile(path, exampleRecord(), nullptr));
    const QByteArray before = readAll(path);
    QString error;
    QVERIFY(!writeRecordFile(path, rec, &error));
    QVERIFY2(error.startsWith(reason), qPrintable(error));
    QCOMPARE(readAll(path), before);
}

void TestRecordFile::missingSections()
{
    QTemporaryDir dir;
    const QString other = dir.filePath("other.kv2");
    // A root other than DaxoKelvorantum: the read fails, and each missing section is logged at
    // debug level in the order listed.
    QVERIFY(writeBytes(other, "<Daxo><info><releveur>x</releveur></info></Daxo>"));
    for (const char *m : {"m_root isNull", "m_info isNull", "m_tests isNull", "m_rapports isNull", "m_graph isNull",
             "m_comment isNull", "m_recup isNull"})
        QTest::ignoreMessage(QtDebugMsg, m);
    RecordData rec;
    QString error;
    QVERIFY(!readRecordFile(other, &rec, &error));

    // A record root without sections is an empty record.
    const QString bare = dir.filePath("bare.kv2");
    // A record root holding only an empty tests section.
    QVERIFY(writeBytes(bare, "<DaxoKelvorantum><tests/></DaxoKelvorantum>"));
    for (const char *m : {"m_info isNull", "m_rapports isNull", "m_graph isNull", "m_comment isNull", "m_recup isNull",
             "getComData(): can't get comment data"})
        QTest::ignoreMessage(QtDebugMsg, m);
    rec = exampleRecord();
    QVERIFY2(readRecordFile(bare, &rec, &error), qPrintable(error));
    // The read must succeed and empty every field, including those the example record filled.
    compareRecords(rec, RecordData());
}

void TestRecordFile::saveFailureIsTold()
{
    QTemporaryDir dir;
    QString error;
    // A path under folders that do not exist must fail with a reason.
    QVERIFY(!writeRecordFile(dir.filePath("no/such/folder/r.kv2"), exampleRecord(), &error));
    QVERIFY(!error.isEmpty());

#ifdef Q_OS_UNIX
    // The disk fills up in the middle of the save: told, the old file kept.
    const QString path = dir.filePath("r.kv2");
    QVERIFY(writeRecordFile(path, exampleRecord(), nullptr));
    const QByteArray before = readAll(path);
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--child"), QStringLiteral("full"), path, QString::number(before.size() * 2)});
    QVERIFY(writer.waitForFinished(60000));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    // Exit code 3 is the child's way of saying its save failed and its reason is on stdout.
    QCOMPARE(writer.exitCode(), 3);
    const QByteArray reason = writer.readAllStandardOutput().trimmed();
    QVERIFY(!reason.isEmpty());
    qInfo("told: %s", reason.constData());
    QCOMPARE(readAll(path), before);
#endif
}

void TestRecordFile::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<RecordData>("record");
    // Bytes left free on the small disk before the save.
    QTest::addColumn<qint64>("freeBytes");
    // A small file fails only when its buffer reaches the disk, at the flush;
    // a large one in the middle of its writing.
    RecordData small = exampleRecord();
    small.releveur = QStringLiteral("nouveau");
    QTest::newRow("small record over an existing one") << small << qint64(0);
    QTest::newRow("large record over an existing one") << bigRecord() << qint64(256 * 1024);
}

void TestRecordFile::fullDiskKeepsOldFile()
{
    QFETCH(RecordData, record);
    QFETCH(qint64, freeBytes);
    // A tmpfs of 1 MiB; the test is skipped where one cannot be mounted.
    SmallTmpfs disk(1024 * 1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.whyNot()));
    const QString path = disk.filePath("r.kv2");
    QVERIFY(writeRecordFile(path, exampleRecord(), nullptr));
    const QByteArray before = readAll(path);
    QVERIFY(disk.fill(freeBytes));

    QString error;
    QVERIFY(!writeRecordFile(path, record, &error));
    qInfo("told: %s", qPrintable(error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(path), before);
    QCOMPARE(disk.files(), QStringList({"r.kv2"})); // no temporary file left behind
}

void TestRecordFile::killedWriterLeavesOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("r.kv2");
    RecordData old = exampleRecord();
    old.releveur = QStringLiteral("ancien");
    QVERIFY(writeRecordFile(path, old, nullptr));
    const QByteArray oldBytes = readAll(path);

#ifdef Q_OS_UNIX
    {
        QProcess writer;
        // The size limit is half the big record's XML, so the kernel stops the child in the middle
        // of its write.
        const qint64 half = recordToXml(bigRecord()).size() / 2;
        writer.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--child"), QStringLiteral("limited"), path, QString::number(half)});
        QVERIFY(writer.waitForFinished(60000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit); // SIGXFSZ
        QCOMPARE(readAll(path), oldBytes);
    }
#endif

    // Killed at moments spread over several saves.
    int replaced = 0;
    // Milliseconds to wait after the child says ready before killing it.
    const int delays[] = {30, 250, 600, 1100};
    for (int delay : delays) {
        QProcess writer;
        writer.start(
            QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("forever"), path});
        QVERIFY(writer.waitForReadyRead(10000));
        QTest::qSleep(delay);
        writer.kill(); // SIGKILL: no clean-up of any kind
        QVERIFY(writer.waitForFinished(10000));

        // Either the old file or a complete new one, never anything between.
        const QByteArray now = readAll(path);
        // Old bytes mean the kill came before any save had replaced the file.
        if (now == oldBytes)
            continue;
        RecordData rec;
        QString error;
        QVERIFY2(readRecordFile(path, &rec, &error), qPrintable(error));
        // A replaced file must hold a whole big record: releveur "nouveau" and curve 5 with the
        // awkward record's points plus kBigCurve more.
        QCOMPARE(rec.releveur, QStringLiteral("nouveau"));
        QCOMPARE(rec.curves[5].size(), kBigCurve + awkwardRecord().curves[5].size());
        ++replaced;
        // Restores the old bytes so the next kill is judged afresh.
        QVERIFY(writeBytes(path, oldBytes));
    }
    qInfo("%d of %d kills came after a complete save", replaced, int(std::size(delays)));
}

// With --child, a mode, a path and an optional limit, the binary runs only childWriter and exits
// with its code; otherwise it runs the test slots.
int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        // Without a fourth argument the limit is 0, which only the forever mode leaves unused.
        return childWriter(argv[2], QString::fromLocal8Bit(argv[3]), argc > 4 ? QByteArray(argv[4]).toLongLong() : 0);
    }
    QCoreApplication app(argc, argv);
    TestRecordFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordfile.moc"
