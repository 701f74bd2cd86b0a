#include "curverefresher.h"

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

#include <qwt_series_data.h>

#include <algorithm>

namespace {

// The points of a curve as they were at the last redraw, read in place from
// the panel's vector: the vector is never shared with the plot, so appending
// a line's points never copies the curve (a shared vector would be copied
// whole on the next append, a cost growing with the curve on every line).
// The vector may only shrink meanwhile (trimmed, cleared): the count is
// bounded by its size at each look.
class LiveSeries : public QwtSeriesData<QPointF>
{
public:
    LiveSeries(const QVector<QPointF> *points, int count)
        : m_points(points)
        , m_count(count)
    { }
    size_t size() const override { return size_t(std::min(m_count, m_points->size())); }
    QPointF sample(size_t i) const override { return m_points->at(int(i)); }
    QRectF boundingRect() const override
    {
        if (d_boundingRect.width() < 0)
            d_boundingRect = qwtBoundingRect(*this);
        return d_boundingRect;
    }

private:
    const QVector<QPointF> *m_points;
    int m_count;
};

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
            m_curves[i].setData(new LiveSeries(&m_data[i], m_data[i].size()));
    }
    m_dirty = 0;
    m_plot->replot();
    m_lastCostMs = cost.elapsed();
    m_sinceLast.restart();
}
