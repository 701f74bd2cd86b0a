// The transformer's file on its own: the dialog fed by a fake source of
// tests, its table, plot and grid, its exports, an engineer's decisions.

#include "analysis/trend.h"
#include "common/dateformat.h"
#include "support/recordbuilder.h"
#include "support/scriptedservices.h"
#include "support/testfiles.h"
#include "trend/trenddialog.h"
#include "trend/trendexport.h"
#include "trend/trendtable.h"

#include <QtTest>
#include <QtWidgets>

#include <qwt_date.h>
#include <qwt_date_scale_draw.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_intervalcurve.h>
#include <qwt_plot_marker.h>
#include <qwt_symbol.h>

namespace {

/// The tests a transformer has, as the window's source would give them; the
/// server answers when the test says so.
class FakeSource : public TrendSource
{
public:
    // Handed back at once by laptopRecords(); asked keeps the key the dialog asked for.
    QVector<TrendRecord> laptop;
    bool withServer = false;
    // The server callback, kept so that a test can call it later as the server's late answer; it
    // stays empty until serverRecords() is called.
    Found pending;
    TransformerKey asked;
    qint64 fetchedId = 0;
    QString fetchPath;
    QString fetchProblem;

    QVector<TrendRecord> laptopRecords(const TransformerKey &key) override
    {
        asked = key;
        return laptop;
    }
    bool hasServer() const override { return withServer; }
    void serverRecords(const TransformerKey &, const Found &found) override { pending = found; }
    // Answers at once with fetchPath and fetchProblem, as set by the test at that moment.
    void fetch(qint64 serverId, const Fetched &fetched) override
    {
        fetchedId = serverId;
        fetched(fetchPath, fetchProblem);
    }

    // The engineers' decisions: the server's answers, at once.
    bool engineer = false;
    QString decideProblem; ///< the server's refusal; empty: recorded
    QString decidedSha;
    Approval::Decision decided = Approval::Decision::None;
    QString decidedComment;
    QHash<QString, Approval> newest; ///< what approvals() gives back
    QStringList approvalsAsked;

    // Answers at once with whether this account may decide.
    void canDecide(const CanDecide &answer) override { answer(engineer); }
    void decide(const QString &sha256, Approval::Decision decision, const QString &comment, const Decided &done) override
    {
        decidedSha = sha256;
        decided = decision;
        decidedComment = comment;
        // Passes decideProblem on: empty means the decision was recorded, anything else is the
        // server's refusal.
        done(decideProblem);
    }
    void approvals(const QStringList &sha256s, const ApprovalsFound &answer) override
    {
        approvalsAsked = sha256s;
        // Hands back newest for the hashes asked, which are kept in approvalsAsked.
        answer(newest, false);
    }
};

// 20 kV over 410 V, 48.780 to three decimals, as the CSV rows expect.
const double kNominal = 20000.0 / 410.0;

/// One test of T7 at Poste Nord: eps, each phase's deviation in percent;
/// judged unless vectorGroup is empty.
TrendRecord makeTest(const QDate &date, std::array<double, 3> eps, const QString &sha,
    const QString &vectorGroup = QStringLiteral("Dyn11"))
{
    RecordBuilder b;
    b.poste(QStringLiteral("Poste Nord"))
        .numTransfo(QStringLiteral("T7"))
        .codeGdo(QStringLiteral("4512"))
        .releveur(QStringLiteral("Martin"))
        .date(date.toString(QStringLiteral("dd/MM/yyyy")))
        .fabricant(QStringLiteral("France Transfo"))
        .puissance(QStringLiteral("250 kVA"))
        .voltages(QStringLiteral("20 kV"), QStringLiteral("410 V"))
        .verdicts(RecordData::Verdict::Pass);
    if (!vectorGroup.isEmpty())
        b.nameplate(vectorGroup, QStringLiteral("0"), QStringLiteral("2.5"), QString());
    QStringList r;
    for (double e : eps)
        r << QString::number(kNominal * (1 + e / 100), 'f', 3);
    // The first phase's ratio is passed again as the fourth value.
    b.ratios(r.at(0), r.at(1), r.at(2), r.at(0));
    TrendRecord t;
    // The short tag is repeated to build the hash, for example "a" into 64 characters or "a1" into
    // 32 copies.
    t.sha256 = sha.repeated(64 / sha.size());
    t.summary = b;
    t.date = date;
    // The stamp is 10:00 UTC on the test's date.
    t.stamp = QDateTime(date, QTime(10, 0), Qt::UTC);
    t.onThisLaptop = true;
    t.path = QStringLiteral("/records/%1.kv2").arg(sha);
    return t;
}

// Turns a laptop test into the server's copy of it: no local path, a server id, and the laptop
// that sent it.
TrendRecord onServer(TrendRecord t, qint64 id, const QString &laptop)
{
    t.onThisLaptop = false;
    t.path.clear();
    t.serverId = id;
    t.laptop = laptop;
    return t;
}

/// A decision taken by login at noon (UTC) of day; read by this laptop on
/// readOn when given.
Approval decision(Approval::Decision d, const QString &login, const QDate &day, const QDate &readOn = QDate())
{
    Approval a;
    // The decision's id is the same fixed value for every decision built here.
    a.id = 7;
    a.decision = d;
    a.decidedBy = login;
    a.decidedAt = QDateTime(day, QTime(12, 0), Qt::UTC);
    // readAt is left unset when readOn is not valid.
    if (readOn.isValid())
        a.readAt = QDateTime(readOn, QTime(12, 0), Qt::UTC);
    return a;
}

/// t with the decision this laptop read from the server earlier.
TrendRecord withKeptDecision(TrendRecord t, const Approval &a)
{
    t.approval = a;
    t.approvalFromCache = true;
    return t;
}

QStringList column(QTableWidget *table, int col)
{
    // Reads one column's text from every row; each of those cells must hold an item.
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r)
        texts << table->item(r, col)->text();
    return texts;
}

QStringList rowTexts(QTableWidget *table, int row)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts << table->item(row, c)->text();
    return texts;
}

TrendDialog::Options options()
{
    // A 0.5 % limit for every test, with exports going to the system's temporary folder.
    TrendDialog::Options o;
    o.thresholdPercent = 0.5;
    o.exportFolder = QDir::tempPath();
    return o;
}

QString shortDate(int y, int m, int d)
{
    return readableDate(QDate(y, m, d));
}

} // namespace

class TestTrendDialog : public QObject
{
    Q_OBJECT

private slots:
    void laptopRowsAtOnceServerRowsMergedLater();
    void serverProblemIsTold();
    void driftMarkedInRowAndPlot();
    void plotOnDatesWithBandsAndHollowPoints();
    void failingSince_data();
    void failingSince();
    void verdictGridIconsAndFailingSinceTip();
    void doubleClickHandsBackTheFile();
    void pdfReportReadBack();
    void pdfFailureIsTold();
    void csvPresets_data();
    void csvPresets();
    void approvalColumnFromTheServer();
    void approvalColumnFromThisLaptopsCopy();
    void deciderButtonForAnEngineerOnServerTests();
    void decisionRefusedToldAcceptedShown();
};

// Laptop tests fill the table at start in date order, although given newest first; the server's
// tests are merged in when its answer comes.
void TestTrendDialog::laptopRowsAtOnceServerRowsMergedLater()
{
    FakeSource source;
    source.withServer = true;
    const TrendRecord y2012 = makeTest(QDate(2012, 3, 1), {0.1, 0.1, 0.1}, QStringLiteral("b"));
    const TrendRecord y2010 = makeTest(QDate(2010, 5, 14), {0.0, 0.0, 0.0}, QStringLiteral("a"));
    source.laptop = {y2012, y2010};
    ScriptedUiServices ui;
    // Station and transformer are passed with stray spaces and mixed case; the key the source gets
    // is trimmed and lower-cased.
    TrendDialog d(source, ui, QStringLiteral(" Poste Nord"), QStringLiteral("t7 "), options());
    d.start();
    QCOMPARE(source.asked, (TransformerKey {QStringLiteral("poste nord"), QStringLiteral("t7")}));
    QCOMPARE(d.objectName(), QStringLiteral("suiviDialog"));

    auto *table = child<QTableWidget>(d, "suiviTable");
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c)
        headers << table->horizontalHeaderItem(c)->text();
    QCOMPARE(headers,
        QStringList({"Date", "Portable", "Releveur", "Rapport 1", "Rapport 2", "Rapport 3", "\u03b5 1", "\u03b5 2",
            "\u03b5 3", "Écart entre phases", "Verdict rapports", "Contrôles", "Approbation"}));
    // Rows run oldest first.
    QCOMPARE(column(table, 0), QStringList({shortDate(2010, 5, 14), shortDate(2012, 3, 1)}));
    QCOMPARE(column(table, 1), QStringList({"Ce portable", "Ce portable"}));
    QCOMPARE(child<QLabel>(d, "suiviStatus")->text(), QStringLiteral("Recherche sur le serveur…"));
    // The server has been asked and has not answered yet.
    QVERIFY(source.pending);

    // The server has the 2012 test too (counted once) and one of 2011.
    const TrendRecord y2011
        = onServer(makeTest(QDate(2011, 6, 2), {0.2, 0.1, 0.1}, QStringLiteral("c")), 41, QStringLiteral("PC-ATELIER"));
    // The 2012 test also comes from the server with the same hash; it stays one row, still marked
    // as this laptop's.
    source.pending({onServer(y2012, 42, QStringLiteral("PC-ATELIER")), y2011}, QString());
    QCOMPARE(column(table, 0), QStringList({shortDate(2010, 5, 14), shortDate(2011, 6, 2), shortDate(2012, 3, 1)}));
    QCOMPARE(column(table, 1), QStringList({"Ce portable", "PC-ATELIER", "Ce portable"}));
    QCOMPARE(d.records().size(), 3);
    // mid(2) skips the date and laptop columns; with eps 0.2, 0.1 and 0.1 the spread between
    // phases is 0.2 − 0.1 = 0.10 %.
    QCOMPARE(rowTexts(table, 1).mid(2),
        QStringList({"Martin", y2011.summary.ratios[0], y2011.summary.ratios[1], y2011.summary.ratios[2],
            percentText(analyseRatios(y2011.summary, RatioBasis::LineVoltages).phases[0].deviationPercent), "+0.10 %",
            "+0.10 %", "0.10 %", "Conforme", "19/19", ""}));
    QVERIFY(!child<QLabel>(d, "suiviStatus")->text().contains(QStringLiteral("Recherche")));
    // The header: the transformer and the newest test's nameplate.
    const QString header = child<QLabel>(d, "suiviHeader")->text();
    // The header holds the nameplate of the newest test, dated 2012.
    for (const char *part : {"Poste Nord", "T7", "4512", "France Transfo", "250 kVA", "20 kV", "410 V", "Dyn11"})
        QVERIFY2(header.contains(QLatin1String(part)), part);
    QVERIFY(header.contains(shortDate(2012, 3, 1)));
}

void TestTrendDialog::serverProblemIsTold()
{
    FakeSource source;
    source.withServer = true;
    source.laptop = {makeTest(QDate(2010, 5, 14), {0, 0, 0}, QStringLiteral("a"))};
    ScriptedUiServices ui;
    TrendDialog d(source, ui, QStringLiteral("Poste Nord"), QStringLiteral("T7"), options());
    d.start();
    // The server's failure leaves the laptop's row in place and puts its reason in the status
    // line.
    source.pending({}, QStringLiteral("serveur injoignable"));
    QCOMPARE(child<QTableWidget>(d, "suiviTable")->rowCount(), 1);
    QVERIFY(child<QLabel>(d, "suiviStatus")->text().contains(QStringLiteral("serveur injoignable")));
}

void TestTrendDialog::driftMarkedInRowAndPlot()
{
    FakeSource source;
    // Only the 2014 test moves phase 2 by about 0.9 % from 2010, above the 0.5 % limit; the 2012
    // test moves at most 0.1 %.
    source.laptop = {makeTest(QDate(2010, 5, 14), {0, 0, 0}, QStringLiteral("a")),
        makeTest(QDate(2012, 3, 1), {0.1, 0.05, 0}, QStringLiteral("b")),
        makeTest(QDate(2014, 9, 9), {0.1, 0.9, 0}, QStringLiteral("c"))};
    ScriptedUiServices ui;
    TrendDialog d(source, ui, QStringLiteral("Poste Nord"), QStringLiteral("T7"), options());
    d.start();
    const RecordData &ref = source.laptop.at(0).summary;
    const RecordData &drifted = source.laptop.at(2).summary;
    // The move is measured from the first test's phase 2 deviation.
    const double move = analyseRatios(drifted, RatioBasis::LineVoltages).phases[1].deviationPercent
        - analyseRatios(ref, RatioBasis::LineVoltages).phases[1].deviationPercent;
    const QString drift = driftText(move, QDate(2010, 5, 14));
    auto *table = child<QTableWidget>(d, "suiviTable");
    QVERIFY2(rowTexts(table, 2).join('|').contains(drift), qPrintable(rowTexts(table, 2).join('|')));
    for (int row : {0, 1})
        QVERIFY(!rowTexts(table, row).join('|').contains(QStringLiteral("dérive")));

    QStringList markers;
    for (const QwtPlotItem *item : child<QwtPlot>(d, "suiviPlot")->itemList(QwtPlotItem::Rtti_PlotMarker))
        markers << static_cast<const QwtPlotMarker *>(item)->label().text();
    // Exactly one marker, labelled like the drifting row.
    QCOMPARE(markers, QStringList({drift}));
}

void TestTrendDialog::plotOnDatesWithBandsAndHollowPoints()
{
    FakeSource source;
    TrendRecord withUk = makeTest(QDate(2012, 3, 1), {0.1, 0.1, 0.1}, QStringLiteral("b"));
    withUk.summary.nameplate.uk = QStringLiteral("3"); // limit u_k / 10 = 0.3 %
    source.laptop = {makeTest(QDate(2010, 5, 14), {0, 0, 0}, QStringLiteral("a")), withUk,
        makeTest(QDate(2012, 4, 1), {0.2, 0.2, 0.2}, QStringLiteral("n"), QString())};
    ScriptedUiServices ui;
    TrendDialog d(source, ui, QStringLiteral("Poste Nord"), QStringLiteral("T7"), options());
    d.start();
    auto *plot = child<QwtPlot>(d, "suiviPlot");
    QVERIFY(dynamic_cast<const QwtDateScaleDraw *>(plot->axisScaleDraw(QwtPlot::xBottom)));

    // Each phase: the judged tests joined, the one not judged hollow, at
    // their dates (days apart, not rows apart).
    const double day = 24 * 3600 * 1000.0;
    int hollow = 0;
    int filled = 0;
    for (const QwtPlotItem *item : plot->itemList(QwtPlotItem::Rtti_PlotCurve)) {
        const auto *c = static_cast<const QwtPlotCurve *>(item);
        const bool open = c->symbol()->brush().style() == Qt::NoBrush;
        // Each filled curve joins the two judged tests that carry a ratio deviation; each hollow
        // curve holds the one test that is not judged.
        QCOMPARE(int(c->dataSize()), open ? 1 : 2);
        if (open) {
            ++hollow;
            QCOMPARE(c->style(), QwtPlotCurve::NoCurve);
            // Points sit at noon UTC of the test's date.
            QCOMPARE(c->sample(0).x(), QwtDate::toDouble(QDateTime(QDate(2012, 4, 1), QTime(12, 0), Qt::UTC)));
        } else {
            ++filled;
            // From 2010-05-14 to 2012-03-01 is 657 days, so the points are 657 · 86400000 ms
            // apart.
            QCOMPARE(c->sample(1).x() - c->sample(0).x(), QDate(2010, 5, 14).daysTo(QDate(2012, 3, 1)) * day);
        }
    }
    // Three phases, each with one hollow and one filled curve.
    QCOMPARE(hollow, 3);
    QCOMPARE(filled, 3);

    // The limit of each test around 0: 0.5 %, then 0.3 % from the test with u_k.
    const auto intervals = plot->itemList(QwtPlotItem::Rtti_PlotIntervalCurve);
    // One band carries the limits for all tests.
    QCOMPARE(intervals.size(), 1);
    const auto *band = static_cast<const QwtPlotIntervalCurve *>(intervals.first());
    QMap<double, double> limitAt;
    for (size_t i = 0; i < band->dataSize(); ++i) {
        // The band is symmetric around 0.
        QCOMPARE(band->sample(i).interval.minValue(), -band->sample(i).interval.maxValue());
        limitAt[band->sample(i).value] = band->sample(i).interval.maxValue();
    }
    const auto x = [](const QDate &date) { return QwtDate::toDouble(QDateTime(date, QTime(12, 0), Qt::UTC)); };
    QCOMPARE(limitAt.value(x(QDate(2010, 5, 14))), 0.5);
    QCOMPARE(limitAt.value(x(QDate(2012, 3, 1))), 0.3);
}

void TestTrendDialog::failingSince_data()
{
    // For example, in "PF-F" at index 3 the untested third year does not break the run, so the
    // date told is that of test 1; in "P-F" the gap comes before the failure, so the run starts at
    // test 2.
    QTest::addColumn<QString>("verdicts"); // one letter per test, oldest first
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("since"); // the test whose date is told; -1: none
    QTest::newRow("fails after a pass") << "PFF" << 2 << 1;
    QTest::newRow("the first failing test") << "PFF" << 1 << 1;
    QTest::newRow("never passed") << "FFF" << 2 << -1;
    QTest::newRow("not done within the run") << "PF-F" << 3 << 1;
    QTest::newRow("not done before the run") << "P-F" << 2 << 2;
    QTest::newRow("the newest run counts") << "PFPF" << 3 << 3;
    QTest::newRow("passes now") << "PFP" << 2 << -1;
    QTest::newRow("not done now") << "PF-" << 2 << -1;
}

void TestTrendDialog::failingSince()
{
    QFETCH(QString, verdicts);
    QFETCH(int, index);
    QFETCH(int, since);
    // One check index is enough, since every record fills only that one.
    const int check = 4;
    QVector<TrendRecord> records;
    for (int i = 0; i < verdicts.size(); ++i) {
        TrendRecord r;
        // Test i is dated 1 January of 2010 + i, so since 1 means 2011-01-01.
        r.date = QDate(2010 + i, 1, 1);
        r.summary.tests[check] = verdictFromLetter(verdicts.at(i));
        records << r;
    }
    QCOMPARE(trendtable::failingSince(records, check, index), since < 0 ? QDate() : QDate(2010 + since, 1, 1));
}

void TestTrendDialog::verdictGridIconsAndFailingSinceTip()
{
    FakeSource source;
    source.laptop = {makeTest(QDate(2010, 5, 14), {0, 0, 0}, QStringLiteral("a")),
        makeTest(QDate(2012, 3, 1), {0, 0, 0}, QStringLiteral("b")),
        makeTest(QDate(2014, 9, 9), {0, 0, 0}, QStringLiteral("c"))};
    // Check 6 fails in 2012 and 2014, so the 2014 cell's tip names 2012.
    source.laptop[1].summary.tests[6] = RecordData::Verdict::Fail;
    source.laptop[2].summary.tests[6] = RecordData::Verdict::Fail;
    // Check 9 not done in 2014 shows the plain background.
    source.laptop[2].summary.tests[9] = RecordData::Verdict::None;
    ScriptedUiServices ui;
    TrendDialog d(source, ui, QStringLiteral("Poste Nord"), QStringLiteral("T7"), options());
    d.start();
    auto *grid = child<QTableWidget>(d, "suiviVerdicts");
    // One row per check (19) and one column per test, oldest first.
    QCOMPARE(grid->rowCount(), 19);
    QCOMPARE(grid->columnCount(), 3);
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), shortDate(2010, 5, 14));
    const auto icon = [](const char *path) { return QIcon(QLatin1String(path)).pixmap(16).toImage(); };
    QCOMPARE(grid->item(6, 0)->icon().pixmap(16).toImage(), icon(":/img/image/fond_check_ok.png"));
    QCOMPARE(grid->item(6, 2)->icon().pixmap(16).toImage(), icon(":/img/image/fond_check_nok.png"));
    QCOMPARE(grid->item(9, 2)->icon().pixmap(16).toImage(), icon(":/img/image/fond_check.png"));
    QCOMPARE(grid->item(6, 2)->toolTip(), QStringLiteral("défaillant depuis le %1").arg(shortDate(2012, 3, 1)));
    // A passing check has no failing tip.
    QVERIFY(!grid->item(5, 2)->toolTip().contains(QStringLiteral("défaillant")));
}

void TestTrendDialog::doubleClickHandsBackTheFile()
{
    FakeSource source;
    source.withServer = true;
    source.laptop = {makeTest(QDate(2010, 5, 14), {0, 0, 0}, QStringLiteral("a"))};
    const TrendRecord remote
        = onServer(makeTest(QDate(2012, 3, 1), {0, 0, 0}, QStringLiteral("b")), 77, QStringLiteral("PC-2"));
    ScriptedUiServices ui;
    {
        TrendDialog d(source, ui, QStringLiteral("Poste Nord"), QStringLiteral("T7"), options());
        d.start();
        source.pending({remote}, QString());
        // Row 0 is the laptop's own test; which column is clicked makes no difference.
        emit child<QTableWidget>(d, "suiviTable")->cellDoubleClicked(0, 3);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.selectedFile(), QStringLiteral("/records/a.kv2"));
    }
    // A test only the server has is fetched first; a failed fetch is told.
    source.fetchProblem = QStringLiteral("connexion perdue");
    TrendDialog d(source, ui, QStringLiteral("Poste Nord"), QStringLiteral("T7"), options());
    d.start();
    source.pending({remote}, QString());
    // Row 1 is the 2012 test that only the server has.
    emit child<QTableWidget>(d, "suiviTable")->cellDoubleClicked(1, 0);
    QCOMPARE(source.fetchedId, qint64(77));
    // A failed fetch leaves the dialog unaccepted and puts the reason in the status line.
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(child<QLabel>(d, "suiviStatus")->text().contains(QStringLiteral("connexion perdue")));
    // With a path to hand back, the same double-click fetches again and accepts the dialog with
    // the copy's path.
    source.fetchPath = QStringLiteral("/copies/77.kv2");
    emit child<QTableWidget>(d, "suiviTable")->cellDoubleClicked(1, 0);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.selectedFile(), QStringLiteral("/copies/77.kv2"));
}

void TestTrendDialog::pdfReportReadBack()
{
    QTemporaryDir dir;
    FakeSource source;
    source.withServer = true;
    // Two laptop tests and one server test with an approval; the 2014 test drifts on phase 2, so
    // the report must say so.
    source.laptop = {makeTest(QDate(2010, 5, 14), {0, 0, 0}, QStringLiteral("a1")),
        makeTest(QDate(2012, 3, 1), {0.1, 0.05, 0}, QStringLiteral("b2"))};
    TrendRecord remote
        = onServer(makeTest(QDate(2014, 9, 9), {0.1, 0.9, 0}, QStringLiteral("c3")), 5, QStringLiteral("PC-SUD"));
    remote.approval = decision(Approval::Decision::Approved, QStringLiteral("lefevre"), QDate(2014, 10, 1));
    ScriptedUiServices ui;
    TrendDialog d(source, ui, QStringLiteral("Poste Nord"), QStringLiteral("T7"), options());
    d.start();
    source.pending({remote}, QString());
    const QString pdf = dir.filePath(QStringLiteral("suivi.pdf"));
    // The save chooser answers with this path.
    ui.fileAnswers.enqueue(pdf);
    child<QPushButton>(d, "exportPdfButton")->click();
    QCOMPARE(ui.shown.last().section('|', 0, 0), QStringLiteral("information"));
    // A PDF/A mark must appear somewhere in the file's bytes.
    QVERIFY(readAll(pdf).contains("PDF/A") || readAll(pdf).contains("pdfaid"));

    QProcess p;
    // -layout keeps the table's columns on their lines; "-" sends the text to standard output.
    p.start(QStringLiteral(KVX2_PDFTOTEXT), {"-layout", "-enc", "UTF-8", pdf, "-"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const TrendRecord &r : d.records())
        QVERIFY2(text.contains(r.sha256), qPrintable(r.sha256));
    QCOMPARE(d.records().size(), 3);
    for (const QString &part : {QStringLiteral("Verdict rapports"), QStringLiteral("Ce portable"),
             QStringLiteral("PC-SUD"), QStringLiteral("Conforme"), QStringLiteral("19/19"), shortDate(2012, 3, 1),
             source.laptop.at(1).summary.ratios[0], QStringLiteral("page 1 sur 1"), QStringLiteral("dérive"),
             QStringLiteral("Approbation"), QStringLiteral("Approuvé par lefevre")})
        QVERIFY2(text.contains(part), qPrintable(part));
}

void TestTrendDialog::pdfFailureIsTold()
{
    QTemporaryDir dir;
    FakeSource source;
    source.laptop = {makeTest(QDate(2010, 5, 14), {0, 0, 0}, QStringLiteral("a"))};
    ScriptedUiServices ui;
    TrendDialog d(source, ui, QStringLiteral("Poste Nord"), QStringLiteral("T7"), options());
    d.start();
    // The folder does not exist, so the file cannot be written; a critical box is expected and no
    // file is left.
    const QString pdf = dir.filePath(QStringLiteral("missing/suivi.pdf"));
    ui.fileAnswers.enqueue(pdf);
    child<QPushButton>(d, "exportPdfButton")->click();
    QVERIFY2(ui.shown.last().startsWith(QStringLiteral("critical|")), qPrintable(ui.shown.last()));
    QVERIFY(!QFileInfo::exists(pdf));
}

void TestTrendDialog::csvPresets_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("firstRow"); // the oldest test's
    // The data preset writes ISO dates, commas and decimal points, and quotes a field that holds a
    // comma; the spreadsheet preset follows the locale, in fr_FR with semicolons and decimal
    // commas.
    QTest::newRow("data") << "dataRadio"
                          << "fr_FR"
                          << QByteArray("2010-05-14,Ce portable,Martin,48.780,48.780,48.780,0.00,0.00,0.00,0.00,"
                                        "Conforme,19/19,\"À reprendre (dupont, 20/05/2010) (état au 21/05/2010)\",\r\n");
    QTest::newRow("spreadsheet") << "spreadsheetRadio"
                                 << "fr_FR"
                                 << QByteArray("14/05/2010;Ce portable;Martin;48.780;48.780;48.780;0,00;0,00;0,00;"
                                               "0,00;Conforme;19/19;À reprendre (dupont, 20/05/2010) (état au "
                                               "21/05/2010);\r\n");
    // The spreadsheet's dates keep their four-digit year where the locale's
    // short format has two.
    QTest::newRow("spreadsheet, en_US") << "spreadsheetRadio"
                                        << "en_US"
                                        << QByteArray("5/14/2010,Ce portable,");
}

void TestTrendDialog::csvPresets()
{
    QFETCH(QString, radio);
    QFETCH(QString, locale);
    QFETCH(QByteArray, firstRow);
    // The default locale is set only for the export and put back to C right after, before any
    // check.
    QLocale::setDefault(QLocale(locale));
    QTemporaryDir dir;
    FakeSource source;
    // No server set: this laptop's copy of the decision is all there is.
    source.laptop = {withKeptDecision(makeTest(QDate(2010, 5, 14), {0, 0, 0}, QStringLiteral("a")),
                         decision(Approval::Decision::ToRework, QStringLiteral("dupont"), QDate(2010, 5, 20),
                             QDate(2010, 5, 21))),
        makeTest(QDate(2014, 9, 9), {0.9, 0, 0}, QStringLiteral("c"))};
    ScriptedUiServices ui;
    TrendDialog d(source, ui, QStringLiteral("Poste Nord"), QStringLiteral("T7"), options());
    d.start();
    const QString csv = dir.filePath(QStringLiteral("suivi.csv"));
    // Plays the preset dialog: picks the radio button, then OK.
    ui.dialogAnswers.enqueue([radio](QDialog *dialog) {
        dialog->findChild<QRadioButton *>(radio)->click();
        dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    // The save chooser comes after the preset dialog and answers with this path.
    ui.fileAnswers.enqueue(csv);
    child<QPushButton>(d, "exportCsvButton")->click();
    QLocale::setDefault(QLocale::c());
    QCOMPARE(ui.shown.last().section('|', 0, 0), QStringLiteral("information"));
    const QList<QByteArray> lines = readAll(csv).split('\n');
    // Header, two rows, and the empty piece after the last newline.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(0).contains("Verdict rapports"));
    // The separator is taken from the expected row.
    const QByteArray separator = firstRow.contains(';') ? ";" : ",";
    QVERIFY(lines.at(0).contains("Contrôles" + separator + "Approbation"));
    // The whole row, or its start where only that is given.
    QVERIFY2((lines.at(1) + '\n').startsWith(firstRow), lines.at(1).constData());
    // The 2014 test moves phase 1 by 0.9 %, which is marked as drift.
    QVERIFY(lines.at(2).contains("dérive"));
}

void TestTrendDialog::approvalColumnFromTheServer()
{
    FakeSource source;
    source.withServer = true;
    const QDate read(2026, 12, 1);
    const TrendRecord a = makeTest(QDate(2010, 5, 14), {0, 0, 0}, QStringLiteral("a"));
    const TrendRecord b = makeTest(QDate(2011, 5, 14), {0, 0, 0}, QStringLiteral("b"));
    const TrendRecord c = makeTest(QDate(2012, 5, 14), {0, 0, 0}, QStringLiteral("c"));
    // All three tests carry a kept approval read on 2026-12-01.
    source.laptop = {withKeptDecision(a, decision(Approval::Decision::Approved, QStringLiteral("dupont"), read, read)),
        withKeptDecision(b, decision(Approval::Decision::Approved, QStringLiteral("dupont"), read, read)),
        withKeptDecision(c, decision(Approval::Decision::Approved, QStringLiteral("dupont"), read, read))};
    ScriptedUiServices ui;
    TrendDialog d(source, ui, QStringLiteral("Poste Nord"), QStringLiteral("T7"), options());
    d.start();
    auto *table = child<QTableWidget>(d, "suiviTable");
    // While the server is asked, this laptop's copy is not its state.
    QCOMPARE(column(table, trendtable::Review), QStringList({"", "", ""}));

    TrendRecord onA = onServer(a, 1, QStringLiteral("PC-ATELIER"));
    onA.approval = decision(Approval::Decision::Withdrawn, QStringLiteral("lefevre"), QDate(2026, 12, 10));
    TrendRecord onB = onServer(b, 2, QStringLiteral("PC-ATELIER"));
    onB.approval = decision(Approval::Decision::ToRework, QStringLiteral("lefevre"), QDate(2026, 12, 11));
    onB.approval.comment = QStringLiteral("prise à revoir");
    // c is not on the server: no decision can be kept there.
    TrendRecord onlyD = onServer(makeTest(QDate(2013, 5, 14), {0, 0, 0}, QStringLiteral("d")), 3, "PC-B");
    onlyD.approval = decision(Approval::Decision::Approved, QStringLiteral("lefevre"), QDate(2026, 12, 12));
    source.pending({onA, onB, onlyD}, QString());
    // By date a, b, c, d: a withdrawn on the server shows nothing; b is to be reworked; c, missing
    // from the server, shows nothing despite its kept copy; d, only on the server, shows its
    // approval.
    QCOMPARE(column(table, trendtable::Review),
        QStringList({"", "À reprendre (lefevre, " + shortDate(2026, 12, 11) + ")", "",
            "Approuvé par lefevre le " + shortDate(2026, 12, 12)}));
    // The decision's comment becomes the cell's tip.
    QCOMPARE(table->item(1, trendtable::Review)->toolTip(), QStringLiteral("prise à revoir"));
}

void TestTrendDialog::approvalColumnFromThisLaptopsCopy()
{
    FakeSource source;
    source.withServer = true;
    const QDate read(2026, 12, 1);
    source.laptop = {withKeptDecision(makeTest(QDate(2010, 5, 14), {0, 0, 0}, QStringLiteral("a")),
                         decision(Approval::Decision::Approved, QStringLiteral("dupont"), QDate(2026, 11, 30), read)),
        withKeptDecision(makeTest(QDate(2011, 5, 14), {0, 0, 0}, QStringLiteral("b")),
            decision(Approval::Decision::Withdrawn, QStringLiteral("dupont"), QDate(2026, 11, 30), read)),
        makeTest(QDate(2012, 5, 14), {0, 0, 0}, QStringLiteral("c"))};
    ScriptedUiServices ui;
    TrendDialog d(source, ui, QStringLiteral("Poste Nord"), QStringLiteral("T7"), options());
    d.start();
    // With the server unreachable, a's kept approval is shown with its read date; b's withdrawal
    // and c's lack of a decision both show nothing.
    source.pending({}, QStringLiteral("serveur injoignable"));
    QCOMPARE(column(child<QTableWidget>(d, "suiviTable"), trendtable::Review),
        QStringList({"Approuvé par dupont le " + shortDate(2026, 11, 30) + " (état au " + shortDate(2026, 12, 1) + ")",
            "", ""}));
}

void TestTrendDialog::deciderButtonForAnEngineerOnServerTests()
{
    // The button shows only for an engineer, and is enabled only while a server test is selected.
    for (bool engineer : {false, true}) {
        FakeSource source;
        source.withServer = true;
        source.engineer = engineer;
        source.laptop = {makeTest(QDate(2010, 5, 14), {0, 0, 0}, QStringLiteral("a"))};
        ScriptedUiServices ui;
        TrendDialog d(source, ui, QStringLiteral("Poste Nord"), QStringLiteral("T7"), options());
        // The chooser is never reached here; enabling decisions is what lets the button exist.
        d.enableDecisions([](const TrendRecord &, const QString &, const QString &) {
            return TrendDialog::DecisionChoice();
        });
        d.start();
        source.pending({onServer(makeTest(QDate(2011, 5, 14), {0, 0, 0}, QStringLiteral("b")), 5, "PC-B")}, QString());
        auto *button = child<QPushButton>(d, "deciderButton");
        QCOMPARE(!button->isHidden(), engineer);
        auto *table = child<QTableWidget>(d, "suiviTable");
        table->selectRow(0); // this laptop's only: the server has nothing to decide on
        QVERIFY(!button->isEnabled());
        table->selectRow(1);
        QCOMPARE(button->isEnabled(), true);
    }
}

void TestTrendDialog::decisionRefusedToldAcceptedShown()
{
    FakeSource source;
    source.withServer = true;
    source.engineer = true;
    const TrendRecord a = makeTest(QDate(2010, 5, 14), {0, 0, 0}, QStringLiteral("a"));
    source.laptop = {a};
    ScriptedUiServices ui;
    TrendDialog d(source, ui, QStringLiteral("Poste Nord"), QStringLiteral("T7"), options());
    QStringList asked;
    d.enableDecisions([&asked](const TrendRecord &test, const QString &record, const QString &current) {
        asked = QStringList({test.sha256, record, current});
        return TrendDialog::DecisionChoice {Approval::Decision::ToRework, QStringLiteral("revoir la prise")};
    });
    d.start();
    auto *table = child<QTableWidget>(d, "suiviTable");
    // a is selected as row 0; the merge puts the 2009 test above it, so a becomes row 1.
    table->selectRow(0);
    // The server's answer puts an older test above: the selection follows a.
    TrendRecord onA = onServer(a, 9, QStringLiteral("PC-B"));
    onA.approval = decision(Approval::Decision::Approved, QStringLiteral("dupont"), QDate(2026, 12, 1));
    source.pending({onServer(makeTest(QDate(2009, 1, 5), {0, 0, 0}, QStringLiteral("z")), 8, "PC-B"), onA}, QString());
    const QString approved = "Approuvé par dupont le " + shortDate(2026, 12, 1);

    // The first decision is refused by the server.
    source.decideProblem = QStringLiteral("ce compte ne peut pas décider");
    child<QPushButton>(d, "deciderButton")->click();
    // The chooser gets a's hash, a title of station, transformer and date, and the approval now
    // shown.
    QCOMPARE(asked, QStringList({a.sha256, "Poste Nord \u2014 T7 \u2014 " + shortDate(2010, 5, 14), approved}));
    QCOMPARE(source.decidedSha, a.sha256);
    QCOMPARE(source.decided, Approval::Decision::ToRework);
    QCOMPARE(source.decidedComment, QStringLiteral("revoir la prise"));
    // The refusal is the only box shown.
    QCOMPARE(ui.shown.size(), 1);
    QVERIFY2(ui.shown.last().startsWith(QStringLiteral("critical|")), qPrintable(ui.shown.last()));
    QVERIFY(ui.shown.last().contains(source.decideProblem));
    // A refused decision leaves the approval on display unchanged.
    QCOMPARE(table->item(1, trendtable::Review)->text(), approved);

    source.decideProblem.clear();
    // What approvals() gives back after the accepted decision.
    source.newest.insert(a.sha256, decision(Approval::Decision::ToRework, QStringLiteral("lefevre"), QDate(2026, 12, 2)));
    const int told = ui.shown.size();
    child<QPushButton>(d, "deciderButton")->click();
    // An accepted decision shows no box.
    QCOMPARE(ui.shown.size(), told);
    // Only a's hash is asked for afresh.
    QCOMPARE(source.approvalsAsked, QStringList({a.sha256}));
    // The 2009 test has no decision; a shows the newest one the server gave back.
    QCOMPARE(column(table, trendtable::Review),
        QStringList({"", "À reprendre (lefevre, " + shortDate(2026, 12, 2) + ")"}));
    // The test stays selected, ready for the next decision.
    QVERIFY(child<QPushButton>(d, "deciderButton")->isEnabled());
}

QTEST_MAIN(TestTrendDialog)
#include "tst_trenddialog.moc"
