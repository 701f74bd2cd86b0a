/*
 * Shows the test history of one transformer, matched by its folded poste and transformer names, as
 * a table of tests, a plot of the ratio deviations over time and a grid of pass/fail icons for
 * each check. The constructor only builds the widgets; start() shows this laptop's records at once
 * and asks the server, if there is one, for its records in the background. serverAnswered and
 * showDecision change m_laptop, m_server or the server state and then call refresh(), which
 * rebuilds m_records, m_points and m_rows together, so every view uses the same index for the same
 * test. Every asynchronous callback holds a QPointer and does nothing once the dialog is gone. A
 * double-click on a row accepts the dialog with m_selectedFile set, fetching a server-only test
 * into a file first; engineers can also record a decision, and the history can be exported as PDF
 * or CSV.
 */
#include "trenddialog.h"

#include "common/curvestyle.h"
#include "common/dateformat.h"
#include "common/uiservices.h"
#include "export/csvexportdialog.h"
#include "records/savefile.h"
#include "report/testreport.h"
#include "trendexport.h"

#include <QBrush>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <qwt_date.h>
#include <qwt_date_scale_draw.h>
#include <qwt_date_scale_engine.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_intervalcurve.h>
#include <qwt_plot_marker.h>
#include <qwt_symbol.h>

#include <algorithm>

namespace {

// The window's icons for a check passed, failed or not done.
const char kIconNone[] = ":/img/image/fond_check.png";
// fillVerdicts builds its icon array from these three in this order and indexes it with
// int(Verdict), so the order None, Ok, Nok must match the Verdict enum's values.
const char kIconOk[] = ":/img/image/fond_check_ok.png";
const char kIconNok[] = ":/img/image/fond_check_nok.png";

// Used for the drift markers and labels on the plot, and for the background of the table rows that
// carry a drift text.
const QColor kDriftColour(0xb0, 0x50, 0x00);
const QColor kDriftRow(0xff, 0xe8, 0xc8);

// Places a date at noon UTC on the plot's time axis, which is drawn and scaled in UTC, so each
// point sits in the middle of its own day.
double plotX(const QDate &date)
{
    return QwtDate::toDouble(QDateTime(date, QTime(12, 0), Qt::UTC));
}

// A verdict's tooltip text, looked up in the ResultsPanel translation context; None and any other
// value fall through to the "not evaluated" text.
QString verdictTip(RecordData::Verdict v)
{
    switch (v) {
    case RecordData::Verdict::Pass:
        return QCoreApplication::translate("ResultsPanel", "Test réussi");
    case RecordData::Verdict::Fail:
        return QCoreApplication::translate("ResultsPanel", "Test échoué");
    case RecordData::Verdict::None:
        break;
    }
    return QCoreApplication::translate("ResultsPanel", "Test non évalué : pas fait, ou annulé par l'appareil");
}

/// The narrowest width that holds text on two lines, split between words.
int twoLineWidth(const QFontMetrics &fm, const QString &text)
{
    // Tries every split between two words and keeps the smaller of the two line widths, then adds
    // one average character as slack. For "Ratio phase 1", with widths 30 for "Ratio", 40 for
    // "phase 1", 65 for "Ratio phase" and 8 for "1", the splits give 40 and 65, so the result is
    // 40 plus one character. Text with no space is measured whole.
    const QStringList words = text.split(QLatin1Char(' '));
    int best = fm.horizontalAdvance(text);
    for (int i = 1; i < words.size(); ++i) {
        const int first = fm.horizontalAdvance(QStringList(words.mid(0, i)).join(QLatin1Char(' ')));
        const int second = fm.horizontalAdvance(QStringList(words.mid(i)).join(QLatin1Char(' ')));
        best = std::min(best, std::max(first, second));
    }
    return best + fm.averageCharWidth();
}

/// The grid's icons in the middle of their cells.
class CenteredIcon : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Centres the icon and turns off the text part, so a verdict cell shows only its icon.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->decorationAlignment = Qt::AlignCenter;
        option->decorationPosition = QStyleOptionViewItem::Top;
        option->features &= ~QStyleOptionViewItem::HasDisplay;
    }
};

} // namespace

// m_key holds the folded names used to look up records; m_poste and m_transfo are the trimmed
// names shown in titles and file names. No records are loaded here: start() must be called.
TrendDialog::TrendDialog(TrendSource &source, UiServices &services, const QString &poste, const QString &transfo,
    const Options &options, QWidget *parent)
    : QDialog(parent)
    , m_source(source)
    , m_services(services)
    , m_key {TransformerKey::fold(poste), TransformerKey::fold(transfo)}
    , m_poste(poste.trimmed())
    , m_transfo(transfo.trimmed())
    , m_options(options)
{
    setObjectName(QStringLiteral("suiviDialog"));
    setWindowTitle(tr("Suivi du transformateur %1 du poste %2").arg(m_transfo, m_poste));
    setUpWidgets();
}

TrendDialog::~TrendDialog() = default;

// Builds the header, the test table above a splitter that holds the plot and the verdict grid, and
// the row of buttons. Only widgets and connections are set up here; the contents come from
// refresh().
void TrendDialog::setUpWidgets()
{
    auto *layout = new QVBoxLayout(this);
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("suiviHeader"));
    m_header->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_header->setWordWrap(true);
    layout->addWidget(m_header);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    m_table = new QTableWidget(0, trendtable::ColumnCount, splitter);
    m_table->setObjectName(QStringLiteral("suiviTable"));
    m_table->setHorizontalHeaderLabels(trendtable::headers());
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Room for two lines of caption, since fitColumns sizes each column so that its caption wraps
    // onto two lines.
    m_table->horizontalHeader()->setMinimumHeight(m_table->fontMetrics().lineSpacing() * 2 + 8);
    m_table->setToolTip(tr("Double-cliquer sur un essai pour l'ouvrir"));
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openRow(row); });
    // Each change of selection re-checks whether the selected test can be decided on.
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &TrendDialog::updateDeciderButton);

    auto *lower = new QSplitter(Qt::Horizontal, splitter);
    m_plot = new QwtPlot(lower);
    m_plot->setObjectName(QStringLiteral("suiviPlot"));
    m_plot->setCanvasBackground(Qt::white);
    m_plot->setAxisScaleDraw(QwtPlot::xBottom, new QwtDateScaleDraw(Qt::UTC));
    m_plot->setAxisScaleEngine(QwtPlot::xBottom, new QwtDateScaleEngine(Qt::UTC));
    m_plot->setAxisTitle(QwtPlot::yLeft, tr("\u03b5 (%)"));
    m_plot->setMinimumSize(360, 240);
    // One row per check, labelled 1, 2, … with the check's name as tooltip; fillVerdicts adds one
    // column per test.
    m_verdicts = new QTableWidget(RecordData::kTests, 0, lower);
    m_verdicts->setObjectName(QStringLiteral("suiviVerdicts"));
    m_verdicts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_verdicts->setSelectionMode(QAbstractItemView::NoSelection);
    m_verdicts->setIconSize(QSize(16, 16));
    QStringList checks;
    for (int i = 0; i < RecordData::kTests; ++i)
        checks << QLocale().toString(i + 1);
    m_verdicts->setVerticalHeaderLabels(checks);
    for (int i = 0; i < RecordData::kTests; ++i)
        m_verdicts->verticalHeaderItem(i)->setToolTip(testName(i));
    m_verdicts->verticalHeader()->setDefaultSectionSize(20);
    m_verdicts->setItemDelegate(new CenteredIcon(m_verdicts));
    lower->addWidget(m_plot);
    lower->addWidget(m_verdicts);
    lower->setStretchFactor(0, 1);
    lower->setStretchFactor(1, 1);
    splitter->addWidget(m_table);
    splitter->addWidget(lower);
    layout->addWidget(splitter, 1);

    auto *buttons = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("suiviStatus"));
    buttons->addWidget(m_status, 1);
    m_deciderButton = new QPushButton(tr("Décider…"), this);
    m_deciderButton->setObjectName(QStringLiteral("deciderButton"));
    // Hidden until the server says, through enableDecisions, that the user is an engineer.
    m_deciderButton->hide();
    buttons->addWidget(m_deciderButton);
    connect(m_deciderButton, &QPushButton::clicked, this, &TrendDialog::decideOnSelected);
    m_pdfButton = new QPushButton(tr("Exporter PDF"), this);
    m_pdfButton->setObjectName(QStringLiteral("exportPdfButton"));
    m_csvButton = new QPushButton(tr("Exporter CSV"), this);
    m_csvButton->setObjectName(QStringLiteral("exportCsvButton"));
    auto *close = new QPushButton(tr("Fermer"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    buttons->addWidget(m_pdfButton);
    buttons->addWidget(m_csvButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_pdfButton, &QPushButton::clicked, this, &TrendDialog::exportPdf);
    connect(m_csvButton, &QPushButton::clicked, this, &TrendDialog::exportCsv);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(1356, 700);
}

// The server state is set to Pending before the first refresh, so the laptop's records appear at
// once without their cached decisions. With no server the state is None and nothing more happens.
void TrendDialog::start()
{
    m_laptop = m_source.laptopRecords(m_key);
    m_server.clear();
    m_serverState = m_source.hasServer() ? ServerState::Pending : ServerState::None;
    refresh();
    if (!m_source.hasServer())
        return;
    m_status->setText(tr("Recherche sur le serveur…"));
    m_source.serverRecords(
        m_key, [dialog = QPointer<TrendDialog>(this)](const QVector<TrendRecord> &found, const QString &problem) {
            if (dialog)
                dialog->serverAnswered(found, problem);
        });
}

// On failure the state becomes Unreachable and the laptop's cached decisions stay and are shown,
// as refresh clears them only while Pending. On success the cached decisions are dropped from
// m_laptop first, so only the decisions the server sent are shown.
void TrendDialog::serverAnswered(const QVector<TrendRecord> &found, const QString &problem)
{
    if (!problem.isEmpty()) {
        // This laptop's copy of the decisions is all there is.
        m_serverState = ServerState::Unreachable;
        refresh();
        m_status->setText(tr("Sans le serveur : %1").arg(problem));
        return;
    }
    m_serverState = ServerState::Answered;
    // The server's decisions replace this laptop's copy of them.
    for (TrendRecord &r : m_laptop) {
        if (r.approvalFromCache) {
            r.approval = Approval();
            r.approvalFromCache = false;
        }
    }
    m_server = found;
    refresh();
}

// Rebuilds everything from m_laptop and m_server. The selected test is remembered by its sha256
// before m_records is replaced and is selected again afterwards, because row numbers can change in
// the merge.
void TrendDialog::refresh()
{
    const int selected = selectedRow();
    const QString selectedSha = selected >= 0 ? m_records.at(selected).sha256 : QString();
    m_records = mergeTrendRecords(m_laptop, m_server);
    if (m_serverState == ServerState::Pending) {
        // This laptop's copy of a decision only while the server is out of reach.
        for (TrendRecord &r : m_records) {
            if (r.approvalFromCache)
                r.approval = Approval();
        }
    }
    // assessTrend gets the summaries in the order of m_records, so m_points and m_rows share their
    // indexes; fillTable, fillPlot and fillVerdicts depend on that.
    QVector<RecordData> tests;
    tests.reserve(m_records.size());
    for (const TrendRecord &r : qAsConst(m_records))
        tests << r.summary;
    m_points = assessTrend(tests, m_options.basis, m_options.thresholdPercent);
    m_rows = trendtable::rows(m_records, m_points);
    showHeader();
    fillTable();
    fillPlot();
    fillVerdicts();
    m_status->setText(tr("%1 essai(s)").arg(m_records.size()));
    m_pdfButton->setEnabled(!m_records.isEmpty());
    m_csvButton->setEnabled(!m_records.isEmpty());
    selectRecord(selectedSha);
    updateDeciderButton();
}

namespace {

/// The header's lines: who the transformer is, then its newest nameplate.
QStringList headerLines(const QString &poste, const QString &transfo, const QVector<TrendRecord> &records)
{
    // Uses the newest dated record, or the last one when none is dated. With no records newest is
    // -1, so the first line uses the names the dialog was given with empty fields shown as "—",
    // and a "no test found" line replaces the nameplate lines.
    int newest = trendtable::newestDated(records);
    if (newest < 0)
        newest = records.size() - 1;
    const RecordData r = newest >= 0 ? records.at(newest).summary : RecordData();
    const auto shown = [](const QString &value) { return value.trimmed().isEmpty() ? QStringLiteral("—") : value; };
    QStringList lines;
    lines << QCoreApplication::translate("TrendDialog", "Poste : %1    Transformateur : %2    Code GDO : %3")
                 .arg(shown(r.poste.isEmpty() ? poste : r.poste),
                     shown(r.numTransfo.isEmpty() ? transfo : r.numTransfo), shown(r.codeGdo));
    if (newest < 0) {
        lines << QCoreApplication::translate("TrendDialog", "Aucun essai de ce transformateur n'a été trouvé.");
        return lines;
    }
    lines << QCoreApplication::translate(
        "TrendDialog", "Plaque signalétique (essai du %1) : %2, %3, HT %4, BT %5, fusibles %6")
                 .arg(records.at(newest).date.isValid() ? readableDate(records.at(newest).date) : r.date,
                     shown(r.fabricant), shown(r.puissance), shown(r.tensionHt1), shown(r.tensionBt), shown(r.fusible));
    lines << QCoreApplication::translate("TrendDialog", "Couplage %1, prise %2, pas %3 %, u_k %4 %")
                 .arg(shown(r.nameplate.vectorGroup), shown(r.nameplate.tapPosition), shown(r.nameplate.tapStep),
                     shown(r.nameplate.uk));
    return lines;
}

} // namespace

void TrendDialog::showHeader()
{
    m_header->setText(headerLines(m_poste, m_transfo, m_records).join(QLatin1Char('\n')));
}

// Makes one item per cell from m_rows. A drift text is added under the ratio verdict and turns the
// whole row to the drift background, with the drift as tooltip; otherwise the tooltip is the
// record's file path, or a server-only note when there is no path. A non-empty Review cell whose
// decision has a comment shows that comment instead.
void TrendDialog::fillTable()
{
    m_table->setRowCount(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i) {
        const trendtable::Row &row = m_rows.at(i);
        const TrendRecord &record = m_records.at(i);
        for (int c = 0; c < trendtable::ColumnCount; ++c) {
            QString text = row.cells.at(c);
            if (c == trendtable::RatioVerdict && !row.drift.isEmpty())
                text += QLatin1Char('\n') + row.drift;
            auto *item = new QTableWidgetItem(text);
            // The numeric columns are right-aligned: every column from Ratio1 to Checks except the
            // verdict, which depends on the order of the column constants.
            if (c >= trendtable::Ratio1 && c <= trendtable::Checks && c != trendtable::RatioVerdict)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!row.drift.isEmpty()) {
                item->setBackground(kDriftRow);
                item->setToolTip(row.drift);
            } else {
                item->setToolTip(record.path.isEmpty() ? tr("Sur le serveur seulement") : record.path);
            }
            // The engineer's comment, as the history shows it.
            if (c == trendtable::Review && !text.isEmpty() && !record.approval.comment.isEmpty())
                item->setToolTip(record.approval.comment);
            // m_points.value(i) yields a default point when there is none, so the colour is set
            // only where m_points has an assessed overall verdict.
            if (c == trendtable::RatioVerdict && m_points.value(i).analysis.overall != RecordData::Verdict::None)
                item->setForeground(
                    m_points.at(i).analysis.overall == RecordData::Verdict::Pass ? Qt::darkGreen : Qt::red);
            m_table->setItem(i, c, item);
        }
    }
    fitColumns();
    m_table->resizeRowsToContents();
}

void TrendDialog::fitColumns()
{
    // As wide as the cells, the captions wrapped between their words.
    const QFontMetrics header(m_table->horizontalHeader()->font());
    const QFontMetrics cells(m_table->font());
    const int padding = cells.averageCharWidth() + 6;
    for (int c = 0; c < m_table->columnCount(); ++c) {
        int width = twoLineWidth(header, m_table->horizontalHeaderItem(c)->text());
        for (int r = 0; r < m_table->rowCount(); ++r) {
            // A drift's text wraps on two lines below its verdict.
            const QStringList lines = m_table->item(r, c)->text().split(QLatin1Char('\n'));
            width = std::max(width, cells.horizontalAdvance(lines.first()));
            if (lines.size() > 1)
                width = std::max(width, cells.horizontalAdvance(lines.last()) * 6 / 10);
        }
        m_table->setColumnWidth(c, width + padding);
    }
}

// Redraws the plot from scratch: detachItems with autoDelete set removes and deletes every earlier
// item, the grid included.
void TrendDialog::fillPlot()
{
    m_plot->detachItems(QwtPlotItem::Rtti_PlotItem, true);
    auto *grid = new QwtPlotGrid;
    grid->setMajorPen(QColor(0xdd, 0xdd, 0xdd), 0, Qt::DotLine);
    grid->attach(m_plot);

    // The limit of each test, +-limit around 0, held until the next test.
    QVector<QwtIntervalSample> band;
    // Builds the limit band as steps. Before each dated test's own ±limit sample, a sample at the
    // same x repeats the previous limit; with 2 % at x1 and 3 % at x2 the band gets (x1, −2, 2),
    // (x2, −2, 2), (x2, −3, 3), so the band rises straight up at x2. Undated tests are left out.
    for (int i = 0; i < m_records.size(); ++i) {
        if (!m_records.at(i).date.isValid())
            continue;
        const double x = plotX(m_records.at(i).date);
        const double limit = m_points.at(i).analysis.limitPercent;
        if (!band.isEmpty())
            band << QwtIntervalSample(x, band.last().interval.minValue(), band.last().interval.maxValue());
        band << QwtIntervalSample(x, -limit, limit);
    }
    auto *limits = new QwtPlotIntervalCurve(tr("Limite"));
    limits->setStyle(QwtPlotIntervalCurve::Tube);
    // Opaque: a PDF/A report has no transparency.
    limits->setBrush(QColor(0xdf, 0xf0, 0xdf));
    limits->setPen(QColor(0x40, 0xa0, 0x40), 1, Qt::DashLine);
    limits->setSamples(band);
    limits->attach(m_plot);

    // For each of the three phases, the assessed deviations are drawn as a line with filled dots
    // and the others as hollow dots with no line. Undated tests and phases without a deviation are
    // skipped.
    for (int phase = 0; phase < 3; ++phase) {
        const QColor colour = curvestyle::colour(phase);
        QVector<QPointF> assessed;
        QVector<QPointF> other;
        for (int i = 0; i < m_records.size(); ++i) {
            const RatioAnalysis::Phase &p = m_points.at(i).analysis.phases[size_t(phase)];
            if (!m_records.at(i).date.isValid() || !p.hasDeviation)
                continue;
            (m_points.at(i).assessed ? assessed : other) << QPointF(plotX(m_records.at(i).date), p.deviationPercent);
        }
        auto *curve = new QwtPlotCurve(curvestyle::title(phase));
        curve->setPen(colour, 1.5);
        curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(colour), QPen(colour), QSize(7, 7)));
        curve->setSamples(assessed);
        curve->attach(m_plot);
        auto *hollow = new QwtPlotCurve(tr("%1 (non évalué)").arg(curvestyle::title(phase)));
        hollow->setStyle(QwtPlotCurve::NoCurve);
        hollow->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::NoBrush), QPen(colour, 1.5), QSize(8, 8)));
        hollow->setSamples(other);
        hollow->attach(m_plot);
    }
    // A diamond marker with the drift text marks each dated test that has a drift and a drift
    // phase, placed at that phase's deviation. Its label goes above for a drift of zero or more
    // and below for a negative one.
    for (int i = 0; i < m_rows.size(); ++i) {
        const TrendPoint &point = m_points.at(i);
        if (m_rows.at(i).drift.isEmpty() || !m_records.at(i).date.isValid() || point.driftPhase < 0)
            continue;
        auto *marker = new QwtPlotMarker(m_rows.at(i).drift);
        marker->setValue(plotX(m_records.at(i).date), point.analysis.phases[size_t(point.driftPhase)].deviationPercent);
        QwtText label(m_rows.at(i).drift);
        label.setColor(kDriftColour);
        marker->setLabel(label);
        // Away from the line that leads to it.
        marker->setLabelAlignment(Qt::AlignLeft | (point.driftPercent >= 0 ? Qt::AlignTop : Qt::AlignBottom));
        marker->setSymbol(new QwtSymbol(QwtSymbol::Diamond, QBrush(Qt::NoBrush), QPen(kDriftColour, 2), QSize(13, 13)));
        marker->attach(m_plot);
    }
    fitVerticalScale();
    m_plot->replot();
}

// The range starts at ±kDefaultLimitPercent, so the axis is never narrower than that, and widens
// to take every deviation. 15 % of the span is added at each end; a span from −1 to 3 gives a pad
// of 0.6 and an axis from −1.6 to 3.6.
void TrendDialog::fitVerticalScale()
{
    // Room above and below every point and limit for the drift texts.
    double lo = -RatioAnalysis::kDefaultLimitPercent;
    double hi = RatioAnalysis::kDefaultLimitPercent;
    for (const TrendPoint &p : qAsConst(m_points)) {
        for (const RatioAnalysis::Phase &phase : p.analysis.phases) {
            if (phase.hasDeviation) {
                lo = std::min(lo, phase.deviationPercent);
                hi = std::max(hi, phase.deviationPercent);
            }
        }
    }
    const double pad = (hi - lo) * 0.15;
    m_plot->setAxisScale(QwtPlot::yLeft, lo - pad, hi + pad);
}

// Done on every show, after the base class has shown the dialog.
void TrendDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The newest tests in view.
    m_table->scrollToBottom();
    m_verdicts->horizontalScrollBar()->setValue(m_verdicts->horizontalScrollBar()->maximum());
}

// One column per test, headed by the test's date cell. A check that has been failing since an
// earlier date gets that date as tooltip; the others get their verdict's text.
void TrendDialog::fillVerdicts()
{
    m_verdicts->setColumnCount(m_records.size());
    QStringList dates;
    for (const trendtable::Row &row : qAsConst(m_rows))
        dates << row.cells.at(trendtable::Date);
    m_verdicts->setHorizontalHeaderLabels(dates);
    const QIcon icons[] = {QIcon(QString::fromLatin1(kIconNone)), QIcon(QString::fromLatin1(kIconOk)),
        QIcon(QString::fromLatin1(kIconNok))};
    for (int t = 0; t < m_records.size(); ++t) {
        for (int check = 0; check < RecordData::kTests; ++check) {
            const RecordData::Verdict v = m_records.at(t).summary.tests[size_t(check)];
            auto *item = new QTableWidgetItem(icons[int(v)], QString());
            const QDate since = trendtable::failingSince(m_records, check, t);
            item->setToolTip(since.isValid() ? tr("défaillant depuis le %1").arg(readableDate(since)) : verdictTip(v));
            m_verdicts->setItem(check, t, item);
        }
    }
    m_verdicts->resizeColumnsToContents();
}

// m_fetching ignores further double-clicks while a download is running. A test with a local file
// accepts at once with that path; a server-only test is fetched first, and if the download fails
// the dialog stays open with the problem in the status line.
void TrendDialog::openRow(int row)
{
    if (row < 0 || row >= m_records.size() || m_fetching)
        return;
    const TrendRecord &record = m_records.at(row);
    if (!record.path.isEmpty()) {
        m_selectedFile = record.path;
        accept();
        return;
    }
    // Only the server has it: fetched into a file first, the window opens files.
    m_fetching = true;
    m_status->setText(tr("Téléchargement de l'essai depuis le serveur…"));
    m_source.fetch(
        record.serverId, [dialog = QPointer<TrendDialog>(this)](const QString &path, const QString &problem) {
            if (!dialog)
                return;
            dialog->m_fetching = false;
            if (path.isEmpty()) {
                dialog->m_status->setText(tr("L'essai n'a pas pu être téléchargé : %1").arg(problem));
                return;
            }
            dialog->m_selectedFile = path;
            dialog->accept();
        });
}

// -1 when nothing is selected or the selected row is past the end of m_records.
int TrendDialog::selectedRow() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    return rows.isEmpty() || rows.first().row() >= m_records.size() ? -1 : rows.first().row();
}

// An empty sha256 matches nothing, and when no record has it the selection is left as it is.
void TrendDialog::selectRecord(const QString &sha256)
{
    for (int i = 0; i < m_records.size() && !sha256.isEmpty(); ++i) {
        if (m_records.at(i).sha256 == sha256) {
            m_table->selectRow(i);
            return;
        }
    }
}

// With an empty callback or no server, m_engineer stays false and the button stays hidden.
// Otherwise the server's answer sets m_engineer and updates the button, unless the dialog is gone
// by then.
void TrendDialog::enableDecisions(AskDecision ask)
{
    m_askDecision = std::move(ask);
    if (!m_askDecision || !m_source.hasServer())
        return;
    // Only an engineer sees the button; the server says who is one.
    m_source.canDecide([dialog = QPointer<TrendDialog>(this)](bool engineer) {
        if (!dialog)
            return;
        dialog->m_engineer = engineer;
        dialog->updateDeciderButton();
    });
}

// Shown only to an engineer when a decision callback exists. Enabled only when no decision is
// being sent and the selected test has a sha256 and a server id other than 0.
void TrendDialog::updateDeciderButton()
{
    m_deciderButton->setVisible(m_engineer && m_askDecision);
    const int row = selectedRow();
    // Only a test the server has can be decided on.
    const bool decidable = row >= 0 && !m_records.at(row).sha256.isEmpty() && m_records.at(row).serverId != 0;
    m_deciderButton->setEnabled(!m_deciding && decidable);
}

// Checks the same conditions again before asking. The test is copied, so it stays valid if
// m_records is rebuilt while m_askDecision runs. A choice of None means the engineer gave up, and
// nothing is sent.
void TrendDialog::decideOnSelected()
{
    const int row = selectedRow();
    if (row < 0 || !m_engineer || !m_askDecision || m_deciding)
        return;
    const TrendRecord test = m_records.at(row);
    if (test.sha256.isEmpty() || test.serverId == 0)
        return;
    const QStringList &cells = m_rows.at(row).cells;
    const QString record = QStringLiteral("%1 \u2014 %2 \u2014 %3")
                               .arg(test.summary.poste.isEmpty() ? m_poste : test.summary.poste,
                                   test.summary.numTransfo.isEmpty() ? m_transfo : test.summary.numTransfo,
                                   cells.at(trendtable::Date));
    const DecisionChoice choice = m_askDecision(test, record, cells.at(trendtable::Review));
    if (choice.decision == Approval::Decision::None)
        return;
    sendDecision(test.sha256, choice);
}

// m_deciding disables the button until the server answers. A refusal is shown in a message box; on
// success the newest approval for this test is asked for again and passed to showDecision.
void TrendDialog::sendDecision(const QString &sha256, const DecisionChoice &choice)
{
    m_deciding = true;
    updateDeciderButton();
    m_source.decide(sha256, choice.decision, choice.comment,
        [dialog = QPointer<TrendDialog>(this), sha256](const QString &problem) {
            if (!dialog)
                return;
            dialog->m_deciding = false;
            dialog->updateDeciderButton();
            if (!problem.isEmpty()) {
                dialog->m_services.critical(dialog, tr("Décision de l'ingénieur"),
                    tr("Le serveur n'a pas enregistré la décision :\n%1").arg(problem));
                return;
            }
            // The row shows the state the server now holds.
            dialog->m_source.approvals(
                {sha256}, [dialog, sha256](const QHash<QString, Approval> &newest, bool fromCache) {
                    if (dialog)
                        dialog->showDecision(sha256, newest.value(sha256), fromCache);
                });
        });
}

// Sets the decision on every copy of the test in both lists, since the merge in refresh may take
// the record from either. A decision that came from the cache is dropped again by refresh while
// the server state is Pending.
void TrendDialog::showDecision(const QString &sha256, const Approval &approval, bool fromCache)
{
    for (QVector<TrendRecord> *list : {&m_laptop, &m_server}) {
        for (TrendRecord &r : *list) {
            if (r.sha256 == sha256) {
                r.approval = approval;
                r.approvalFromCache = fromCache;
            }
        }
    }
    refresh();
}

// Replaces each character in \/:*?"<>| and each control character with '_', then puts the name in
// the export folder. Poste "P1" with transformer "T/2" gives "Suivi_P1_T_2" when the text is not
// translated.
QString TrendDialog::fileBaseName() const
{
    QString name = tr("Suivi_%1_%2").arg(m_poste, m_transfo);
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar &c : name) {
        if (forbidden.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    return QDir(m_options.exportFolder).filePath(name);
}

// Asks for a file name, then builds the report from the header lines, rows, records and the live
// plot widget. writeTrendReport must return more than 0 and the atomic save must succeed, or the
// error is shown and the file is not written.
void TrendDialog::exportPdf()
{
    const QString title = tr("Exporter PDF");
    const QString fileName = m_services.getSaveFileName(this, title, fileBaseName() + QStringLiteral(".pdf"),
        QCoreApplication::translate("ReportExport", "Document PDF (*.pdf)"));
    if (fileName.isEmpty())
        return;
    TrendReportContent content;
    content.title = tr("%1 du poste %2").arg(m_transfo, m_poste);
    content.header = headerLines(m_poste, m_transfo, m_records);
    content.rows = m_rows;
    content.records = m_records;
    content.plot = m_plot;
    // Drawn in memory first: the file is written only once the whole report exists.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QString error;
    const bool written
        = writeTrendReport(&pdf, content, &error) > 0 && saveFileAtomically(fileName, pdf.data(), &error);
    if (!written) {
        m_services.critical(this, QCoreApplication::translate("ReportExport", "Erreur"),
            QCoreApplication::translate("ReportExport", "Impossible d'écrire le rapport %1 :\n%2")
                .arg(QDir::toNativeSeparators(fileName), error));
        return;
    }
    m_services.information(this, title,
        QCoreApplication::translate("ReportExport", "Le rapport a été enregistré dans le fichier %1.")
            .arg(QDir::toNativeSeparators(fileName)));
}

// The CSV preset dialog comes first and cancelling it ends the export; the preset then chooses the
// CSV format for the rows.
void TrendDialog::exportCsv()
{
    CsvExportDialog presets(this);
    if (m_services.runDialog(&presets) != QDialog::Accepted)
        return;
    const QString title = tr("Exporter CSV");
    const QString fileName = m_services.getSaveFileName(this, title, fileBaseName() + QStringLiteral(".csv"),
        QCoreApplication::translate("CsvExport", "Fichiers CSV (*.csv)"));
    if (fileName.isEmpty())
        return;
    const QByteArray bytes = trendToCsv(m_rows, CsvFormat::forPreset(presets.preset()));
    QString error;
    if (!writeCsvFile(fileName, bytes, &error)) {
        m_services.critical(this, QCoreApplication::translate("CsvExport", "Erreur"),
            QCoreApplication::translate("CsvExport", "Impossible d'exporter le fichier CSV %1 :\n%2")
                .arg(QDir::toNativeSeparators(fileName), error));
        return;
    }
    m_services.information(this, title,
        QCoreApplication::translate("CsvExport", "Le fichier CSV %1 a été écrit.")
            .arg(QDir::toNativeSeparators(fileName)));
}
