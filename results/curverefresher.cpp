#include "curverefresher.h"

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_directpainter.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_map.h>
#include <qwt_series_data.h>

#include <algorithm>

// The points of a curve as far as they are drawn, read in place from the
// panel's vector: the vector is never shared with the plot, so appending a
// line's points never copies the curve (a shared vector would be copied whole
// on the next append, a cost growing with the curve on every line). The
// vector may only shrink meanwhile (trimmed, cleared): the count is bounded by
// its size at each look.
class CurveRefresher::LiveSeries : public QwtSeriesData<QPointF>
{
public:
    explicit LiveSeries(const QVector<QPointF> *points)
        : m_points(points)
    { }
    void setCount(int count)
    {
        m_count = count;
        d_boundingRect = QRectF(0.0, 0.0, -1.0, -1.0);
    }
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
    int m_count = 0;
};

namespace {

// Redraws are at least this far apart while points stream in (five frames a second).
constexpr qint64 kMinIntervalMs = 200;
// ...and further apart when a redraw itself gets slow, keeping them under a twentieth
// of the wall time.
constexpr qint64 kCostFactor = 20;
// Around a new segment, what its pen and the rounding to pixels may touch.
constexpr int kSegmentMarginPx = 2;

} // namespace

QwtInterval grownSpan(const QwtInterval &shown, double low, double high)
{
    if (shown.isValid() && shown.contains(low) && shown.contains(high))
        return shown;
    const QwtInterval all = shown.isValid() ? shown.extend(low).extend(high) : QwtInterval(low, high);
    double min = all.minValue();
    double max = all.maxValue();
    const double headroom = all.width() / 2;
    if (!shown.isValid() || high > shown.maxValue())
        max += headroom;
    if (shown.isValid() && low < shown.minValue())
        min -= headroom;
    return QwtInterval(min, max);
}

CurveRefresher::CurveRefresher(
    QwtPlot *plot, QwtPlotCurve *curves, const QVector<QPointF> *data, int count, QObject *parent)
    : QObject(parent)
    , m_plot(plot)
    , m_curves(curves)
    , m_data(data)
    , m_count(count)
    , m_drawn(size_t(count), 0)
    , m_newSegments(size_t(count))
    , m_painter(new QwtPlotDirectPainter(this))
{
    for (int i = 0; i < count; ++i) {
        m_series.push_back(new LiveSeries(&data[i]));
        m_curves[i].setData(m_series.back());
    }
    if (auto *canvas = qobject_cast<QwtPlotCanvas *>(m_plot->canvas())) {
        // Paint inside replot() rather than on a later update request, so that
        // the time measured below is what a redraw really costs.
        canvas->setPaintAttribute(QwtPlotCanvas::ImmediatePaint, true);
        // New segments are drawn onto the window's own buffer; a second one
        // for the canvas would be allocated and filled again at every whole
        // redraw, and drawn into twice at every new segment.
        canvas->setPaintAttribute(QwtPlotCanvas::BackingStore, false);
    }
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CurveRefresher::flush);
    m_sinceLast.start();
}

CurveRefresher::~CurveRefresher() = default;

void CurveRefresher::markDirty(int index)
{
    m_dirty |= 1u << index;
    schedule();
}

void CurveRefresher::markReshaped(int index)
{
    m_wholePending = true;
    markDirty(index);
}

void CurveRefresher::showWhole()
{
    m_wholePending = true;
    m_fitPending = true;
    flush();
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
    if (m_dirty == 0 && !m_wholePending)
        return;
    QElapsedTimer cost;
    cost.start();
    for (int i = 0; i < m_count; ++i) {
        // A vector shorter than what is drawn lost points without being marked.
        if (m_data[i].size() < m_drawn[size_t(i)])
            m_wholePending = true;
    }
    if (!m_wholePending) {
        measureNewSegments();
        if (!scalesHoldNewSegments())
            m_wholePending = true;
    }
    if (m_wholePending)
        redrawWhole();
    else
        drawNewSegments();
    m_dirty = 0;
    m_lastCostMs = cost.elapsed();
    m_sinceLast.restart();
}

void CurveRefresher::measureNewSegments()
{
    for (int i = 0; i < m_count; ++i) {
        NewSegment &segment = m_newSegments[size_t(i)];
        segment = NewSegment();
        if (!(m_dirty & (1u << i)))
            continue;
        const QVector<QPointF> &points = m_data[i];
        const int from = std::max(0, m_drawn[size_t(i)] - 1);
        if (from >= points.size())
            continue;
        segment.x = QwtInterval(points[from].x(), points[from].x());
        segment.y = QwtInterval(points[from].y(), points[from].y());
        for (int k = from + 1; k < points.size(); ++k) {
            segment.x |= points[k].x();
            segment.y |= points[k].y();
        }
    }
}

bool CurveRefresher::scalesHoldNewSegments()
{
    QwtInterval x;
    QwtInterval y;
    for (const NewSegment &segment : m_newSegments) {
        x |= segment.x;
        y |= segment.y;
    }
    if (!x.isValid())
        return true;
    const QwtInterval shownX = m_plot->axisScaleDiv(QwtPlot::xBottom).interval().normalized();
    const QwtInterval shownY = m_plot->axisScaleDiv(QwtPlot::yLeft).interval().normalized();
    const bool holdsX = m_scaleHoldsPoints && shownX.contains(x.minValue()) && shownX.contains(x.maxValue());
    const bool holdsY = m_scaleHoldsPoints && shownY.contains(y.minValue()) && shownY.contains(y.maxValue());
    if (!holdsX)
        growScale(QwtPlot::xBottom, x.minValue(), x.maxValue());
    if (!holdsY)
        growScale(QwtPlot::yLeft, y.minValue(), y.maxValue());
    m_scaleHoldsPoints = true;
    return holdsX && holdsY;
}

void CurveRefresher::growScale(int axis, double low, double high)
{
    const QwtInterval shown
        = m_scaleHoldsPoints ? m_plot->axisScaleDiv(axis).interval().normalized() : QwtInterval();
    const QwtInterval span = grownSpan(shown, low, high);
    double min = span.minValue();
    double max = span.maxValue();
    double step = 0.0;
    // Rounded outwards to the engine's steps, as it would fit them.
    m_plot->axisScaleEngine(axis)->autoScale(m_plot->axisMaxMajor(axis), min, max, step);
    m_plot->setAxisScale(axis, min, max, step);
}

void CurveRefresher::redrawWhole()
{
    if (m_fitPending) {
        m_plot->setAxisAutoScale(QwtPlot::xBottom, true);
        m_plot->setAxisAutoScale(QwtPlot::yLeft, true);
    }
    bool anyPoints = false;
    for (int i = 0; i < m_count; ++i) {
        const int size = m_data[i].size();
        m_series[size_t(i)]->setCount(size);
        m_drawn[size_t(i)] = size;
        anyPoints = anyPoints || size > 0;
    }
    m_plot->replot();
    // Fitted to no point at all, the scales are the last record's: the first
    // points set them afresh.
    if (m_fitPending)
        m_scaleHoldsPoints = anyPoints;
    m_wholePending = false;
    m_fitPending = false;
    ++m_wholeRedraws;
}

void CurveRefresher::drawNewSegments()
{
    const QwtScaleMap xMap = m_plot->canvasMap(QwtPlot::xBottom);
    const QwtScaleMap yMap = m_plot->canvasMap(QwtPlot::yLeft);
    for (int i = 0; i < m_count; ++i) {
        if (!(m_dirty & (1u << i)))
            continue;
        const int size = m_data[i].size();
        const int from = std::max(0, m_drawn[size_t(i)] - 1);
        m_series[size_t(i)]->setCount(size);
        m_drawn[size_t(i)] = size;
        if (from >= size)
            continue;
        const NewSegment &segment = m_newSegments[size_t(i)];
        const QRectF pixels = QRectF(QPointF(xMap.transform(segment.x.minValue()), yMap.transform(segment.y.minValue())),
            QPointF(xMap.transform(segment.x.maxValue()), yMap.transform(segment.y.maxValue())))
                                  .normalized();
        m_painter->setClipRegion(pixels.toAlignedRect().adjusted(
            -kSegmentMarginPx, -kSegmentMarginPx, kSegmentMarginPx, kSegmentMarginPx));
        m_painter->drawSeries(&m_curves[i], from, size - 1);
    }
}
