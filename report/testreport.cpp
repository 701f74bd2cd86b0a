#include "testreport.h"

#include "common/dateformat.h"
#include "logging.h"
#include "common/curvestyle.h"

#include <QCoreApplication>
#include <QDate>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

using Verdict = RecordData::Verdict;

// Device units per inch: fine enough that nothing drawn is rounded visibly.
constexpr int kResolution = 720;
// Any letter spacing turns ligatures off: "fi" or the "ff" of a fingerprint
// stay two letters that a search or a copy of the text finds. This one is
// far too small to see.
constexpr qreal kNoLigatures = 0.1;

// The form's captions, in the order the form shows them, with the value each
// one labels.
struct FieldCaption
{
    const char *caption;
    QString RecordData::*value;
};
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

QString formText(const char *source)
{
    return QCoreApplication::translate("MainWindow", source);
}

// A form caption used as a column or row title: without its final colon.
QString bareCaption(const char *source)
{
    QString t = formText(source).trimmed();
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

// A decimal number as the instrument or the operator wrote it ("48.71",
// "2,5") with the number of its decimals; false for anything else.
bool readDecimal(const QString &text, double *value, int *decimals)
{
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
    return QLocale().toString(value, 'f', decimals);
}

QString dash()
{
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
    return QColor(90, 90, 90);
}

bool isFinite(const QPointF &pt)
{
    return std::isfinite(pt.x()) && std::isfinite(pt.y());
}

// A number of ticks, lo..hi, from a value that may not be finite: a double
// is converted to int only once it is known to fit.
int tickCount(double ticks, int lo, int hi)
{
    if (!std::isfinite(ticks))
        return lo;
    return int(std::clamp(ticks, double(lo), double(hi)));
}

// Coordinates past this (only a hand-edited file has them) are drawn at it:
// the span between two of them must stay a finite number.
constexpr double kPlotLimit = 1e300;

QPointF withinPlotLimit(const QPointF &pt)
{
    return QPointF(std::clamp(pt.x(), -kPlotLimit, kPlotLimit), std::clamp(pt.y(), -kPlotLimit, kPlotLimit));
}

// Round steps for an axis: 1, 2 or 5 times a power of ten.
double niceStep(double span, int targetTicks)
{
    const double raw = span / std::max(1, targetTicks);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / magnitude;
    const double nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    const double step = nice * magnitude;
    // At the bottom of the double range no power of ten is left to round to.
    return std::isfinite(step) && step > 0 ? step : raw;
}

// At most about maxPoints points of a curve, keeping the lowest and highest
// point of every slice so that the drawn shape is the same as the full one.
QVector<QPointF> thinned(const QVector<QPointF> &points, int maxPoints)
{
    if (points.size() <= maxPoints)
        return points;
    const int slices = maxPoints / 2;
    const int per = (points.size() + slices - 1) / slices;
    QVector<QPointF> out;
    out.reserve(2 * slices + 2);
    for (int start = 0; start < points.size(); start += per) {
        const int end = std::min<int>(points.size(), start + per);
        int lo = start, hi = start;
        for (int i = start + 1; i < end; ++i) {
            if (points[i].y() < points[lo].y())
                lo = i;
            if (points[i].y() > points[hi].y())
                hi = i;
        }
        out << points[std::min(lo, hi)];
        if (lo != hi)
            out << points[std::max(lo, hi)];
    }
    if (out.last() != points.last())
        out << points.last();
    return out;
}

} // namespace

/// Lays the report out into pages, then draws them: the page count is known
/// before the first footer is drawn.
class TestReport
{
    Q_DECLARE_TR_FUNCTIONS(TestReport)

public:
    TestReport(QPdfWriter &writer, const ReportContent &content);
    int draw(QString *error);

private:
    // A piece of the report that never splits across pages.
    struct Block
    {
        qreal height = 0;
        qreal spaceAfter = 0;
        bool newPage = false; ///< starts on a fresh page
        bool keepWithNext = false; ///< a heading: never last on its page
        std::function<void(QPainter &, const QRectF &)> paint;
    };

    qreal mm(qreal v) const { return v * kResolution / 25.4; }
    QFont font(qreal points, bool bold = false) const;
    qreal textHeight(const QFont &f, qreal width, const QString &text) const;

    void add(qreal height, std::function<void(QPainter &, const QRectF &)> paint, qreal spaceAfter = 0);
    void addHeading(const QString &text);
    void addParagraph(const QString &text, const QFont &f, const QColor &colour = Qt::black);
    /// One table row: cells at the given column widths (fractions of the
    /// text width), each wrapped; the row as tall as its tallest cell.
    void addRow(const QStringList &cells, const QVector<qreal> &columns, const QFont &f, bool header = false,
        const QVector<QColor> &colours = {});

    void buildFirstPage();
    void buildTests();
    void buildRatios();
    void buildCurves();
    void buildRangeAndComment();

    void drawSignature(QPainter &p, const QRectF &r, const QString &title, const QString &name,
        const QString &date) const;
    void drawCurves(QPainter &p, const QRectF &r) const;
    void drawFooter(QPainter &p, int page, int pages) const;


    QPdfWriter &m_writer;
    const ReportContent &m_c;
    QRectF m_text; ///< where the blocks go on every page
    QRectF m_footer;
    QFont m_base;
    std::vector<Block> m_blocks;
};

TestReport::TestReport(QPdfWriter &writer, const ReportContent &content)
    : m_writer(writer)
    , m_c(content)
{
    m_base = QGuiApplication::font();
    const QRectF page(0, 0, writer.width(), writer.height());
    m_text = QRectF(mm(20), mm(18), page.width() - mm(40), page.height() - mm(18) - mm(28));
    m_footer = QRectF(mm(20), page.height() - mm(22), page.width() - mm(40), mm(12));
}

QFont TestReport::font(qreal points, bool bold) const
{
    QFont f = m_base;
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, kNoLigatures);
    return f;
}

qreal TestReport::textHeight(const QFont &f, qreal width, const QString &text) const
{
    const QFontMetricsF fm(f, &m_writer);
    const QString shown = text.isEmpty() ? QStringLiteral(" ") : text;
    return std::max(fm.height(), fm.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, shown).height());
}

void TestReport::add(qreal height, std::function<void(QPainter &, const QRectF &)> paint, qreal spaceAfter)
{
    Block b;
    b.height = height;
    b.spaceAfter = spaceAfter;
    b.paint = std::move(paint);
    m_blocks.push_back(std::move(b));
}

void TestReport::addHeading(const QString &text)
{
    const QFont f = font(12, true);
    const qreal h = textHeight(f, m_text.width(), text) + mm(1.5);
    add(h,
        [f, text](QPainter &p, const QRectF &r) {
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
            p.setPen(QPen(Qt::black, r.height() / 40));
            p.drawLine(r.bottomLeft(), r.bottomRight());
        },
        mm(2));
    m_blocks.back().keepWithNext = true;
    if (m_blocks.size() > 1)
        m_blocks[m_blocks.size() - 2].spaceAfter = std::max(m_blocks[m_blocks.size() - 2].spaceAfter, mm(5));
}

void TestReport::addParagraph(const QString &text, const QFont &f, const QColor &colour)
{
    // One block per line, so that a long text runs on over the next pages.
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    const QFontMetricsF fm(f, &m_writer);
    for (const QString &para : paragraphs) {
        QString expanded = para;
        expanded.replace(QLatin1Char('\t'), QStringLiteral("    "));
        QTextLayout layout(expanded, f, &m_writer);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(m_text.width());
            lines << expanded.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        if (lines.isEmpty())
            lines << QString();
        for (const QString &line : qAsConst(lines)) {
            add(fm.lineSpacing(), [f, colour, line](QPainter &p, const QRectF &r) {
                p.setFont(f);
                p.setPen(colour);
                p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, line);
            });
        }
    }
}

void TestReport::addRow(const QStringList &cells, const QVector<qreal> &columns, const QFont &f, bool header,
    const QVector<QColor> &colours)
{
    const qreal pad = mm(1);
    qreal height = 0;
    for (int i = 0; i < cells.size(); ++i)
        height = std::max(height, textHeight(f, columns.value(i) * m_text.width() - 2 * pad, cells.at(i)));
    height += 2 * pad;
    const qreal rule = mm(header ? 0.3 : 0.15);
    add(height, [=](QPainter &p, const QRectF &r) {
        p.setFont(f);
        qreal x = r.left();
        for (int i = 0; i < cells.size(); ++i) {
            const qreal w = columns.value(i) * r.width();
            p.setPen(colours.value(i, Qt::black));
            p.drawText(QRectF(x + pad, r.top() + pad, w - 2 * pad, r.height() - 2 * pad),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cells.at(i));
            x += w;
        }
        p.setPen(QPen(header ? Qt::black : QColor(160, 160, 160), rule));
        p.drawLine(r.bottomLeft(), r.bottomRight());
    });
}

void TestReport::buildFirstPage()
{
    const RecordData &rec = m_c.record;
    const QFont title = font(20, true);
    const QString titleText = tr("Rapport de test du transformateur");
    add(textHeight(title, m_text.width(), titleText),
        [title, titleText](QPainter &p, const QRectF &r) {
            p.setFont(title);
            p.setPen(Qt::black);
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, titleText);
        },
        mm(1));
    const QFont normal = font(10);
    addParagraph(tr("KELVORANTE 2 \u2014 fichier d'enregistrement %1").arg(m_c.recordFileName), normal);

    addHeading(formText("Releve d'information"));
    for (const FieldCaption &field : kFields) {
        const QString value = field.value == &RecordData::date ? shownRecordDate(m_c.record.date) : rec.*field.value;
        addRow({formText(field.caption), value.isEmpty() ? dash() : value}, {0.38, 0.62}, normal);
    }

    // The overall verdict, and what it is made of.
    addHeading(tr("Verdict global"));
    const Verdict overall = overallVerdict(rec, m_c.analysis);
    const QFont big = font(16, true);
    const QString verdictLine = tr("Verdict global : %1").arg(verdictText(overall));
    const qreal verdictHeight = textHeight(big, m_text.width() - mm(8), verdictLine) + mm(4);
    add(verdictHeight,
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
    addParagraph(tr("Rapport de transformation selon %1 : %2").arg(standardText(), verdictText(m_c.analysis.overall)),
        normal);
    addParagraph(tr("Tests 1 à 19 de l'appareil : %1 conforme(s), %2 non conforme(s), %3 non évalué(s)")
                     .arg(QLocale().toString(pass), QLocale().toString(fail), QLocale().toString(none)),
        normal);
    addParagraph(tr("Le test est non conforme dès qu'un des tests 1 à 19 ou le rapport de transformation "
                    "l'est ; il est conforme quand tous le sont, non évalué sinon."),
        font(8.5), QColor(70, 70, 70));

    addHeading(tr("Signatures"));
    const QString name = rec.releveur;
    const QString date = shownRecordDate(m_c.record.date);
    add(mm(42), [this, name, date](QPainter &p, const QRectF &r) {
        const qreal gap = mm(8);
        const qreal w = (r.width() - gap) / 2;
        drawSignature(p, QRectF(r.left(), r.top(), w, r.height()), tr("Testé par"), name, date);
        drawSignature(p, QRectF(r.left() + w + gap, r.top(), w, r.height()), tr("Approuvé par"), QString(), QString());
    });
}

void TestReport::drawSignature(
    QPainter &p, const QRectF &r, const QString &title, const QString &name, const QString &date) const
{
    p.setPen(QPen(Qt::black, mm(0.25)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    const QRectF in = r.adjusted(mm(3), mm(2), -mm(3), -mm(2));
    const QFont head = font(11, true);
    const QFont normal = font(10);
    const QFontMetricsF fm(normal, &m_writer);
    p.setFont(head);
    p.drawText(in, Qt::AlignLeft | Qt::AlignTop, title);
    const qreal rowHeight = (in.height() - QFontMetricsF(head, &m_writer).height()) / 3;
    const QString labels[3] = {tr("Nom :"), tr("Date :"), tr("Signature :")};
    const QString values[3] = {name, date, QString()};
    p.setFont(normal);
    qreal labelWidth = 0;
    for (const QString &l : labels)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(l));
    for (int i = 0; i < 3; ++i) {
        const qreal base = in.bottom() - (2 - i) * rowHeight - mm(1.5);
        p.setPen(Qt::black);
        p.drawText(QPointF(in.left(), base), labels[i]);
        const qreal x = in.left() + labelWidth + mm(2);
        if (!values[i].isEmpty())
            p.drawText(QPointF(x, base - mm(0.8)), fm.elidedText(values[i], Qt::ElideRight, in.right() - x));
        p.setPen(QPen(QColor(120, 120, 120), mm(0.2), Qt::DotLine));
        p.drawLine(QPointF(x, base + mm(0.8)), QPointF(in.right(), base + mm(0.8)));
    }
}

void TestReport::buildTests()
{
    addHeading(formText("Resultats des tests"));
    m_blocks.back().newPage = true;
    const QFont normal = font(10);
    const QVector<qreal> columns = {0.08, 0.67, 0.25};
    addRow({tr("N°"), tr("Test"), tr("Verdict")}, columns, font(10, true), true);
    for (int i = 0; i < RecordData::kTests; ++i) {
        const Verdict v = m_c.record.tests[size_t(i)];
        addRow({QLocale().toString(i + 1), formText(kTestNames[i]), verdictText(v)}, columns, normal, false,
            {Qt::black, Qt::black, verdictColour(v)});
    }
}

void TestReport::buildRatios()
{
    const RecordData &rec = m_c.record;
    const RatioAnalysis &a = m_c.analysis;
    addHeading(tr("Rapports de transformation"));
    const QFont normal = font(10);

    // The nameplate values the analysis starts from.
    const auto orDash = [](const QString &t) { return t.trimmed().isEmpty() ? dash() : t.trimmed(); };
    const auto orDashNumber = [](const QString &t) { return t.trimmed().isEmpty() ? dash() : localNumber(t); };
    // The tap and step in effect, as the window shows them: a record at its
    // principal tap stores neither.
    const QString tap = rec.nameplate.tapPosition.trimmed().isEmpty() ? QLocale().toString(0)
                                                                      : localNumber(rec.nameplate.tapPosition);
    const QString step = rec.nameplate.tapStep.trimmed().isEmpty()
        ? QLocale().toString(RatioAnalysis::kDefaultTapStepPercent, 'f', 2)
        : localNumber(rec.nameplate.tapStep);
    addParagraph(QStringLiteral("%1 %2     %3 %4     %5 %6     %7 %8")
                     .arg(formText("Couplage :"), orDash(rec.nameplate.vectorGroup), formText("Prise :"), tap,
                         formText("Pas (%) :"), step, formText("u_k (%) :"), orDashNumber(rec.nameplate.uk)),
        normal);
    const QString nominal = a.nominal > 0 ? QLocale().toString(a.nominal, 'f', 2) : dash();
    addParagraph(a.basis == RatioBasis::Turns ? tr("Rapport nominal (rapport des spires) : %1").arg(nominal)
                                              : tr("Rapport nominal (rapport des tensions composées) : %1").arg(nominal),
        normal);
    addParagraph(tr("Tolérance sur chaque phase : %1").arg(limitText(a)), normal);
    if (a.problem != RatioAnalysis::Problem::None)
        addParagraph(problemText(a.problem), font(10, true), verdictColour(Verdict::Fail));
    m_blocks.back().spaceAfter = mm(2);

    const QVector<qreal> columns = {0.2, 0.16, 0.16, 0.16, 0.14, 0.18};
    const QString limit = QStringLiteral("\u00b1") + QLocale().toString(a.limitPercent, 'f', 2) + QStringLiteral(" %");
    addRow({tr("Phase"), tr("Rapport mesuré"), tr("Rapport nominal"), tr("Écart ε"), tr("Limite"), tr("Verdict")},
        columns, font(10, true), true);
    for (int i = 0; i < 3; ++i) {
        const RatioAnalysis::Phase &ph = a.phases[size_t(i)];
        const QString measured = rec.ratios[size_t(i)].trimmed().isEmpty() ? dash() : localNumber(rec.ratios[size_t(i)]);
        addRow({bareCaption(kPhaseCaptions[i]), measured, nominal,
                   ph.hasDeviation ? percentText(ph.deviationPercent) : dash(), a.nominal > 0 ? limit : dash(),
                   verdictText(ph.verdict)},
            columns, normal, false,
            {Qt::black, Qt::black, Qt::black, Qt::black, Qt::black, verdictColour(ph.verdict)});
    }
    // The mean the instrument gives, with its deviation for information.
    double mean = 0;
    int decimals = 0;
    const bool meanRead = readDecimal(rec.ratios[3], &mean, &decimals) && mean > 0;
    addRow({tr("Moyenne"), rec.ratios[3].trimmed().isEmpty() ? dash() : localNumber(rec.ratios[3]), nominal,
               meanRead && a.nominal > 0 ? percentText((mean - a.nominal) / a.nominal * 100.0) : dash(), dash(), dash()},
        columns, normal);
    m_blocks.back().spaceAfter = mm(2);

    if (a.hasSpread) {
        addParagraph(tr("Écart entre phases : %1 (limite %2) \u2014 %3")
                         .arg(percentText(a.spreadPercent).remove(QLatin1Char('+')),
                             QLocale().toString(RatioAnalysis::kSpreadLimitPercent, 'f', 2) + QStringLiteral(" %"),
                             verdictText(a.spreadVerdict)),
            normal);
    } else {
        addParagraph(tr("Écart entre phases : non calculé (il faut les trois rapports)"), normal);
    }
    m_blocks.back().spaceAfter = mm(1);
    addParagraph(tr("Verdict du rapport de transformation (%1) : %2").arg(standardText(), verdictText(a.overall)),
        font(10, true), verdictColour(a.overall));
}

void TestReport::buildCurves()
{
    addHeading(formText("Courbes HT"));
    const bool any = std::any_of(m_c.record.curves.begin(), m_c.record.curves.end(),
        [](const QVector<QPointF> &c) { return std::any_of(c.begin(), c.end(), isFinite); });
    if (any)
        add(mm(100), [this](QPainter &p, const QRectF &r) { drawCurves(p, r); });
    else
        addParagraph(tr("Aucune courbe"), font(10), QColor(90, 90, 90));
}

void TestReport::drawCurves(QPainter &p, const QRectF &r) const
{
    const RecordData &rec = m_c.record;
    const QFont small = font(8);
    const QFontMetricsF fm(small, &m_writer);
    p.setFont(small);

    // The legend on top, in the plot's colours and names.
    const qreal entry = r.width() / RecordData::kCurves;
    for (int c = 0; c < RecordData::kCurves; ++c) {
        const qreal x = r.left() + c * entry;
        const qreal y = r.top() + fm.height() / 2;
        p.setPen(QPen(curvestyle::colour(c), mm(0.6)));
        p.drawLine(QPointF(x, y), QPointF(x + mm(8), y));
        p.setPen(Qt::black);
        p.drawText(QPointF(x + mm(10), r.top() + fm.ascent()), curvestyle::title(c));
    }

    // Bounds of every point of every curve.
    double x0 = std::numeric_limits<double>::max(), x1 = std::numeric_limits<double>::lowest();
    double y0 = x0, y1 = x1;
    for (const QVector<QPointF> &curve : rec.curves) {
        for (const QPointF &finitePt : curve) {
            if (!isFinite(finitePt))
                continue;
            const QPointF pt = withinPlotLimit(finitePt);
            x0 = std::min(x0, pt.x()), x1 = std::max(x1, pt.x());
            y0 = std::min(y0, pt.y()), y1 = std::max(y1, pt.y());
        }
    }
    // Spans stay finite even for points near the largest double, whose span
    // would overflow to infinity and its ticks to NaN: such points lie
    // outside the plot, as they would be beyond any paper.
    x0 = std::clamp(x0, -kPlotLimit, kPlotLimit), x1 = std::clamp(x1, -kPlotLimit, kPlotLimit);
    y0 = std::clamp(y0, -kPlotLimit, kPlotLimit), y1 = std::clamp(y1, -kPlotLimit, kPlotLimit);
    // A flat curve gets some height; far from zero, half a unit would be
    // lost in the rounding.
    if (x1 - x0 <= 0) {
        const double pad = std::max(0.5, std::fabs(x0) * 1e-6);
        x0 -= pad, x1 += pad;
    }
    if (y1 - y0 <= 0) {
        const double pad = std::max(0.5, std::fabs(y0) * 1e-6);
        y0 -= pad, y1 += pad;
    }
    const double yStep = niceStep(y1 - y0, 6);
    y0 = std::floor(y0 / yStep) * yStep;
    y1 = std::ceil(y1 / yStep) * yStep;
    const double xStep = niceStep(x1 - x0, 8);
    const double xFirst = std::ceil(x0 / xStep) * xStep;
    // Counted, not stepped: a step lost in the rounding of huge values
    // cannot loop for ever.
    const int yTicks = tickCount(std::round((y1 - y0) / yStep), 1, 20);
    const int xTicks = tickCount(std::floor((x1 - xFirst) / xStep + 1e-6), 0, 20);
    const auto tickText = [](double v, double step) {
        return QLocale().toString(std::fabs(v) < step / 1e6 ? 0.0 : v, 'g', 6);
    };

    qreal labelWidth = 0;
    for (int k = 0; k <= yTicks; ++k)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(tickText(y0 + k * yStep, yStep)));
    const QRectF plot(r.left() + labelWidth + mm(2), r.top() + fm.height() + mm(3),
        r.width() - labelWidth - mm(2) - mm(2), r.height() - fm.height() - mm(3) - fm.height() - mm(2));
    const auto toPage = [&](const QPointF &finitePt) {
        const QPointF pt = withinPlotLimit(finitePt);
        return QPointF(plot.left() + (pt.x() - x0) / (x1 - x0) * plot.width(),
            plot.bottom() - (pt.y() - y0) / (y1 - y0) * plot.height());
    };

    // Grid and axes with their values.
    for (int k = 0; k <= yTicks; ++k) {
        const double v = y0 + k * yStep;
        const qreal y = toPage(QPointF(x0, v)).y();
        p.setPen(QPen(Qt::darkGray, mm(0.1), Qt::DotLine));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(r.left(), y - fm.height() / 2, labelWidth, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
            tickText(v, yStep));
    }
    for (int k = 0; k <= xTicks; ++k) {
        const double v = xFirst + k * xStep;
        const qreal x = toPage(QPointF(v, y0)).x();
        p.setPen(QPen(Qt::black, mm(0.2)));
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + mm(1)));
        const QString label = tickText(v, xStep);
        const qreal w = fm.horizontalAdvance(label);
        p.drawText(QPointF(x - w / 2, plot.bottom() + mm(1.5) + fm.ascent()), label);
    }
    p.setPen(QPen(Qt::black, mm(0.25)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);

    // The curves themselves, as paths.
    p.save();
    p.setClipRect(plot);
    for (int c = 0; c < RecordData::kCurves; ++c) {
        QVector<QPointF> finite;
        finite.reserve(rec.curves[size_t(c)].size());
        for (const QPointF &pt : rec.curves[size_t(c)]) {
            if (isFinite(pt))
                finite << pt;
        }
        const QVector<QPointF> points = thinned(finite, 4000);
        if (points.isEmpty())
            continue;
        QPainterPath path(toPage(points.first()));
        for (int i = 1; i < points.size(); ++i)
            path.lineTo(toPage(points[i]));
        if (points.size() == 1)
            path.addEllipse(toPage(points.first()), mm(0.4), mm(0.4));
        p.setPen(QPen(curvestyle::colour(c), mm(0.25), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    p.restore();
}

void TestReport::buildRangeAndComment()
{
    addHeading(tr("Gamme et commentaire"));
    const QFont normal = font(10);
    addRow({formText("Gamme Mesure :"), m_c.record.gamme.trimmed().isEmpty() ? dash() : m_c.record.gamme},
        {0.38, 0.62}, normal);
    m_blocks.back().spaceAfter = mm(3);
    addParagraph(formText("Commentaire"), font(10, true));
    m_blocks.back().keepWithNext = true;
    const QString comment = m_c.record.comment;
    if (comment.trimmed().isEmpty())
        addParagraph(tr("(aucun commentaire)"), normal, QColor(90, 90, 90));
    else
        addParagraph(comment, normal);
}

void TestReport::drawFooter(QPainter &p, int page, int pages) const
{
    const QFont small = font(8);
    const QFont mono = [] {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setPointSizeF(8);
        f.setLetterSpacing(QFont::AbsoluteSpacing, kNoLigatures);
        return f;
    }();
    const QFontMetricsF fm(small, &m_writer);
    p.setPen(QPen(Qt::black, mm(0.2)));
    p.drawLine(m_footer.topLeft(), m_footer.topRight());
    p.setFont(small);
    const QString pageText = tr("page %1 sur %2").arg(QLocale().toString(page), QLocale().toString(pages));
    const qreal pageWidth = fm.horizontalAdvance(pageText);
    const qreal line1 = m_footer.top() + mm(1.5) + fm.ascent();
    p.drawText(QPointF(m_footer.right() - pageWidth, line1), pageText);
    const QString file = tr("Empreinte SHA-256 du fichier d'enregistrement %1 :").arg(m_c.recordFileName);
    p.drawText(QPointF(m_footer.left(), line1),
        fm.elidedText(file, Qt::ElideMiddle, m_footer.width() - pageWidth - mm(5)));
    p.setFont(mono);
    p.drawText(QPointF(m_footer.left(), line1 + fm.lineSpacing() + mm(0.5)), m_c.sha256Hex);
}

int TestReport::draw(QString *error)
{
    buildFirstPage();
    buildTests();
    buildRatios();
    buildCurves();
    buildRangeAndComment();

    // Lay out: which blocks go on which page, and where.
    struct Placed
    {
        size_t block;
        qreal top;
    };
    std::vector<std::vector<Placed>> pages(1);
    qreal y = m_text.top();
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        const Block &b = m_blocks[i];
        qreal needed = b.height;
        if (b.keepWithNext && i + 1 < m_blocks.size())
            needed += b.spaceAfter + m_blocks[i + 1].height;
        const bool full = y + std::min(needed, m_text.height()) > m_text.bottom() + 0.5;
        if (!pages.back().empty() && (b.newPage || full)) {
            pages.emplace_back();
            y = m_text.top();
        }
        pages.back().push_back({i, y});
        y += b.height + b.spaceAfter;
    }

    QPainter p;
    if (!p.begin(&m_writer)) {
        if (error)
            *error = tr("le document PDF n'a pas pu être commencé");
        return 0;
    }
    p.setRenderHint(QPainter::Antialiasing);
    const int count = int(pages.size());
    for (int n = 0; n < count; ++n) {
        if (n > 0)
            m_writer.newPage();
        for (const Placed &placed : pages[size_t(n)]) {
            const Block &b = m_blocks[placed.block];
            p.save();
            b.paint(p, QRectF(m_text.left(), placed.top, m_text.width(), b.height));
            p.restore();
        }
        drawFooter(p, n + 1, count);
    }
    if (!p.end()) {
        if (error)
            *error = tr("le document PDF n'a pas pu être terminé");
        return 0;
    }
    qCDebug(lcReport) << "report drawn:" << count << "pages," << m_blocks.size() << "blocks";
    return count;
}

int writeTestReport(QIODevice *device, const ReportContent &content, QString *error)
{
    QPdfWriter writer(device);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(QCoreApplication::translate("TestReport", "Rapport de test du transformateur"));
    writer.setCreator(QStringLiteral("KELVORANTE 2"));
    TestReport report(writer, content);
    return report.draw(error);
}
