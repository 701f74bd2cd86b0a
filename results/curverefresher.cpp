#include "curverefresher.h"

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

#include <algorithm>

namespace {
// Redraws are at least this far apart while points stream in (five frames a second).
constexpr qint64 kMinIntervalMs = 200;
// ...and further apart when a redraw itself gets slow, keeping them under a twentieth
// of the wall time.
constexpr qint64 kCostFactor = 20;
} // namespace

CurveRefresher::CurveRefresher(
    QwtPlot *plot, QwtPlotCurve *curves, const QVector<QPointF> *data, int count, QObject *parent)
    : QObject(parent)
    , m_plot(plot)
    , m_curves(curves)
    , m_data(data)
    , m_count(count)
{
    // Paint inside replot() rather than on a later update request, so that the
    // time measured below is what a redraw really costs.
    if (auto *canvas = qobject_cast<QwtPlotCanvas *>(m_plot->canvas()))
        canvas->setPaintAttribute(QwtPlotCanvas::ImmediatePaint, true);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CurveRefresher::flush);
    m_sinceLast.start();
}

void CurveRefresher::markDirty(int index)
{
    m_dirty |= 1u << index;
    schedule();
}

void CurveRefresher::schedule()
{
    if (m_timer.isActive())
        return;
    const qint64 interval = std::max(kMinIntervalMs, kCostFactor * m_lastCostMs);
    const qint64 wait = std::max<qint64>(0, interval - m_sinceLast.elapsed());
    m_timer.start(int(wait));
}

void CurveRefresher::flush()
{
    m_timer.stop();
    if (m_dirty == 0)
        return;
    QElapsedTimer cost;
    cost.start();
    for (int i = 0; i < m_count; ++i) {
        if (m_dirty & (1u << i))
            m_curves[i].setSamples(m_data[i]); // shares the vector's data, no copy
    }
    m_dirty = 0;
    m_plot->replot();
    m_lastCostMs = cost.elapsed();
    m_sinceLast.restart();
}
