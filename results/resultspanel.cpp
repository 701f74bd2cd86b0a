#include "resultspanel.h"

#include "common/curvestyle.h"
#include "common/uiservices.h"
#include "curverefresher.h"
#include "logging.h"
#include "protocol/cmdparser.h"
#include "protocol/lineframer.h"
#include "recup_info.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextCursor>

#include <memory>

// Whatever the instrument can send, a record file can hold.
static_assert(CmdParser::kMaxSample <= RecordData::kMaxCoordinate, "a live point must fit in a record");

#include <qwt_plot.h>

Q_LOGGING_CATEGORY(lcResults, "kvx2.results", KVX2_LOG_LEVEL)

namespace {


const char kIconNone[] = ":/img/image/fond_check.png";
const char kIconOk[] = ":/img/image/fond_check_ok.png";
const char kIconNok[] = ":/img/image/fond_check_nok.png";

// The replay reads this much of the file at a time, and lets the window
// repaint at least this often.
constexpr qint64 kReplayChunk = 64 << 10;
constexpr qint64 kReplayRepaintMs = 50;
// Files above this size get a progress window.
constexpr qint64 kReplayProgressBytes = 4 << 20;

} // namespace

ResultsPanel::ResultsPanel(const ResultsWidgets &widgets, CmdParser *parser, UiServices *services, QObject *parent)
    : QObject(parent)
    , m_w(widgets)
    , m_parser(parser)
    , m_services(services)
{
    m_verdict.fill(RecordData::Verdict::None);
    setupPlot();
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
    m_curveRefresher = new CurveRefresher(m_w.plot, m_curve, m_curveData, NB_CURVE);
}

int ResultsPanel::valueFieldWidth(const QLineEdit *field, const QString &text)
{
    // What QLineEdit itself adds around its text: the style's frame and
    // padding, and its own two-pixel margin on each side.
    QStyleOptionFrame opt;
    opt.initFrom(field);
    opt.rect = field->rect();
    opt.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, field) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QFontMetrics fm(field->font());
    const QSize contents(fm.horizontalAdvance(text) + 2 * 2, fm.height());
    return field->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, contents, field).width();
}

void ResultsPanel::fitValueFields()
{
    // At the window's smallest size the layout squeezes these fields; a
    // ratio cut to "8.71" reads as a plausible wrong value.
    for (QLineEdit *e : m_w.ratios)
        e->setMinimumWidth(valueFieldWidth(e, QString::fromLatin1(kLongestRatio)));
    m_w.range->setMinimumWidth(valueFieldWidth(m_w.range, QString::fromLatin1(kLongestRange)));
}

void ResultsPanel::retitleCurves()
{
    for (int i = 0; i < NB_CURVE; ++i)
        m_curve[i].setTitle(curvestyle::title(i));
}

void ResultsPanel::flushCurves()
{
    m_curveRefresher->flush();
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
        m_w.icons[size_t(i)]->setToolTip(verdictToolTip(m_verdict[size_t(i)]));
}

void ResultsPanel::showVerdict(int index, RecordData::Verdict verdict)
{
    m_verdict[size_t(index)] = verdict;
    const char *icon = verdict == RecordData::Verdict::Pass ? kIconOk
        : verdict == RecordData::Verdict::Fail              ? kIconNok
                                                            : kIconNone;
    QLabel *label = m_w.icons[size_t(index)];
    label->setPixmap(QPixmap(QString::fromLatin1(icon)));
    label->setToolTip(verdictToolTip(verdict));
}

void ResultsPanel::setRatios(const std::array<QString, RecordData::kRatios> &ratios)
{
    if (ratios == m_ratios)
        return;
    m_ratios = ratios;
    for (size_t i = 0; i < m_w.ratios.size(); ++i)
        m_w.ratios[i]->setText(m_ratios[i]);
    emit ratiosChanged();
}

void ResultsPanel::clearResults()
{
    m_recup_info->clearRecupText();
    setRatios({});
    m_w.range->clear();
    // Every curve goes, also one the next record will not send: an old curve
    // beside new ones would pass for this transformer's.
    for (int c = 0; c < NB_CURVE; ++c) {
        m_curveData[c] = QVector<QPointF>();
        m_curveRefresher->markDirty(c);
    }
    m_curveRefresher->flush();
    m_curveTrimmed = false;
    for (int i = 0; i < NB_TEST; ++i)
        showVerdict(i, RecordData::Verdict::None);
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
    QVector<QPointF> &curve = m_curveData[n_curve];
    curve += data;
    // A device that never ends its record must not grow the program without
    // limit. Trimming an eighth at a time keeps the cost of the move low.
    if (curve.size() > kMaxCurvePoints + kMaxCurvePoints / 8) {
        if (!m_curveTrimmed)
            qCDebug(lcResults) << "cmd_values_received(): curve" << n_curve << "over" << kMaxCurvePoints
                               << "points, the oldest are dropped";
        m_curveTrimmed = true;
        curve.remove(0, curve.size() - kMaxCurvePoints);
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
    std::array<QString, RecordData::kRatios> ratios = m_ratios;
    ratios[n_rapport] = rapport;
    setRatios(ratios);
}

void ResultsPanel::cmd_end_received(QString /*comment*/, QString gamme, QString ratio)
{
    m_w.range->setText(gamme);
    cmd_raw_data_received(ratio);
    // A replayed capture comes from a file, not from the instrument.
    if (!m_replaying)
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
    m_curveRefresher->flush();
    record.tests = m_verdict;
    record.ratios = m_ratios;
    record.gamme = m_w.range->text();
    // The live curves and the debug text may run past a record's bounds
    // before they are trimmed: a record keeps the newest, as the trimming does.
    for (int c = 0; c < NB_CURVE; ++c) {
        const QVector<QPointF> &curve = m_curveData[c];
        record.curves[size_t(c)] = curve.size() > kMaxCurvePoints ? curve.mid(curve.size() - kMaxCurvePoints) : curve;
    }
    record.comment = m_w.comment->toPlainText();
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
    m_w.range->setText(record.gamme);
    for (int c = 0; c < NB_CURVE; ++c) {
        m_curveData[c] = record.curves[size_t(c)];
        m_curveRefresher->markDirty(c);
    }
    m_curveRefresher->flush();
    m_w.comment->setPlainText(record.comment);
    m_recup_info->setRecupText(record.recup);
}

QString ResultsPanel::replayFromChooser(QWidget *parent, const QString &dir)
{
    const QString fileName = m_services->getOpenFileName(
        parent, QCoreApplication::translate("MainWindow", "Ouvrir"), dir,
        QCoreApplication::translate("MainWindow", "Fichiers debug (*.txt)"));
    if (fileName.isEmpty())
        return QString();
    qCDebug(lcResults) << "on_actionOuvrir_fichier_debug_triggered(): " << fileName;
    QString error;
    if (!replayCapture(fileName, &error)) {
        m_services->critical(parent, QCoreApplication::translate("MainWindow", "Erreur"),
            QCoreApplication::translate("MainWindow", "Impossible de lire le fichier %1 :\n%2").arg(fileName, error));
        return QString();
    }
    return fileName;
}

bool ResultsPanel::replayCapture(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    m_replaying = true;
    emit replayRunning(true);
    m_parser->reset();

    // A long day's capture takes a while: show how far it got, and let the
    // window repaint between slices.
    std::unique_ptr<QProgressDialog> progress;
    const qint64 total = file.size();
    if (total > kReplayProgressBytes) {
        progress = std::make_unique<QProgressDialog>(
            QCoreApplication::translate("MainWindow", "Lecture du fichier debug..."),
            QCoreApplication::translate("MainWindow", "Annuler"), 0, 1000, m_w.window);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        progress->setValue(0);
    }

    // Every CR, LF or CRLF ends a line: a capture saved with the instrument's
    // own CR framing replays line by line, and a CR inside a text line makes
    // two instrument lines. Each line goes to the parser without its double
    // quotes (the debug output quotes strings) and with one CR, as on the wire.
    LineFramer framer(LineFramer::LineEnd::AnyTextLineEnd);
    qint64 done = 0;
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    const auto parse = [&](const QByteArrayList &lines) {
        for (const QByteArray &line : lines)
            m_parser->parseLine(line);
    };
    QByteArray chunk;
    while (!(chunk = file.read(kReplayChunk)).isEmpty()) {
        done += chunk.size();
        const qint64 droppedBefore = framer.droppedLines();
        parse(framer.feed(chunk.replace("\"", "")));
        if (framer.droppedLines() != droppedBefore)
            qCDebug(lcResults) << "replayCapture():" << framer.droppedLines() - droppedBefore << "line(s) longer than"
                               << LineFramer::kMaxLine << "bytes dropped";
        if (progress && sinceRepaint.elapsed() >= kReplayRepaintMs) {
            progress->setValue(int(done * 1000 / qMax<qint64>(1, total)));
            QCoreApplication::processEvents();
            sinceRepaint.restart();
            if (progress->wasCanceled())
                break;
        }
    }
    // The last line may lack its line end.
    parse(framer.finish());
    progress.reset();
    m_replaying = false;
    emit replayRunning(false);
    return true;
}
