#include "resultspanel.h"

#include "common/curvestyle.h"
#include "common/fieldwidth.h"
#include "curverefresher.h"
#include "logging.h"
#include "protocol/cmdparser.h"
#include "recup_info.h"

#include <QTextCursor>

// Whatever the instrument can send, a record file can hold.
static_assert(CmdParser::kMaxSample <= RecordData::kMaxCoordinate, "a live point must fit in a record");
static_assert(NB_TEST == RecordData::kTests && NB_CURVE == RecordData::kCurves, "the panel shows a record");

#include <qwt_plot.h>

Q_LOGGING_CATEGORY(lcResults, "kvx2.results", KVX2_LOG_LEVEL)

namespace {

const char kIconNone[] = ":/img/image/fond_check.png";
const char kIconOk[] = ":/img/image/fond_check_ok.png";
const char kIconNok[] = ":/img/image/fond_check_nok.png";
// Verdict icons are shown at most this long after their line, as the curves'
// new points are: each repaint of an icon repaints its group's frame and
// title, so the verdicts of a moment share one.
constexpr int kIconDelayMs = 200;

} // namespace

ResultsPanel::ResultsPanel(const ResultsWidgets &widgets, CmdParser *parser, QObject *parent)
    : QObject(parent)
    , m_w(widgets)
    , m_parser(parser)
{
    m_shown.tests.fill(RecordData::Verdict::None);
    m_iconShown.fill(-1);
    // Loaded once: a picture loaded by name looks its file's date up each time.
    m_iconPixmaps[size_t(RecordData::Verdict::None)] = QPixmap(QString::fromLatin1(kIconNone));
    m_iconPixmaps[size_t(RecordData::Verdict::Pass)] = QPixmap(QString::fromLatin1(kIconOk));
    m_iconPixmaps[size_t(RecordData::Verdict::Fail)] = QPixmap(QString::fromLatin1(kIconNok));
    m_iconTimer.setSingleShot(true);
    m_iconTimer.setInterval(kIconDelayMs);
    connect(&m_iconTimer, &QTimer::timeout, this, &ResultsPanel::applyVerdicts);
    m_shown.comment = m_w.comment->toPlainText();
    // The operator writes in the comment: what is shown is what a record keeps.
    connect(m_w.comment, &QPlainTextEdit::textChanged, this, [this] { m_shown.comment = m_w.comment->toPlainText(); });
    setupPlot();
    // Every icon set now, so that a test cleared at its start repaints only
    // the icons it changes.
    applyVerdicts();
    retranslate();
    fitValueFields();
    m_recup_info = new recup_info(m_w.window);
    m_recup_info->hide();

    connect(m_parser, &CmdParser::cmdDebReceived, this, &ResultsPanel::cmd_deb_received);
    connect(m_parser, &CmdParser::CmdRawDataReceived, this, &ResultsPanel::cmd_raw_data_received);
    connect(m_parser, &CmdParser::CmdResultatReceived, this, &ResultsPanel::cmd_result_received);
    connect(m_parser, &CmdParser::CmdValuesReceived, this, &ResultsPanel::cmd_values_received);
    connect(m_parser, &CmdParser::CmdEndReceived, this, &ResultsPanel::cmd_end_received);
    connect(m_parser, &CmdParser::CmdRapportReceived, this, &ResultsPanel::cmd_rapport_received);
}

ResultsPanel::~ResultsPanel()
{
    delete m_curveRefresher;
}

void ResultsPanel::setupPlot()
{
    for (int i = 0; i < NB_CURVE; ++i)
        m_curve[i].setPen(QPen(curvestyle::colour(i), 0));
    retitleCurves();
    for (QwtPlotCurve &c : m_curve) {
        c.attach(m_w.plot);
        c.setLegendAttribute(QwtPlotCurve::LegendShowLine, true);
    }
    m_w.plot->insertLegend(&m_legend, QwtPlot::TopLegend, -1);
    m_w.plot->enableAxis(QwtPlot::yLeft, false);
    m_grid.enableX(false);
    m_grid.enableY(true);
    m_grid.setPen(QPen(Qt::darkGray, 0, Qt::DotLine));
    m_grid.attach(m_w.plot);
    m_w.plot->enableAxis(QwtPlot::xBottom, false);
    // Long records carry far more points than the canvas has pixels; drawing
    // only one point per pixel looks the same and keeps redraws cheap.
    for (QwtPlotCurve &c : m_curve)
        c.setPaintAttribute(QwtPlotCurve::FilterPoints, true);
    m_curveRefresher = new CurveRefresher(m_w.plot, m_curve, m_shown.curves.data(), NB_CURVE);
}

void ResultsPanel::fitValueFields()
{
    // At the window's smallest size the layout squeezes these fields; a
    // ratio cut to "8.71" reads as a plausible wrong value.
    for (QLineEdit *e : m_w.ratios)
        e->setMinimumWidth(lineEditWidthFor(e, QString::fromLatin1(kLongestRatio)));
    m_w.range->setMinimumWidth(lineEditWidthFor(m_w.range, QString::fromLatin1(kLongestRange)));
}

void ResultsPanel::retitleCurves()
{
    for (int i = 0; i < NB_CURVE; ++i)
        m_curve[i].setTitle(curvestyle::title(i));
}

void ResultsPanel::flushCurves()
{
    m_curveRefresher->flush();
    applyVerdicts();
}

int ResultsPanel::wholeRedraws() const
{
    return m_curveRefresher->wholeRedraws();
}

QString ResultsPanel::verdictToolTip(RecordData::Verdict verdict)
{
    switch (verdict) {
    case RecordData::Verdict::Pass:
        return tr("Test réussi");
    case RecordData::Verdict::Fail:
        return tr("Test échoué");
    case RecordData::Verdict::None:
        break;
    }
    return tr("Test non évalué : pas fait, ou annulé par l'appareil");
}

void ResultsPanel::retranslate()
{
    retitleCurves();
    for (int i = 0; i < NB_TEST; ++i)
        m_w.icons[size_t(i)]->setToolTip(verdictToolTip(m_shown.tests[size_t(i)]));
}

void ResultsPanel::showVerdict(int index, RecordData::Verdict verdict)
{
    m_shown.tests[size_t(index)] = verdict;
    if (!m_iconTimer.isActive())
        m_iconTimer.start();
}

void ResultsPanel::applyVerdicts() const
{
    m_iconTimer.stop();
    for (int i = 0; i < NB_TEST; ++i) {
        const RecordData::Verdict verdict = m_shown.tests[size_t(i)];
        if (m_iconShown[size_t(i)] == int(verdict))
            continue;
        m_iconShown[size_t(i)] = int(verdict);
        QLabel *label = m_w.icons[size_t(i)];
        label->setPixmap(m_iconPixmaps[size_t(verdict)]);
        label->setToolTip(verdictToolTip(verdict));
    }
}

void ResultsPanel::setRatios(const std::array<QString, RecordData::kRatios> &ratios)
{
    if (ratios == m_shown.ratios)
        return;
    m_shown.ratios = ratios;
    for (size_t i = 0; i < m_w.ratios.size(); ++i)
        m_w.ratios[i]->setText(m_shown.ratios[i]);
    emit ratiosChanged();
}

void ResultsPanel::setRange(const QString &range)
{
    m_shown.gamme = range;
    if (m_w.range->text() != range)
        m_w.range->setText(range);
}

void ResultsPanel::clearResults()
{
    m_recup_info->clearRecupText();
    setRatios({});
    setRange(QString());
    // Every curve goes, also one the next record will not send: an old curve
    // beside new ones would pass for this transformer's.
    for (QVector<QPointF> &curve : m_shown.curves)
        curve = QVector<QPointF>();
    m_curveRefresher->showWhole();
    m_curveTrimmed = false;
    for (int i = 0; i < NB_TEST; ++i)
        showVerdict(i, RecordData::Verdict::None);
    // Gone from the screen at once, as the curves: an old verdict beside a
    // new test would pass for this one's.
    applyVerdicts();
}

void ResultsPanel::setTestResult(uint index, bool isOk)
{
    if (index > uint(NB_TEST - 1)) {
        qCDebug(lcResults) << "setTestResult(): can't set test result: " << index;
        return;
    }
    showVerdict(int(index), isOk ? RecordData::Verdict::Pass : RecordData::Verdict::Fail);
}

void ResultsPanel::cmd_deb_received(QString trame)
{
    clearResults();
    emit transferStarted();
    QTextCursor cursor = m_w.comment->textCursor();
    cursor.movePosition(QTextCursor::Start);
    m_w.comment->setTextCursor(cursor);
    m_w.comment->insertPlainText(trame);
}

void ResultsPanel::cmd_result_received(uint n_test, bool isOk, QString com)
{
    const uint index = n_test - 1;
    if (index > uint(NB_TEST - 1)) {
        qCDebug(lcResults) << "cmd_result_received(): n_test " << index << "> NB_TEST" << NB_TEST;
        return;
    }
    if (com == QLatin1String("clear")) {
        showVerdict(int(index), RecordData::Verdict::None);
        return;
    }
    setTestResult(index, isOk);
}

void ResultsPanel::cmd_values_received(uint n_curve, QVector<QPointF> &data)
{
    if (n_curve > uint(NB_CURVE - 1)) {
        qCDebug(lcResults) << "cmd_values_received(): n_curve out of range";
        return;
    }
    QVector<QPointF> &curve = m_shown.curves[n_curve];
    curve += data;
    // A device that never ends its record must not grow the program without
    // limit. Trimming an eighth at a time keeps the cost of the move low.
    if (curve.size() > kMaxCurvePoints + kMaxCurvePoints / 8) {
        if (!m_curveTrimmed)
            qCDebug(lcResults) << "cmd_values_received(): curve" << n_curve << "over" << kMaxCurvePoints
                               << "points, the oldest are dropped";
        m_curveTrimmed = true;
        curve.remove(0, curve.size() - kMaxCurvePoints);
        m_curveRefresher->markReshaped(int(n_curve));
        return;
    }
    m_curveRefresher->markDirty(int(n_curve));
}

void ResultsPanel::cmd_rapport_received(uint n_rapport, QString rapport)
{
    qCDebug(lcResults) << " n_rapport  " << n_rapport << " rapport  " << rapport;
    if (n_rapport > 3) {
        qCDebug(lcResults) << "cmd_rapport_received(): n_rapport out of range";
        return;
    }
    std::array<QString, RecordData::kRatios> ratios = m_shown.ratios;
    ratios[n_rapport] = rapport;
    setRatios(ratios);
}

void ResultsPanel::cmd_end_received(QString /*comment*/, QString gamme, QString ratio)
{
    // Complete: drawn as the record will be when opened.
    m_curveRefresher->showWhole();
    setRange(gamme);
    cmd_raw_data_received(ratio);
    emit recordReceived();
}

void ResultsPanel::cmd_raw_data_received(QString data)
{
    data.chop(1);
    m_recup_info->appendRecupText(data);
}

void ResultsPanel::showDebugWindow()
{
    m_recup_info->show();
    m_recup_info->raise();
}

void ResultsPanel::toRecord(RecordData &record) const
{
    // What is printed or saved next is what the plot and the icons show.
    m_curveRefresher->flush();
    applyVerdicts();
    record.tests = m_shown.tests;
    record.ratios = m_shown.ratios;
    record.gamme = m_shown.gamme;
    // The live curves and the debug text may run past a record's bounds
    // before they are trimmed: a record keeps the newest, as the trimming does.
    for (size_t c = 0; c < m_shown.curves.size(); ++c) {
        const QVector<QPointF> &curve = m_shown.curves[c];
        record.curves[c] = curve.size() > kMaxCurvePoints ? curve.mid(curve.size() - kMaxCurvePoints) : curve;
    }
    record.comment = m_shown.comment;
    record.recup = m_recup_info->recupText();
    if (record.recup.size() > RecordData::kMaxRecupChars) {
        // From the start of a line, where one begins soon enough.
        int from = record.recup.size() - RecordData::kMaxRecupChars;
        const int lineStart = record.recup.indexOf(QLatin1Char('\n'), from);
        if (lineStart >= 0 && lineStart - from < 4096)
            from = lineStart + 1;
        record.recup.remove(0, from);
    }
}

void ResultsPanel::showRecord(const RecordData &record)
{
    for (int i = 0; i < NB_TEST; ++i)
        showVerdict(i, record.tests[size_t(i)]);
    setRatios(record.ratios);
    setRange(record.gamme);
    m_shown.curves = record.curves;
    m_curveRefresher->showWhole();
    applyVerdicts();
    m_w.comment->setPlainText(record.comment);
    m_recup_info->setRecupText(record.recup);
}
