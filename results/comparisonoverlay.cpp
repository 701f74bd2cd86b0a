/*
 * Overlays an earlier record on the one shown: its non-empty curves dashed on the plot, and each
 * phase ratio's percent change in the evolution labels, with a caption naming it. show() clears
 * first, creates the curves it owns in m_curves, then fills the labels and keeps its arguments in
 * m_last so retranslate() can draw everything again. removeOverlay() empties curves, labels and
 * caption without redrawing, and clear() replots only when curves were really removed.
 */
#include "comparisonoverlay.h"

#include "analysis/ratioanalysis.h"
#include "common/dateformat.h"
#include "logging.h"

#include <QLabel>
#include <QLocale>
#include <QPen>

#include <algorithm>
#include <cmath>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_text.h>

namespace {

// A marked change: the sign no one misses, in red.
const char kMark[] = "\u26a0";
const char kMarkedStyle[] = "color: #c00000; font-weight: bold;";

} // namespace

ComparisonOverlay::ComparisonOverlay(const ComparisonWidgets &widgets)
    : m_w(widgets)
{ }

ComparisonOverlay::~ComparisonOverlay()
{
    // The curves detach themselves from the plot as they go.
}

bool ComparisonOverlay::ratioChange(const QString &current, const QString &previous, double *percent)
{
    double now = 0;
    double before = 0;
    // A zero previous ratio would divide by zero, so it counts as no change; for example "1.01"
    // over "1.00" gives 1 %.
    if (!readDecimalNumber(current, &now) || !readDecimalNumber(previous, &before) || before == 0)
        return false;
    *percent = (now - before) / before * 100.0;
    return std::isfinite(*percent);
}

QString ComparisonOverlay::changeText(double percent)
{
    // Two decimals; a change that rounds to zero has no sign.
    const double rounded = std::round(percent * 100.0) / 100.0;
    const QString number = QLocale().toString(std::fabs(rounded), 'f', 2);
    const QString sign = rounded > 0 ? QStringLiteral("+") : rounded < 0 ? QStringLiteral("-") : QString();
    return QStringLiteral("%1%2 %").arg(sign, number);
}

void ComparisonOverlay::show(
    const RecordData &previous, const RecordData &current, double threshold, const QString &previousName)
{
    // Clearing first removes the previous comparison's curves and resets the marked style, which
    // the unmarked branch below never resets itself.
    clear();
    const QString previousDate = shownRecordDate(previous.date);
    for (int i = 0; i < RecordData::kCurves; ++i) {
        const QVector<QPointF> &points = previous.curves[size_t(i)];
        if (points.isEmpty())
            continue;
        auto curve = std::make_unique<QwtPlotCurve>();
        const QwtPlotCurve *shown = m_w.shownCurves[size_t(i)];
        // Without a live curve at that index the overlay falls back to black and a title numbered
        // from 1.
        const QColor colour = shown ? shown->pen().color() : QColor(Qt::black);
        const QString title = shown ? shown->title().text() : QString::number(i + 1);
        curve->setPen(QPen(colour, 0, Qt::DashLine));
        curve->setTitle(QStringLiteral("%1 (%2)").arg(title, previousDate));
        curve->setLegendAttribute(QwtPlotCurve::LegendShowLine, true);
        curve->setPaintAttribute(QwtPlotCurve::FilterPoints, true);
        curve->setSamples(points);
        curve->attach(m_w.plot);
        // m_curves owns the curve; resetting it detaches it from the plot.
        m_curves[size_t(i)] = std::move(curve);
    }

    for (int phase = 0; phase < 3; ++phase) {
        QLabel *label = m_w.evolution[size_t(phase)];
        double change = 0;
        // When either ratio is missing or unreadable the label shows a dash instead of a change.
        if (!ratioChange(current.ratios[size_t(phase)], previous.ratios[size_t(phase)], &change)) {
            label->setText(QStringLiteral("\u2014"));
            label->setToolTip(tr("Rapport non mesuré sur l'un des deux enregistrements"));
            continue;
        }
        const QString text = changeText(change);
        // Only a change strictly beyond the threshold is marked; one equal to it is shown plainly.
        if (std::fabs(change) > threshold) {
            label->setText(QStringLiteral("%1 %2").arg(QString::fromUtf8(kMark), text));
            label->setStyleSheet(QLatin1String(kMarkedStyle));
            label->setToolTip(tr("Évolution au-delà du seuil de %1 %").arg(QLocale().toString(threshold)));
        } else {
            label->setText(text);
            label->setToolTip(tr("Évolution depuis l'enregistrement du %1").arg(previousDate));
        }
    }
    m_w.caption->setText(tr("Comparé à l'enregistrement précédent de ce transformateur : %1 du %2 "
                            "(courbes en pointillés ; évolution des rapports marquée %3 au-delà de %4 %)")
                             .arg(previousName, previousDate, QString::fromUtf8(kMark), QLocale().toString(threshold)));
    // A copy of both records is kept so retranslate() can rebuild the texts without its caller.
    m_last = std::make_unique<Shown>(Shown {previous, current, threshold, previousName});
    m_w.plot->replot();
    qCDebug(lcResults) << "comparison shown with" << previousName;
}

bool ComparisonOverlay::removeOverlay()
{
    const bool hadCurves = std::any_of(m_curves.begin(), m_curves.end(), [](const auto &c) { return bool(c); });
    // Nothing shown (every live test starts here): the labels are left
    // alone, as emptying them again would lay their group out again.
    if (!hadCurves && !m_last)
        return false;
    for (auto &c : m_curves)
        c.reset();
    for (QLabel *label : m_w.evolution) {
        label->clear();
        label->setStyleSheet(QString());
        label->setToolTip(QString());
    }
    m_w.caption->clear();
    m_last.reset();
    // Only curves change the plot, so labels emptied without curves need no replot.
    return hadCurves;
}

void ComparisonOverlay::clear()
{
    if (removeOverlay())
        m_w.plot->replot();
}

void ComparisonOverlay::retranslate()
{
    if (!m_last)
        return;
    // Moving m_last out keeps the records alive while show(), whose clear() resets m_last, reads
    // them by reference.
    const std::unique_ptr<Shown> last = std::move(m_last);
    show(last->previous, last->current, last->threshold, last->previousName);
}
