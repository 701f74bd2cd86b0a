// "Exporter rapport PDF": the report of a record written, then read back
// with poppler's tools (text cropped to the page, images, a page as a
// picture); the page engine's flow on its own; through the real window, a
// record file opened or a record received.

#include "app/mainwindow.h"
#include "common/curvestyle.h"
#include "records/recordfile.h"
#include "report/reportexport.h"
#include "report/reportlayout.h"
#include "report/testreport.h"
#include "support/recordbuilder.h"
#include "support/scriptedservices.h"
#include "support/simulator.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

#include <cmath>

namespace {

using Verdict = RecordData::Verdict;

// The minus sign the report uses for negative deviations in the ratio table; the regular
// expressions below need it instead of the ASCII hyphen.
const QString kMinus = QStringLiteral("\u2212");

// Hex digest of the file's bytes exactly as they are on disk; the report footers are expected to
// carry this same digest.
QString sha256Of(const QString &path)
{
    return QString::fromLatin1(QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha256).toHex());
}

// Fires the window's export action the way a user would from the menu, after checking that the
// action is enabled.
void exportReport(MainWindow &w)
{
    QAction *a = child<QAction>(w, "actionExporter_rapport_PDF");
    QVERIFY(a->isEnabled());
    a->trigger();
}

// The scripted dialogs, also keeping the folder or file each save chooser
// proposed.
class Services : public ScriptedUiServices
{
public:
    // Holds, in call order, the folder or file name that each save chooser proposed before the
    // scripted answer replaced it.
    QStringList proposed;
    QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        proposed << dir;
        return ScriptedUiServices::getSaveFileName(parent, caption, dir, filter);
    }
};

// The words of the long comment: one paragraph far wider than the page,
// then many short lines, so that the comment wraps and runs over pages.
QStringList commentWords()
{
    // Builds 700 words, zero-padded to three digits so each has the same width, which lets the
    // ordered search further down tell them apart.
    QStringList words;
    for (int i = 1; i <= 700; ++i)
        words << QStringLiteral("mot%1").arg(i, 3, 10, QLatin1Char('0'));
    return words;
}
QString longComment()
{
    const QStringList words = commentWords();
    // The tab after the label checks that the report handles tabs inside the comment.
    QString text = QStringLiteral("Huile à vérifier :\t");
    // The first 400 words form one paragraph, far too wide for a line, so the report must wrap it.
    text += words.mid(0, 400).join(QLatin1Char(' '));
    // The remaining 300 words become 100 short lines of three words each, which push the comment
    // onto further pages.
    for (int i = 400; i < words.size(); i += 3)
        text += QLatin1Char('\n') + words.mid(i, 3).join(QLatin1Char(' '));
    return text;
}

// A complete record: every identification field, verdicts of the three
// kinds, a nameplate (one tap up: 20.5 kV / 410 V = 50.00; u_k 4 % makes the
// limit 0.40 %), ratios around it, six curves.
RecordData fullRecord()
{
    RecordBuilder r;
    r.releveur("Hélène Øvrebø")
        .poste("Poste Saint-Rémi")
        .verdict(1, Verdict::Fail)
        .verdict(2, Verdict::None)
        .nameplate("Dyn11", "1", "2.50", "4")
        .ratios("49.93", "49.91", "50.02", "49.95")
        .comment(longComment());
    // Each curve gets 400 points of a rounded sine. Its amplitude is (c + 1) × 40 and its period
    // grows with c, so curve 5 swings ±240. Curve 4 is also moved down by 120, which puts some
    // values below zero.
    for (int c = 0; c < RecordData::kCurves; ++c) {
        QVector<QPointF> curve;
        for (int i = 0; i < 400; ++i)
            curve << QPointF(i, std::round((c + 1) * 40 * std::sin(i / (20.0 + 7 * c))) - (c == 4 ? 120 : 0));
        r.curve(c, curve);
    }
    return r;
}

QString writeRecord(const QString &name, const RecordData &r)
{
    // The name is placed in the data folder. This is the folder that init() empties before every
    // test.
    const QString path = dataDir() + QLatin1Char('/') + name;
    QString error;
    // A failure here is in the setup, not in the code under test, so the run is aborted with the
    // reason.
    if (!writeRecordFile(path, r, &error))
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(error));
    return path;
}

// The record as its file holds it.
RecordData readRecord(const QString &path)
{
    RecordData r;
    QString error;
    if (!readRecordFile(path, &r, &error))
        qFatal("cannot read %s: %s", qPrintable(path), qPrintable(error));
    return r;
}

// "Exporter rapport PDF" on the record of a file, as the window asks for it.
QString exportReport(UiServices &ui, const QString &recordPath)
{
    // Builds the request the way the window does: the record read back from its file, the file's
    // path and the data folder. No parent widget is given. The result is the written PDF's path,
    // or empty if nothing was written.
    ReportExport::Request request;
    request.record = readRecord(recordPath);
    request.recordFile = recordPath;
    request.dataFolder = dataDir();
    return ReportExport(ui, nullptr).run(request);
}

struct PdfText
{
    // Split on the form feed that pdftotext puts after each page.
    QStringList pages; ///< the text of each page, laid out as printed
    // The whole output, form feeds included, for checks that do not care which page a text is on.
    QString all;
};

// The report's text, only what lies on the page (text pushed off the paper
// is not read), one entry per page.
PdfText readPdfText(const QString &pdf)
{
    QProcess p;
    // The crop box is 596 × 842 points at 72 dpi, so only text inside the page is extracted and
    // anything drawn beyond the paper's edge is ignored. The -layout option keeps columns on one
    // line, which the line patterns below depend on.
    p.start(QStringLiteral(KVX2_PDFTOTEXT),
        {"-layout", "-enc", "UTF-8", "-r", "72", "-x", "0", "-y", "0", "-W", "596", "-H", "842", pdf, "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qFatal("pdftotext failed on %s", qPrintable(pdf));
    PdfText t;
    t.all = QString::fromUtf8(p.readAllStandardOutput());
    t.pages = t.all.split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed too, which leaves an empty last piece that is
    // not a page.
    if (!t.pages.isEmpty() && t.pages.last().trimmed().isEmpty())
        t.pages.removeLast();
    return t;
}

bool hasLine(const QString &text, const QString &pattern)
{
    // The multiline option makes ^ and $ match at each line, so a pattern can pin one printed line
    // anywhere in the text.
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).hasMatch();
}

int pixelsOf(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return n;
}

// Every text of the report's own contexts, of the form's and of the
// analysis in capitals: any text that does not go through a translation
// keeps its small letters.
class CapitalsTranslator : public QTranslator
{
public:
    // Reports that the translator is not empty, so Qt asks it for every string.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        for (const char *translated : {"TestReport", "ReportExport", "RatioAnalysis", "MainWindow"}) {
            if (qstrcmp(context, translated) == 0)
                return QString::fromUtf8(source).toUpper();
        }
        // An empty result makes Qt fall back to the source text. Strings from other contexts
        // therefore stay in their original lower-case letters.
        return QString();
    }
};

} // namespace

Q_DECLARE_METATYPE(RecordData::Verdict)
Q_DECLARE_METATYPE(Approval::Decision)

class TestReportExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void overallVerdict_data();
    void overallVerdict();
    void reportOfAnOpenedRecord();
    void reportWithoutNominalOrCurves();
    void curvesBeyondAnyRangeStillDraw();
    void everyTextIsTranslated();
    void blocksFlowOverPages_data();
    void blocksFlowOverPages();
    void recordNotInItsFileIsSavedFirst_data();
    void recordNotInItsFileIsSavedFirst();
    void unwritableTargetIsTold();
    void cancelledChooserWritesNothing();
    void signOffOfADecision_data();
    void signOffOfADecision();
};

void TestReportExport::initTestCase()
{
    // Closing a MainWindow at the end of a test must not end the application while other tests
    // still have to run.
    QApplication::setQuitOnLastWindowClosed(false);
    setExtraPorts({});
    for (const char *tool : {KVX2_PDFTOTEXT, KVX2_PDFTOPPM})
        QVERIFY2(QFileInfo(QString::fromLocal8Bit(tool)).isExecutable(), "poppler-utils are needed");
}

void TestReportExport::init()
{
    // Each test starts with no saved settings and an empty data folder, so no test sees files or
    // choices left by another.
    QFile::remove(programDir() + QStringLiteral("/config.xml"));
    QDir(dataDir()).removeRecursively();
    QVERIFY(QDir().mkpath(dataDir()));
}

void TestReportExport::overallVerdict_data()
{
    QTest::addColumn<int>("failedTest");
    QTest::addColumn<int>("untestedTest");
    QTest::addColumn<Verdict>("ratios");
    QTest::addColumn<Verdict>("expected");
    // The builder starts with every test passed. Index 18 is the last of the 19 tests, and index 0
    // is the first.
    QTest::newRow("all pass") << -1 << -1 << Verdict::Pass << Verdict::Pass;
    QTest::newRow("last test fails") << 18 << -1 << Verdict::Pass << Verdict::Fail;
    QTest::newRow("ratios fail") << -1 << -1 << Verdict::Fail << Verdict::Fail;
    QTest::newRow("ratios not evaluated") << -1 << -1 << Verdict::None << Verdict::None;
    QTest::newRow("first test not run") << -1 << 0 << Verdict::Pass << Verdict::None;
    // A failed test outweighs both an unevaluated test and unevaluated ratios: any fail gives
    // Fail, otherwise any None gives None.
    QTest::newRow("a fail beats the unevaluated") << 5 << 6 << Verdict::None << Verdict::Fail;
}

void TestReportExport::overallVerdict()
{
    QFETCH(int, failedTest);
    QFETCH(int, untestedTest);
    QFETCH(Verdict, ratios);
    RecordBuilder r; // every test passed
    if (failedTest >= 0)
        r.verdict(failedTest, Verdict::Fail);
    if (untestedTest >= 0)
        r.verdict(untestedTest, Verdict::None);
    RatioAnalysis a;
    a.overall = ratios;
    QTEST(::overallVerdict(r.build(), a), "expected");
}

void TestReportExport::reportOfAnOpenedRecord()
{
    const RecordData record = fullRecord();
    const QString recordPath = writeRecord(QStringLiteral("Saint-Rémi_T7.kv2"), record);
    const QString pdf = dataDir() + QStringLiteral("/rapport Saint-Rémi.pdf");
    Services ui;
    MainWindow w(nullptr, &ui);
    w.openRecord(recordPath);
    // Opening a well-formed record must not bring up any dialog.
    QVERIFY(ui.shown.isEmpty());
    QCOMPARE(w.recordFile(), recordPath);

    // The file chosen differs from the one proposed, which shows that the export writes where the
    // operator points it.
    ui.fileAnswers.enqueue(pdf);
    // Only the export is timed, and the figure is printed for information, not checked.
    QElapsedTimer timer;
    timer.start();
    exportReport(w);
    const qint64 exportMs = timer.elapsed();
    QCOMPARE(ui.shown,
        QStringList({"save|Exporter rapport PDF",
            "information|Exporter rapport PDF|Le rapport a été enregistré dans le fichier " + pdf + "."}));
    // The proposal is the record file's name with .pdf, in the data folder, and not the name
    // finally chosen.
    QCOMPARE(ui.proposed, QStringList {dataDir() + QStringLiteral("/Saint-Rémi_T7.pdf")});
    // The record file is left as it was.
    QCOMPARE(readAll(recordPath), recordToXml(record));

    const QByteArray bytes = readAll(pdf);
    // Checks for a PDF 1.4 header, the PDF/A-1b identification in the metadata and its output
    // intent. No image objects are allowed, so the curves must be drawn as vectors.
    QVERIFY(bytes.startsWith("%PDF-1.4"));
    QVERIFY(bytes.contains("pdfaid:part=\"1\" pdfaid:conformance=\"B\""));
    QVERIFY(bytes.contains("GTS_PDFA1"));
    QVERIFY(!bytes.contains("/Subtype /Image"));

    const PdfText text = readPdfText(pdf);
    const int pages = text.pages.size();
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    const QString hash = sha256Of(recordPath);
    for (int n = 0; n < pages; ++n) {
        const QString &page = text.pages.at(n);
        // Every page footer carries "page n of N", the digest of the record file and its name. A
        // printed page can then be matched to the file it came from.
        QVERIFY2(page.contains(QStringLiteral("page %1 sur %2").arg(n + 1).arg(pages)), qPrintable(page));
        QVERIFY2(page.contains(hash), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("Saint-Rémi_T7.kv2")));
    }
    qInfo("report: %d pages, %lld bytes, exported in %lld ms", pages, qint64(bytes.size()), exportMs);

    // Page 1: identification, overall verdict and its standard, signatures.
    const QString first = text.pages.first();
    QVERIFY(first.contains(QStringLiteral("Rapport de test du transformateur")));
    const QStringList fields = {"Nom du releveur :\\s+Hélène Øvrebø", "Nom du poste :\\s+Poste Saint-Rémi",
        "N du transformateur :\\s+T7", "Date :\\s+14/05/2021", "Code GDO :\\s+451", "Fabricant :\\s+Areva\\(ARE\\)",
        "Puissance :\\s+250 kVA", "Tension HT :\\s+20 kV", "Tension bt :\\s+410 V", "Presence fusibles :\\s+Non"};
    for (const QString &field : fields)
        QVERIFY2(hasLine(first, field), qPrintable(field + "\n" + first));
    // The overall verdict is Non conforme because test 2 failed, even though the ratios conform.
    QVERIFY(first.contains(QStringLiteral("Verdict global : Non conforme")));
    QVERIFY(first.contains(QStringLiteral("Rapport de transformation selon IEC 60076-1 : Conforme")));
    // The 19 tests split into 17 passed, 1 failed (index 1) and 1 unevaluated (index 2).
    QVERIFY(first.contains(QStringLiteral("17 conforme(s), 1 non conforme(s), 1 non évalué(s)")));
    QVERIFY(hasLine(first, "Testé par\\s+Approuvé par"));
    // The name and date under Approuvé par stay blank when no decision is passed in.
    QVERIFY2(hasLine(first, "Nom :\\s+Hélène Øvrebø\\s+Nom :\\s*$"), qPrintable(first));
    QVERIFY(hasLine(first, "Date :\\s+14/05/2021\\s+Date :\\s*$"));
    // The per-test results start on a later page, never on page 1.
    QVERIFY(!first.contains(QStringLiteral("Resultats des tests")));

    // The tests, the ratios against the nameplate, the curves' legend.
    const QString rest = text.pages.mid(1).join(QLatin1Char('\n'));
    QVERIFY(hasLine(rest, "^\\s*1\\s+Neutre \\(sec.\\) / HT.A \\(prim.\\) Circuit ouvert\\s+Conforme$"));
    QVERIFY(hasLine(rest, "^\\s*2\\s+Neutre \\(sec.\\) / HT.B \\(prim.\\) Circuit ouvert\\s+Non conforme$"));
    QVERIFY(hasLine(rest, "^\\s*3\\s+Neutre \\(sec.\\) / HT.C \\(prim.\\) Circuit ouvert\\s+Non évalué$"));
    QVERIFY(hasLine(rest, "^\\s*19\\s+BT.C \\(sec.\\) Coherence courbe\\s+Conforme$"));
    QVERIFY(hasLine(rest, "Couplage :\\s+Dyn11\\s+Prise :\\s+1\\s+Pas \\(%\\) :\\s+2,50\\s+u_k \\(%\\) :\\s+4$"));
    QVERIFY(rest.contains(QStringLiteral("Rapport nominal (rapport des tensions composées) : 50,00")));
    QVERIFY(rest.contains(QStringLiteral("Tolérance sur chaque phase : limite ±0,40 % (u_k/10, IEC 60076-1)")));
    // Each deviation is (measured − nominal) / nominal. For example (49.93 − 50.00) / 50.00 =
    // −0.14 %, (49.91 − 50.00) / 50.00 = −0.18 % and 50.02 gives +0.04 %. All three fall within
    // the ±0.40 % limit.
    const QStringList rows = {"HT.A / BT.A\\s+49,93\\s+50,00\\s+" + kMinus + "0,14 %\\s+±0,40 %\\s+Conforme",
        "HT.B / BT.B\\s+49,91\\s+50,00\\s+" + kMinus + "0,18 %\\s+±0,40 %\\s+Conforme",
        "HT.C / BT.C\\s+50,02\\s+50,00\\s+\\+0,04 %\\s+±0,40 %\\s+Conforme",
        "Moyenne\\s+49,95\\s+50,00\\s+" + kMinus + "0,10 %"};
    for (const QString &row : rows)
        QVERIFY2(hasLine(rest, row), qPrintable(row + "\n" + rest));
    // The spread is the highest deviation minus the lowest: 0.04 − (−0.18) = 0.22 %, which is
    // under the 0.50 % limit.
    QVERIFY(rest.contains(QStringLiteral("Écart entre phases : 0,22 % (limite 0,50 %) — Conforme")));
    QVERIFY(rest.contains(QStringLiteral("Verdict du rapport de transformation (IEC 60076-1) : Conforme")));
    QVERIFY(hasLine(rest, "HT.A\\s+HT.B\\s+HT.C\\s+bt.a\\s+bt.b\\s+bt.c"));
    QVERIFY(hasLine(rest, "Gamme Mesure :\\s+20kV"));

    // The whole comment, wrapped within the page, every word in order.
    int at = rest.indexOf(QStringLiteral("Huile à vérifier :"));
    QVERIFY(at > 0);
    for (const QString &word : commentWords()) {
        const int next = rest.indexOf(QRegularExpression("\\b" + word + "\\b"), at);
        QVERIFY2(next > at, qPrintable(word));
        at = next;
    }

    // No picture in the file; the curves drawn in the plot's colours.
    if (QFileInfo(QStringLiteral(KVX2_PDFIMAGES)).isExecutable()) {
        QProcess images;
        images.start(QStringLiteral(KVX2_PDFIMAGES), {"-list", pdf});
        QVERIFY(images.waitForFinished(60000));
        const QStringList lines = QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2); // the column titles and their underline
    }
    // Looks for the page that carries the HV curves heading, so the check does not depend on how
    // many pages the comment takes.
    int curvesPage = 0;
    while (curvesPage < pages && !text.pages.at(curvesPage).contains(QStringLiteral("Courbes HT")))
        ++curvesPage;
    QVERIFY(curvesPage < pages);
    QTemporaryDir dir;
    QProcess raster;
    // Antialiasing is turned off for both text and vectors, so stroke pixels keep the exact curve
    // colour that pixelsOf compares. Only the curves page is rendered, at 100 dpi.
    raster.start(QStringLiteral(KVX2_PDFTOPPM),
        {"-r", "100", "-aa", "no", "-aaVector", "no", "-png", "-singlefile", "-f", QString::number(curvesPage + 1),
            "-l", QString::number(curvesPage + 1), pdf, dir.filePath("curves")});
    QVERIFY(raster.waitForFinished(60000));
    const QImage curves(dir.filePath("curves.png"));
    QVERIFY(!curves.isNull());
    for (int c = 0; c < RecordData::kCurves; ++c)
        QVERIFY2(pixelsOf(curves, curvestyle::colour(c).rgb()) > 100, qPrintable(curvestyle::title(c)));

    // The first page as a picture beside the test program, for the notes.
    const QString picture = programDir() + QStringLiteral("/report_page1");
    // Any earlier picture is deleted first, so the check below can only pass on a fresh render.
    // The picture is left in place after the test.
    QFile::remove(picture + ".png");
    raster.start(
        QStringLiteral(KVX2_PDFTOPPM), {"-r", "60", "-png", "-singlefile", "-f", "1", "-l", "1", pdf, picture});
    QVERIFY(raster.waitForFinished(60000));
    QVERIFY(!QImage(picture + ".png").isNull());
}

void TestReportExport::reportWithoutNominalOrCurves()
{
    // Every test passed, but no HV voltage: no nominal ratio, so the ratios
    // and the whole test are not evaluated.
    RecordData record = fullRecord();
    // Every test passes, yet the overall verdict below is still unevaluated because the ratios
    // cannot be judged without a nominal ratio.
    record.tests.fill(Verdict::Pass);
    // An HV voltage of "Autre" leaves the HV side unknown. The nominal ratio and each phase's
    // deviation and verdict then show dashes.
    record.tensionHt1 = QStringLiteral("Autre");
    record.curves = {};
    record.comment.clear();
    // At the principal tap the record stores no tap nor step.
    record.nameplate.tapPosition.clear();
    record.nameplate.tapStep.clear();
    const QString recordPath = writeRecord(QStringLiteral("sans_nominal.kv2"), record);
    const QString pdf = dataDir() + QStringLiteral("/sans_nominal.pdf");
    Services ui;
    ui.fileAnswers.enqueue(pdf);
    QCOMPARE(exportReport(ui, recordPath), pdf);
    // One chooser and one information message are shown, which means the export succeeded despite
    // the missing data.
    QCOMPARE(ui.shown.size(), 2);
    QVERIFY(ui.shown.at(1).startsWith(QStringLiteral("information|")));

    const PdfText text = readPdfText(pdf);
    const int pages = text.pages.size();
    QVERIFY(text.pages.last().contains(QStringLiteral("page %1 sur %1").arg(pages)));
    QVERIFY(text.pages.at(0).contains(QStringLiteral("Verdict global : Non évalué")));
    QVERIFY(text.pages.at(0).contains(QStringLiteral("19 conforme(s), 0 non conforme(s), 0 non évalué(s)")));
    const QString rest = text.pages.mid(1).join(QLatin1Char('\n'));
    QVERIFY(rest.contains(QStringLiteral("Tension HT inconnue : pas de rapport nominal")));
    // The tap and step in effect, as the window shows them.
    QVERIFY(hasLine(rest, "Couplage :\\s+\\S+\\s+Prise :\\s+0\\s+Pas \\(%\\) :\\s+2,50\\s+u_k"));
    QVERIFY(hasLine(rest, "HT.A / BT.A\\s+49,93\\s+—\\s+—\\s+—\\s+Non évalué"));
    // The spread between phases is worked out from the measured ratios alone, so it is still
    // judged without a nominal ratio.
    QVERIFY(rest.contains(QStringLiteral("Écart entre phases : 0,22 % (limite 0,50 %) — Conforme")));
    QVERIFY(rest.contains(QStringLiteral("Verdict du rapport de transformation (IEC 60076-1) : Non évalué")));
    QVERIFY(hasLine(rest, "Courbes HT\\s+Aucune courbe"));
    QVERIFY(rest.contains(QStringLiteral("(aucun commentaire)")));
}

void TestReportExport::curvesBeyondAnyRangeStillDraw()
{
    // Points near the largest double and ones that are no number: the axes'
    // span overflows no computation, the ticks stay numbers.
    ReportContent content;
    content.record = fullRecord();
    content.record.curves = {};
    // The points span from −max to +max. Computed directly, the span max − (−max) would overflow
    // to infinity, and the plot must not do that.
    const double big = std::numeric_limits<double>::max();
    // This curve mixes both extremes with a point whose y is NaN and one whose x is infinite.
    content.record.curves[0] = {QPointF(-big, -big), QPointF(big, big), QPointF(0, qQNaN()), QPointF(qInf(), 1)};
    // A second curve holds ordinary values, so the plot also holds data that a span as wide as the
    // largest double would squeeze into a single point.
    content.record.curves[3] = {QPointF(1, 2), QPointF(2, 3)};
    content.recordFileName = QStringLiteral("extreme.kv2");
    const QString pdf = dataDir() + QStringLiteral("/extreme.pdf");
    QFile device(pdf);
    QVERIFY(device.open(QIODevice::WriteOnly));
    QString error;
    // The report is written straight to the device, with no dialogs. A positive result means
    // success, and otherwise error holds the reason.
    QVERIFY2(writeTestReport(&device, content, &error) > 0, qPrintable(error));
    device.close();
    const PdfText text = readPdfText(pdf);
    QVERIFY(text.all.contains(QStringLiteral("Courbes HT")));
    // The axes as far as a page can show: out to 1e300 either way.
    QVERIFY(hasLine(text.all, "^\\s*-1e\\+300\\s+-5e\\+299\\s+0\\s+5e\\+299\\s+1e\\+300\\s*$"));
    QVERIFY(hasLine(text.all, "^1e\\+300$"));
    // No tick label or value anywhere may print as nan or inf, in any case.
    const QRegularExpression notANumber(QStringLiteral("\\b(nan|inf)\\b"), QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!notANumber.match(text.all).hasMatch(), qPrintable(notANumber.match(text.all).captured(0)));
}

void TestReportExport::everyTextIsTranslated()
{
    // Values in capitals too, so that only untranslated texts have small
    // letters; the fingerprint is the one line of small hex digits.
    RecordData record = fullRecord();
    for (QString *field : {&record.releveur, &record.poste, &record.puissance, &record.fabricant, &record.tensionHt1,
             &record.fusible, &record.gamme, &record.comment, &record.nameplate.vectorGroup})
        *field = field->toUpper();
    // Only the tab is removed from the comment. Every other field stays in capitals, so any
    // lower-case letter left must come from an untranslated text.
    record.comment.remove(QLatin1Char('\t'));
    const QString recordPath = writeRecord(QStringLiteral("MAJUSCULES.KV2"), record);
    const QString pdf = dataDir() + QStringLiteral("/majuscules.pdf");
    Services ui;
    CapitalsTranslator capitals;
    // The translator is installed only around the export and removed straight after it. Later
    // tests then see the French texts again.
    QCoreApplication::installTranslator(&capitals);
    ui.fileAnswers.enqueue(pdf);
    exportReport(ui, recordPath);
    QCoreApplication::removeTranslator(&capitals);
    QCOMPARE(ui.shown.size(), 2);
    // The dialog texts come from translated contexts too, so they must also show in capitals.
    QVERIFY2(ui.shown.at(1).startsWith(QStringLiteral("information|EXPORTER RAPPORT PDF|LE RAPPORT")),
        qPrintable(ui.shown.at(1)));

    const PdfText text = readPdfText(pdf);
    const QString hash = sha256Of(recordPath);
    int lines = 0;
    // Each line is taken by value, so removing the digest changes only this copy. The digest is
    // removed because its hex letters are lower case.
    for (QString line : text.all.split(QLatin1Char('\n'))) {
        line.remove(hash);
        QVERIFY2(std::none_of(line.begin(), line.end(), [](QChar c) { return c.isLower(); }), qPrintable(line));
        lines += !line.trimmed().isEmpty();
    }
    // More than 100 non-empty lines must have passed the check, so it really covered the long
    // report and not an empty output.
    QVERIFY(lines > 100);
    QVERIFY(text.all.contains(QStringLiteral("PAGE 1 SUR ")));
    QVERIFY(text.all.contains(QStringLiteral("TESTÉ PAR")));
}

void TestReportExport::blocksFlowOverPages_data()
{
    // Blocks as heights in tenths of the text area, "h" for a heading and
    // "n" for a block on a fresh page; the blocks each page starts with.
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QVector<int>>("pageStarts");
    QTest::newRow("one page") << QStringList {"3", "3", "3"} << QVector<int> {0};
    QTest::newRow("a block that does not fit goes on") << QStringList {"4", "4", "4"} << QVector<int> {0, 2};
    QTest::newRow("a heading never ends a page") << QStringList {"4", "4", "1h", "2"} << QVector<int> {0, 2};
    QTest::newRow("a fresh page on demand") << QStringList {"1", "1n", "1"} << QVector<int> {0, 1};
    QTest::newRow("no empty first page") << QStringList {"1n", "1"} << QVector<int> {0};
    QTest::newRow("taller than a page") << QStringList {"1", "15", "1"} << QVector<int> {0, 1, 2};
}

void TestReportExport::blocksFlowOverPages()
{
    QFETCH(QStringList, blocks);
    QFETCH(QVector<int>, pageStarts);
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QPdfWriter writer(&buffer);
    writer.setResolution(ReportLayout::kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    ReportLayout layout(writer);
    const QRectF area = layout.textArea();
    // Spacing kept below a tenth: "3" thrice fits, "4" thrice does not.
    for (const QString &b : blocks) {
        // The letters are stripped and the number of tenths is kept. For example "1h" gives one
        // tenth and "15" gives one and a half text areas.
        const qreal height = QString(b).remove(QRegularExpression("[hn]")).toInt() * area.height() / 10;
        if (b.endsWith('h'))
            layout.addHeading(QStringLiteral("Titre"));
        else
            layout.add(height, {}, area.height() / 100);
        // This overrides the height the heading computed for itself, so every block is exactly as
        // tall as the table says.
        layout.last().height = height;
        // A block marked "n" asks for a new page. The "no empty first page" row shows that this
        // demand is ignored on the very first block.
        layout.last().newPage = b.endsWith('n');
    }
    // paginate gives one list per page of placed blocks, each with the index of its block and its
    // top edge.
    const auto pages = layout.paginate();
    QVector<int> starts;
    for (const auto &page : pages) {
        QVERIFY(!page.empty());
        starts << int(page.front().block);
        // Each page starts its first block at the top of the text area.
        QCOMPARE(page.front().top, area.top());
        for (const ReportLayout::Placed &placed : page) {
            const qreal height = layout.blocks()[placed.block].height;
            // Half a unit is allowed for rounding. Only a block taller than the whole text area
            // may run past its bottom, and it then stands alone on its page.
            QVERIFY2(placed.top + height <= area.bottom() + 0.5 || height > area.height(),
                qPrintable(QString::number(placed.block)));
        }
    }
    QCOMPARE(starts, pageStarts);
}

void TestReportExport::recordNotInItsFileIsSavedFirst_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("save");
    QTest::newRow("received, saved") << "received" << true;
    QTest::newRow("received, cancelled") << "received" << false;
    QTest::newRow("file changed on disk, saved") << "file" << true;
    QTest::newRow("file changed on disk, cancelled") << "file" << false;
    QTest::newRow("form edited, saved") << "form" << true;
    QTest::newRow("file gone, saved") << "gone" << true;
}

void TestReportExport::recordNotInItsFileIsSavedFirst()
{
    QFETCH(QString, change);
    QFETCH(bool, save);
    RecordData record = fullRecord();
    record.comment = QStringLiteral("Cuve rayée");
    const QString opened = writeRecord(QStringLiteral("ouvert.kv2"), record);
    const QByteArray openedBytes = readAll(opened);
    Services ui;
    MainWindow w(nullptr, &ui);
    w.openRecord(opened);
    // Instrument lines separated by carriage returns, the way the instrument sends them: the start
    // of a transfer, a test verdict, a ratio and the end. Once received, the window's record
    // belongs to no file.
    if (change == "received") {
        QByteArray lines("Recup_courbe debut 01 7 \rRESULT 01 T01 CORRECT 0 \rRAPPORT 0 x 48.71 y \r"
                         "Recup_courbe fin 01 00 7 \r");
        w.link().receive(lines);
        QVERIFY(w.recordFile().isEmpty());
    } else if (change == "file") {
        RecordData other = record;
        other.comment = QStringLiteral("Cuve repeinte");
        // The file on disk is rewritten with another comment while the window still shows the
        // record as it was opened.
        writeRecord(QStringLiteral("ouvert.kv2"), other);
    } else if (change == "form") {
        child<QPlainTextEdit>(w, "CommentText")->setPlainText(QStringLiteral("Cuve repeinte"));
    } else {
        // Removes the file the window's record came from.
        QVERIFY(QFile::remove(opened));
    }
    // Whatever the path now holds must be left untouched by the export, whichever choice the
    // operator makes.
    const QByteArray onDisk = readAll(opened);

    const QString saved = dataDir() + QStringLiteral("/enregistre.kv2");
    const QString pdf = dataDir() + QStringLiteral("/rapport.pdf");
    // The first answer goes to the save-as chooser and the second to the PDF chooser. They are
    // only used if the operator agrees to save.
    ui.fileAnswers << saved << pdf;
    // The answer to the question about saving first: Yes leads to saving, and Cancel stops the
    // export.
    ui.questionAnswers.enqueue(save ? QMessageBox::Yes : QMessageBox::Cancel);
    exportReport(w);
    QVERIFY(!ui.shown.isEmpty());
    QVERIFY2(ui.shown.first().startsWith(
                 "question|Exporter rapport PDF|Le rapport porte l'empreinte du fichier d'enregistrement"),
        qPrintable(ui.shown.first()));
    QCOMPARE(readAll(opened), onDisk);
    if (!save) {
        QCOMPARE(ui.shown.size(), 1);
        // After a Cancel, neither the new record file nor any PDF exists in the data folder.
        QCOMPARE(QDir(dataDir()).entryList({"*.pdf", "enregistre.kv2"}, QDir::Files), QStringList());
        return;
    }
    QCOMPARE(ui.shown.size(), 4);
    QVERIFY(ui.shown.at(1).startsWith(QStringLiteral("save|Enregistrer ")));
    QCOMPARE(ui.shown.at(2), QStringLiteral("save|Exporter rapport PDF"));
    QVERIFY(ui.shown.at(3).startsWith(QStringLiteral("information|")));
    // The name proposed for the PDF follows the freshly saved record, not the one first opened.
    QCOMPARE(ui.proposed.last(), dataDir() + QStringLiteral("/enregistre.pdf"));
    QCOMPARE(w.recordFile(), saved);
    QVERIFY2(w.windowTitle().endsWith(" - " + saved), qPrintable(w.windowTitle()));
    QCOMPARE(readAll(saved), recordToXml(w.currentRecord()));
    // Saved as shown: the window's record, not what the old file became.
    QCOMPARE(readAll(saved) == openedBytes, change == "file" || change == "gone");

    const PdfText text = readPdfText(pdf);
    // The report's digest and file name are those of the saved file, so the report matches the
    // record it was made from.
    QVERIFY(text.all.contains(sha256Of(saved)));
    QVERIFY(text.all.contains(QStringLiteral("enregistre.kv2")));
    QVERIFY(!text.all.contains(QStringLiteral("ouvert.kv2")));
    if (change == "form")
        QVERIFY(text.all.contains(QStringLiteral("Cuve repeinte")));
}

void TestReportExport::unwritableTargetIsTold()
{
    const QString recordPath = writeRecord(QStringLiteral("cible.kv2"), fullRecord());
    QTemporaryDir dir;
    const QString plain = dir.filePath("fichier");
    QFile f(plain);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // A path inside a plain file cannot be created, so writing the report must fail.
    const QString target = plain + QStringLiteral("/rapport.pdf");
    Services ui;
    ui.fileAnswers.enqueue(target);
    QCOMPARE(exportReport(ui, recordPath), QString());
    QCOMPARE(ui.shown.size(), 2);
    QVERIFY2(ui.shown.at(1).startsWith("critical|Erreur|Impossible d'écrire le rapport " + target + " :\n"),
        qPrintable(ui.shown.at(1)));
    // The message is longer than its fixed text plus the target, so the system's reason follows
    // the colon.
    QVERIFY(ui.shown.at(1).size()
        > QStringLiteral("critical|Erreur|Impossible d'écrire le rapport  :\n").size() + target.size());
    QVERIFY(!QFileInfo::exists(target));
    // The failed export left both the plain file and the target path unchanged.
    QCOMPARE(readAll(plain), QByteArray());
}

void TestReportExport::cancelledChooserWritesNothing()
{
    const QString recordPath = writeRecord(QStringLiteral("annule.kv2"), fullRecord());
    Services ui;
    const QStringList before = QDir(dataDir()).entryList(QDir::Files);
    QCOMPARE(exportReport(ui, recordPath), QString());
    QCOMPARE(ui.shown, QStringList {"save|Exporter rapport PDF"});
    // Nothing is queued for the chooser. The export then returns an empty path, shows only the
    // chooser and leaves the data folder's files as they were.
    QCOMPARE(QDir(dataDir()).entryList(QDir::Files), before);
}

void TestReportExport::signOffOfADecision_data()
{
    QTest::addColumn<Approval::Decision>("decision");
    QTest::addColumn<bool>("ofThisFile"); ///< the decision is on the file reported
    QTest::addColumn<QStringList>("lines"); ///< on page 1; none: page 1 as without a decision
    QTest::newRow("approved") << Approval::Decision::Approved << true
                              << QStringList {"Nom :\\s+Hélène Øvrebø\\s+Nom :\\s+bureau$",
                                     "Date :\\s+14/05/2021\\s+Date :\\s+02/03/2027$",
                                     "^\\s*Approuvé par bureau le 02/03/2027 \\(décision n° 42\\)$",
                                     "Commentaire de l'ingénieur : vu en réunion"};
    QTest::newRow("sent back") << Approval::Decision::ToRework << true
                               << QStringList {"Nom :\\s+Hélène Øvrebø\\s+Nom :\\s*$",
                                      "^\\s*À reprendre \\(bureau, 02/03/2027, décision n° 42\\)$",
                                      "Commentaire de l'ingénieur : vu en réunion"};
    QTest::newRow("withdrawn") << Approval::Decision::Withdrawn << true << QStringList();
    QTest::newRow("approved, another file") << Approval::Decision::Approved << false << QStringList();
}

void TestReportExport::signOffOfADecision()
{
    QFETCH(Approval::Decision, decision);
    QFETCH(bool, ofThisFile);
    QFETCH(QStringList, lines);
    // Dates as the French window writes them.
    const QLocale before;
    // Dates are written in the French format. The scope guard restores the previous default locale
    // however the test ends, including when a check returns early.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    const QString recordPath = writeRecord(QStringLiteral("T7.kv2"), fullRecord());
    // Exports the record with the given approval and digest into its own PDF and returns the text
    // of page 1. A failed export aborts the run and prints every message shown.
    const auto firstPage = [&](const Approval &approval, const QString &sha256, const QString &name) {
        ReportExport::Request request;
        request.record = readRecord(recordPath);
        request.recordFile = recordPath;
        request.dataFolder = dataDir();
        request.approval = approval;
        request.approvalSha256Hex = sha256;
        Services ui;
        const QString pdf = dataDir() + QLatin1Char('/') + name;
        ui.fileAnswers.enqueue(pdf);
        if (ReportExport(ui, nullptr).run(request) != pdf)
            qFatal("no report: %s", qPrintable(ui.shown.join('\n')));
        return readPdfText(pdf).pages.value(0);
    };
    Approval approval;
    approval.id = 42;
    approval.decision = decision;
    approval.decidedBy = QStringLiteral("bureau");
    approval.decidedAt = QDateTime(QDate(2027, 3, 2), QTime(23, 30));
    // The surrounding spaces are stripped before printing, as the expected comment lines show.
    approval.comment = QStringLiteral("  vu en réunion ");
    // ofThisFile chooses between the record file's own digest and a digest that does not match it.
    // In the second case the decision concerns some other file.
    const QString sha256 = ofThisFile ? sha256Of(recordPath) : QString(64, QLatin1Char('0'));
    const QString page = firstPage(approval, sha256, QStringLiteral("decision.pdf"));
    // Only the part of page 1 from the signatures heading onwards is searched for the decision's
    // lines.
    const QString signatures = page.mid(page.indexOf(QStringLiteral("Signatures")));
    for (const QString &line : lines)
        QVERIFY2(hasLine(signatures, line), qPrintable(line + "\n" + signatures));
    if (lines.isEmpty()) {
        // The page of a record nobody decided on, line for line.
        QCOMPARE(page, firstPage(Approval(), QString(), QStringLiteral("none.pdf")));
        QVERIFY(hasLine(page, "Nom :\\s+Hélène Øvrebø\\s+Nom :\\s*$"));
        // The decider's name must appear nowhere on that page.
        QVERIFY(!page.contains(QStringLiteral("bureau")));
    }
}

QTEST_MAIN(TestReportExport)
#include "tst_report.moc"
