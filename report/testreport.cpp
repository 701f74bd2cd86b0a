/*
 * Builds the transformer test report as a PDF. The first page holds the record's form fields, the
 * overall verdict with its parts, two signature boxes and any engineer's decision. A fresh page
 * follows with the 19 test verdicts, the transformation ratios with their deviations, the curves
 * chart, and the range and comment. TestReport turns a ReportContent into blocks of one
 * ReportLayout through fixed build steps, then lets the layout paginate and draw with a footer
 * that prints the record file's SHA-256 on every page. Captions shared with the form are
 * translated in the form's context, so the report reads like the window.
 */
#include "testreport.h"

#include "common/dateformat.h"
#include "reportchart.h"
#include "reportlayout.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

using Verdict = RecordData::Verdict;

// The form's captions, in the order the form shows them, with the value each
// one labels.
struct FieldCaption
{
    const char *caption;
    // This is a pointer to member, so one table reads each caption's value from any record.
    QString RecordData::*value;
};
// QT_TRANSLATE_NOOP only marks these strings for translation. formText translates them when they
// are used, in the same MainWindow context.
const FieldCaption kFields[] = {
    {QT_TRANSLATE_NOOP("MainWindow", "Nom du releveur :"), &RecordData::releveur},
    {QT_TRANSLATE_NOOP("MainWindow", "Nom du poste :"), &RecordData::poste},
    {QT_TRANSLATE_NOOP("MainWindow", "N du transformateur :"), &RecordData::numTransfo},
    {QT_TRANSLATE_NOOP("MainWindow", "Date :"), &RecordData::date},
    {QT_TRANSLATE_NOOP("MainWindow", "Code GDO :"), &RecordData::codeGdo},
    {QT_TRANSLATE_NOOP("MainWindow", "Fabricant :"), &RecordData::fabricant},
    {QT_TRANSLATE_NOOP("MainWindow", "Puissance :"), &RecordData::puissance},
    {QT_TRANSLATE_NOOP("MainWindow", "Tension HT :"), &RecordData::tensionHt1},
    {QT_TRANSLATE_NOOP("MainWindow", "Tension bt :"), &RecordData::tensionBt},
    {QT_TRANSLATE_NOOP("MainWindow", "Presence fusibles :"), &RecordData::fusible},
};

// The names the form gives the 19 tests.
const char *const kTestNames[RecordData::kTests] = {
    QT_TRANSLATE_NOOP("MainWindow", "Neutre (sec.) / HT.A (prim.) Circuit ouvert"),
    QT_TRANSLATE_NOOP("MainWindow", "Neutre (sec.) / HT.B (prim.) Circuit ouvert"),
    QT_TRANSLATE_NOOP("MainWindow", "Neutre (sec.) / HT.C (prim.) Circuit ouvert"),
    QT_TRANSLATE_NOOP("MainWindow", "Terre (chassis) / HT.A (prim.) Circuit ouvert"),
    QT_TRANSLATE_NOOP("MainWindow", "Terre (chassis) / HT.B (prim.) Circuit ouvert"),
    QT_TRANSLATE_NOOP("MainWindow", "Terre (chassis) / HT.C (prim.) Circuit ouvert"),
    QT_TRANSLATE_NOOP("MainWindow", "Neutre (sec.) / BT.A (sec.) Continuite"),
    QT_TRANSLATE_NOOP("MainWindow", "Neutre (sec.) / BT.B (sec.) Continuite"),
    QT_TRANSLATE_NOOP("MainWindow", "Neutre (sec.) / BT.C (sec.) Continuite"),
    QT_TRANSLATE_NOOP("MainWindow", "Terre (chassis) / BT.A (sec.) Circuit ouvert"),
    QT_TRANSLATE_NOOP("MainWindow", "Terre (chassis) / BT.B (sec.) Circuit ouvert"),
    QT_TRANSLATE_NOOP("MainWindow", "Terre (chassis) / BT.C (sec.) Circuit ouvert"),
    QT_TRANSLATE_NOOP("MainWindow", "Terre (chassis) / Neutre (sec.) Circuit ouvert"),
    QT_TRANSLATE_NOOP("MainWindow", "HT.A (prim.) Coherence courbe"),
    QT_TRANSLATE_NOOP("MainWindow", "HT.B (prim.) Coherence courbe"),
    QT_TRANSLATE_NOOP("MainWindow", "HT.C (prim.) Coherence courbe"),
    QT_TRANSLATE_NOOP("MainWindow", "BT.A (sec.) Coherence courbe"),
    QT_TRANSLATE_NOOP("MainWindow", "BT.B (sec.) Coherence courbe"),
    QT_TRANSLATE_NOOP("MainWindow", "BT.C (sec.) Coherence courbe"),
};

// The captions of the three phase ratios beside their fields.
const char *const kPhaseCaptions[3] = {
    QT_TRANSLATE_NOOP("MainWindow", "HT.A / BT.A :"),
    QT_TRANSLATE_NOOP("MainWindow", "HT.B / BT.B :"),
    QT_TRANSLATE_NOOP("MainWindow", "HT.C / BT.C :"),
};

// Translating in the context the table strings were marked in lets the report reuse the form's
// existing translations.
QString formText(const char *source)
{
    return QCoreApplication::translate("MainWindow", source);
}

// A form caption used as a column or row title: without its final colon.
QString bareCaption(const char *source)
{
    // Trimming both before and after the chop removes the colon and the space before it. For
    // example, "HT.A / BT.A :" becomes "HT.A / BT.A".
    QString t = formText(source).trimmed();
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

// A decimal number as the instrument or the operator wrote it ("48.71",
// "2,5") with the number of its decimals; false for anything else.
bool readDecimal(const QString &text, double *value, int *decimals)
{
    // readDecimalNumber alone decides whether the text is a number. The decimals are then counted
    // after the later of the first '.' and the first ','. For example, "48.71" gives 2, "2,5"
    // gives 1, and a text with no mark gives 0.
    if (!readDecimalNumber(text, value))
        return false;
    const QString t = text.trimmed();
    const int mark = std::max(t.indexOf(QLatin1Char('.')), t.indexOf(QLatin1Char(',')));
    *decimals = mark < 0 ? 0 : t.size() - mark - 1;
    return true;
}

// A number text in the interface's locale, keeping its decimals; anything
// that is not a number is shown as it is.
QString localNumber(const QString &text)
{
    double value = 0;
    int decimals = 0;
    if (!readDecimal(text, &value, &decimals))
        return text.trimmed();
    // Reprinting with the counted decimals keeps trailing zeros. For example, "48.70" stays 48.70,
    // shown as 48,70 in a French locale.
    return QLocale().toString(value, 'f', decimals);
}

QString dash()
{
    // An em dash stands in the report for a value left empty or not computed.
    return QStringLiteral("\u2014");
}

QColor verdictColour(Verdict v)
{
    switch (v) {
    case Verdict::Pass:
        return QColor(0, 110, 40);
    case Verdict::Fail:
        return QColor(180, 0, 0);
    case Verdict::None:
        break;
    }
    // None, and any value outside the three cases, falls through to grey.
    return QColor(90, 90, 90);
}

} // namespace

/// What the report says, in the order it says it, as blocks of a
/// ReportLayout; the fingerprint of the record file at every page's foot.
class TestReport
{
    // The context name matches the one ReportLayout declares and the one writeTestReport uses for
    // the title, so all report texts share a single translation context.
    Q_DECLARE_TR_FUNCTIONS(TestReport)

public:
    TestReport(QPdfWriter &writer, const ReportContent &content);
    int draw(QString *error);

private:
    qreal mm(qreal v) const { return m_layout.mm(v); }
    QFont font(qreal points, bool bold = false) const { return m_layout.font(points, bold); }

    // Each build step only appends blocks in page order; nothing is drawn until draw.
    void buildFirstPage();
    /// The engineer's decision under the signatures, when there is one.
    void buildDecision();
    /// The day a decision was taken, on this computer's calendar.
    static QString decisionDate(const Approval &a);
    void buildTests();
    void buildRatios();
    void buildCurves();
    void buildRangeAndComment();

    void drawSignature(
        QPainter &p, const QRectF &r, const QString &title, const QString &name, const QString &date) const;
    void drawFingerprint(QPainter &p, const QRectF &r) const;

    // The content is held by reference, so it must outlive draw.
    const ReportContent &m_c;
    // The layout reads the writer's page size when it is constructed, so the writer must already
    // be set up when TestReport is built. writeTestReport does that first.
    ReportLayout m_layout;
};

TestReport::TestReport(QPdfWriter &writer, const ReportContent &content)
    : m_c(content)
    , m_layout(writer)
{ }

void TestReport::buildFirstPage()
{
    const RecordData &rec = m_c.record;
    const QFont title = font(20, true);
    const QString titleText = tr("Rapport de test du transformateur");
    // The title is measured at the full text width, so a long translation wraps onto more lines
    // without overlapping the next block.
    m_layout.add(
        m_layout.textHeight(title, m_layout.textArea().width(), titleText),
        [title, titleText](QPainter &p, const QRectF &r) {
            p.setFont(title);
            p.setPen(Qt::black);
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, titleText);
        },
        mm(1));
    const QFont normal = font(10);
    m_layout.addParagraph(tr("KELVORANTE 2 \u2014 fichier d'enregistrement %1").arg(m_c.recordFileName), normal);

    m_layout.addHeading(formText("Releve d'information"));
    for (const FieldCaption &field : kFields) {
        // Only the date is reformatted for display, through shownRecordDate. Every other field is
        // printed as stored, read through its pointer to member.
        const QString value = field.value == &RecordData::date ? shownRecordDate(m_c.record.date) : rec.*field.value;
        // The caption takes 38 % of the text width and the value takes 62 %. An empty value prints
        // as a dash.
        m_layout.addRow({formText(field.caption), value.isEmpty() ? dash() : value}, {0.38, 0.62}, normal);
    }

    // The overall verdict, and what it is made of.
    m_layout.addHeading(tr("Verdict global"));
    // overallVerdict combines the 19 test verdicts with the ratio analysis, following the rule
    // stated in the grey note added below.
    const Verdict overall = overallVerdict(rec, m_c.analysis);
    const QFont big = font(16, true);
    const QString verdictLine = tr("Verdict global : %1").arg(verdictText(overall));
    // The height is measured 8 mm narrower than the text area, to match the 4 mm inset on each
    // side where the text is drawn. Another 4 mm covers the 2 mm above and below it.
    const qreal verdictHeight = m_layout.textHeight(big, m_layout.textArea().width() - mm(8), verdictLine) + mm(4);
    m_layout.add(
        verdictHeight,
        [big, verdictLine, overall, this](QPainter &p, const QRectF &r) {
            const QColor c = verdictColour(overall);
            p.setPen(QPen(c, mm(0.6)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            p.setFont(big);
            p.drawText(r.adjusted(mm(4), mm(2), -mm(4), -mm(2)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                verdictLine);
        },
        mm(2));
    int pass = 0, fail = 0, none = 0;
    for (Verdict v : rec.tests)
        (v == Verdict::Pass ? pass : v == Verdict::Fail ? fail : none)++;
    m_layout.addParagraph(
        tr("Rapport de transformation selon %1 : %2").arg(standardText(), verdictText(m_c.analysis.overall)), normal);
    m_layout.addParagraph(tr("Tests 1 à 19 de l'appareil : %1 conforme(s), %2 non conforme(s), %3 non évalué(s)")
                              .arg(QLocale().toString(pass), QLocale().toString(fail), QLocale().toString(none)),
        normal);
    m_layout.addParagraph(tr("Le test est non conforme dès qu'un des tests 1 à 19 ou le rapport de transformation "
                             "l'est ; il est conforme quand tous le sont, non évalué sinon."),
        font(8.5), QColor(70, 70, 70));

    m_layout.addHeading(tr("Signatures"));
    // The tester's box shows the record's releveur field and the record's date.
    const QString name = rec.releveur;
    const QString date = shownRecordDate(m_c.record.date);
    // An approval fills the engineer's box; the signature stays by hand.
    const Approval &a = m_c.approval;
    // Only an approved decision fills the "Approuvé par" box. A rework decision leaves the box
    // empty and appears in the line under the boxes instead.
    const bool approved = a.decision == Approval::Decision::Approved;
    const QString approver = approved ? a.decidedBy : QString();
    const QString approvedOn = approved ? decisionDate(a) : QString();
    // The signature row is one 42 mm block, so the two boxes always sit side by side on the same
    // page.
    m_layout.add(mm(42), [this, name, date, approver, approvedOn](QPainter &p, const QRectF &r) {
        const qreal gap = mm(8);
        // The two boxes are equal, with 8 mm between them. On the 170 mm text area each box is 81
        // mm wide.
        const qreal w = (r.width() - gap) / 2;
        drawSignature(p, QRectF(r.left(), r.top(), w, r.height()), tr("Testé par"), name, date);
        drawSignature(p, QRectF(r.left() + w + gap, r.top(), w, r.height()), tr("Approuvé par"), approver, approvedOn);
    });
    // buildDecision is called last so that the decision line follows the signature block it refers
    // to.
    buildDecision();
}

QString TestReport::decisionDate(const Approval &a)
{
    // decidedAt is converted to local time before its day is taken. Near midnight, the printed day
    // can therefore differ from the day in decidedAt's own time spec.
    return readableDate(a.decidedAt.toLocalTime().date());
}

void TestReport::buildDecision()
{
    const Approval &a = m_c.approval;
    // The decision number is formatted in the current locale, like every number in the report.
    const QString number = QLocale().toString(a.id);
    QString line;
    QColor colour = Qt::black;
    if (a.decision == Approval::Decision::Approved) {
        line = tr("Approuvé par %1 le %2 (décision n° %3)").arg(a.decidedBy, decisionDate(a), number);
        colour = verdictColour(Verdict::Pass);
    } else if (a.decision == Approval::Decision::ToRework) {
        line = tr("À reprendre (%1, %2, décision n° %3)").arg(a.decidedBy, decisionDate(a), number);
        colour = verdictColour(Verdict::Fail);
    } else {
        // Never decided, or the approval withdrawn: the page as it always was.
        return;
    }
    // The last block at this point is the signature row, so this leaves 2 mm between the boxes and
    // the decision line.
    m_layout.last().spaceAfter = mm(2);
    m_layout.addParagraph(line, font(11, true), colour);
    // A comment made only of spaces prints nothing. Otherwise it is printed trimmed.
    if (!a.comment.trimmed().isEmpty())
        m_layout.addParagraph(tr("Commentaire de l'ingénieur : %1").arg(a.comment.trimmed()), font(10));
}

void TestReport::drawSignature(
    QPainter &p, const QRectF &r, const QString &title, const QString &name, const QString &date) const
{
    p.setPen(QPen(Qt::black, mm(0.25)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    // The inner area sits 3 mm in from the sides and 2 mm in from the top and bottom.
    const QRectF in = r.adjusted(mm(3), mm(2), -mm(3), -mm(2));
    const QFont head = font(11, true);
    const QFont normal = font(10);
    const QFontMetricsF fm(normal, &m_layout.device());
    p.setFont(head);
    p.drawText(in, Qt::AlignLeft | Qt::AlignTop, title);
    // Below the title line, the remaining height is split into three equal rows for name, date and
    // signature.
    const qreal rowHeight = (in.height() - QFontMetricsF(head, &m_layout.device()).height()) / 3;
    const QString labels[3] = {tr("Nom :"), tr("Date :"), tr("Signature :")};
    const QString values[3] = {name, date, QString()};
    p.setFont(normal);
    qreal labelWidth = 0;
    // The widest label sets where every value and dotted line starts, so the three rows line up.
    for (const QString &l : labels)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(l));
    for (int i = 0; i < 3; ++i) {
        // Baselines are counted up from the bottom: row i sits (2 - i) rows above the last one.
        // The signature row is therefore the lowest, 1.5 mm above the inner edge.
        const qreal base = in.bottom() - (2 - i) * rowHeight - mm(1.5);
        p.setPen(Qt::black);
        p.drawText(QPointF(in.left(), base), labels[i]);
        const qreal x = in.left() + labelWidth + mm(2);
        if (!values[i].isEmpty())
            p.drawText(QPointF(x, base - mm(0.8)), fm.elidedText(values[i], Qt::ElideRight, in.right() - x));
        // The dotted line is drawn 0.8 mm under the baseline even when the value is empty, so it
        // can be filled in by hand.
        p.setPen(QPen(QColor(120, 120, 120), mm(0.2), Qt::DotLine));
        p.drawLine(QPointF(x, base + mm(0.8)), QPointF(in.right(), base + mm(0.8)));
    }
}

void TestReport::buildTests()
{
    m_layout.addHeading(formText("Resultats des tests"));
    // The test table always opens a fresh page, and its heading still keeps with the table's
    // header row.
    m_layout.last().newPage = true;
    const QFont normal = font(10);
    // The three columns hold the number, the test name and the verdict. Their fractions add up to
    // 1.
    const QVector<qreal> columns = {0.08, 0.67, 0.25};
    m_layout.addRow({tr("N°"), tr("Test"), tr("Verdict")}, columns, font(10, true), true);
    for (int i = 0; i < RecordData::kTests; ++i) {
        const Verdict v = m_c.record.tests[size_t(i)];
        // The printed number is one-based, so index 0 is test 1. Only the verdict cell is
        // coloured.
        m_layout.addRow({QLocale().toString(i + 1), formText(kTestNames[i]), verdictText(v)}, columns, normal, false,
            {Qt::black, Qt::black, verdictColour(v)});
    }
}

void TestReport::buildRatios()
{
    const RecordData &rec = m_c.record;
    const RatioAnalysis &a = m_c.analysis;
    m_layout.addHeading(tr("Rapports de transformation"));
    const QFont normal = font(10);

    // The nameplate values the analysis starts from.
    const auto orDash = [](const QString &t) { return t.trimmed().isEmpty() ? dash() : t.trimmed(); };
    // Besides dashing empty values, orDashNumber reprints numbers in the locale while keeping
    // their decimals.
    const auto orDashNumber = [](const QString &t) { return t.trimmed().isEmpty() ? dash() : localNumber(t); };
    // The tap and step in effect, as the window shows them: a record at its
    // principal tap stores neither.
    const QString tap = rec.nameplate.tapPosition.trimmed().isEmpty() ? QLocale().toString(0)
                                                                      : localNumber(rec.nameplate.tapPosition);
    const QString step = rec.nameplate.tapStep.trimmed().isEmpty()
        ? QLocale().toString(RatioAnalysis::kDefaultTapStepPercent, 'f', 2)
        : localNumber(rec.nameplate.tapStep);
    // The four nameplate values go on one line as caption and value pairs, separated by five
    // spaces.
    m_layout.addParagraph(QStringLiteral("%1 %2     %3 %4     %5 %6     %7 %8")
                              .arg(formText("Couplage :"), orDash(rec.nameplate.vectorGroup), formText("Prise :"), tap,
                                  formText("Pas (%) :"), step, formText("u_k (%) :"), orDashNumber(rec.nameplate.uk)),
        normal);
    // A nominal ratio of zero or less means none could be computed. A dash is printed instead, and
    // in the limit column too.
    const QString nominal = a.nominal > 0 ? QLocale().toString(a.nominal, 'f', 2) : dash();
    m_layout.addParagraph(a.basis == RatioBasis::Turns
            ? tr("Rapport nominal (rapport des spires) : %1").arg(nominal)
            : tr("Rapport nominal (rapport des tensions composées) : %1").arg(nominal),
        normal);
    m_layout.addParagraph(tr("Tolérance sur chaque phase : %1").arg(limitText(a)), normal);
    // Any problem found by the analysis is stated in bold red, under the tolerance line.
    if (a.problem != RatioAnalysis::Problem::None)
        m_layout.addParagraph(problemText(a.problem), font(10, true), verdictColour(Verdict::Fail));
    m_layout.last().spaceAfter = mm(2);

    const QVector<qreal> columns = {0.2, 0.16, 0.16, 0.16, 0.14, 0.18};
    // For example, a limitPercent of 0.5 prints as ±0.50 %, with the locale's decimal mark.
    const QString limit = QStringLiteral("\u00b1") + QLocale().toString(a.limitPercent, 'f', 2) + QStringLiteral(" %");
    m_layout.addRow(
        {tr("Phase"), tr("Rapport mesuré"), tr("Rapport nominal"), tr("Écart ε"), tr("Limite"), tr("Verdict")}, columns,
        font(10, true), true);
    for (int i = 0; i < 3; ++i) {
        const RatioAnalysis::Phase &ph = a.phases[size_t(i)];
        const QString measured
            = rec.ratios[size_t(i)].trimmed().isEmpty() ? dash() : localNumber(rec.ratios[size_t(i)]);
        // The deviation shows only when the analysis has one for the phase, and the limit only
        // when there is a nominal ratio. Only the verdict cell is coloured.
        m_layout.addRow({bareCaption(kPhaseCaptions[i]), measured, nominal,
                            ph.hasDeviation ? percentText(ph.deviationPercent) : dash(), a.nominal > 0 ? limit : dash(),
                            verdictText(ph.verdict)},
            columns, normal, false, {Qt::black, Qt::black, Qt::black, Qt::black, Qt::black, verdictColour(ph.verdict)});
    }
    // The mean the instrument gives, with its deviation for information.
    double mean = 0;
    int decimals = 0;
    // The mean must read as a positive number. Otherwise its deviation prints as a dash.
    const bool meanRead = readDecimal(rec.ratios[3], &mean, &decimals) && mean > 0;
    m_layout.addRow(
        {tr("Moyenne"), rec.ratios[3].trimmed().isEmpty() ? dash() : localNumber(rec.ratios[3]), nominal,
            meanRead && a.nominal > 0 ? percentText((mean - a.nominal) / a.nominal * 100.0) : dash(), dash(), dash()},
        columns, normal);
    m_layout.last().spaceAfter = mm(2);

    if (a.hasSpread) {
        m_layout.addParagraph(
            tr("Écart entre phases : %1 (limite %2) \u2014 %3")
                .arg(percentText(a.spreadPercent).remove(QLatin1Char('+')),
                    QLocale().toString(RatioAnalysis::kSpreadLimitPercent, 'f', 2) + QStringLiteral(" %"),
                    verdictText(a.spreadVerdict)),
            normal);
    } else {
        m_layout.addParagraph(tr("Écart entre phases : non calculé (il faut les trois rapports)"), normal);
    }
    // This leaves 1 mm before the bold line with the ratio verdict.
    m_layout.last().spaceAfter = mm(1);
    m_layout.addParagraph(
        tr("Verdict du rapport de transformation (%1) : %2").arg(standardText(), verdictText(a.overall)),
        font(10, true), verdictColour(a.overall));
}

void TestReport::buildCurves()
{
    m_layout.addHeading(formText("Courbes HT"));
    // A chart is drawn only when at least one curve has a drawable point. Otherwise a grey line
    // says there is no curve.
    if (reportchart::hasPoints(m_c.record.curves)) {
        m_layout.add(
            mm(100), [this](QPainter &p, const QRectF &r) { reportchart::draw(p, r, m_c.record.curves, m_layout); });
    } else {
        m_layout.addParagraph(tr("Aucune courbe"), font(10), QColor(90, 90, 90));
    }
}

void TestReport::buildRangeAndComment()
{
    m_layout.addHeading(tr("Gamme et commentaire"));
    const QFont normal = font(10);
    m_layout.addRow({formText("Gamme Mesure :"), m_c.record.gamme.trimmed().isEmpty() ? dash() : m_c.record.gamme},
        {0.38, 0.62}, normal);
    m_layout.last().spaceAfter = mm(3);
    m_layout.addParagraph(formText("Commentaire"), font(10, true));
    // This keeps the "Commentaire" caption on the same page as the comment's first line.
    m_layout.last().keepWithNext = true;
    const QString comment = m_c.record.comment;
    // A comment of only spaces counts as none. Otherwise the comment is printed as written, with
    // each line break starting its own paragraph.
    if (comment.trimmed().isEmpty())
        m_layout.addParagraph(tr("(aucun commentaire)"), normal, QColor(90, 90, 90));
    else
        m_layout.addParagraph(comment, normal);
}

void TestReport::drawFingerprint(QPainter &p, const QRectF &r) const
{
    const QFontMetricsF fm(font(8), &m_layout.device());
    // The first baseline is 1.5 mm under the footer's top plus the ascent of the same 8-point
    // font, exactly as for the page number, so both share one line.
    const qreal line1 = r.top() + mm(1.5) + fm.ascent();
    const QString file = tr("Empreinte SHA-256 du fichier d'enregistrement %1 :").arg(m_c.recordFileName);
    // This line is drawn in the small font that drawFooter has just set. Middle elision keeps both
    // the start of the caption and the end of the file name visible when the band is narrow.
    p.drawText(QPointF(r.left(), line1), fm.elidedText(file, Qt::ElideMiddle, r.width()));
    // The 64 hex digits go in the fixed-width font so they keep even spacing and are easy to
    // compare by eye.
    p.setFont(m_layout.fixedFont(8));
    p.drawText(QPointF(r.left(), line1 + fm.lineSpacing() + mm(0.5)), m_c.sha256Hex);
}

int TestReport::draw(QString *error)
{
    // Blocks flow in the order they are added, so the order of these build steps is the report's
    // order.
    buildFirstPage();
    buildTests();
    buildRatios();
    buildCurves();
    buildRangeAndComment();
    return m_layout.draw([this](QPainter &p, const QRectF &r) { drawFingerprint(p, r); }, error);
}

int writeTestReport(QIODevice *device, const ReportContent &content, QString *error)
{
    // The PDF goes to the device given. The export passes an open buffer and writes the file only
    // after this returns.
    QPdfWriter writer(device);
    // The writer is set up before the report is constructed, because ReportLayout reads the page
    // size in its constructor.
    setUpReportWriter(
        writer, QPageLayout::Portrait, QCoreApplication::translate("TestReport", "Rapport de test du transformateur"));
    TestReport report(writer, content);
    return report.draw(error);
}

QString testName(int index)
{
    // An index outside the table yields an empty string instead of reading past kTestNames.
    return index >= 0 && index < RecordData::kTests ? formText(kTestNames[index]) : QString();
}
