#include "reportchart.h"

#include "common/curvestyle.h"
#include "reportlayout.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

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

// A flat range gets some height; far from zero, half a unit would be lost
// in the rounding.
void widenFlat(double &lo, double &hi)
{
    if (hi - lo > 0)
        return;
    const double pad = std::max(0.5, std::fabs(lo) * 1e-6);
    lo -= pad, hi += pad;
}

QString tickText(double v, double step)
{
    return QLocale().toString(std::fabs(v) < step / 1e6 ? 0.0 : v, 'g', 6);
}

// The plot's place on the page and the values it spans.
struct PlotArea
{
    QRectF plot;
    const reportchart::Axes &a;
};

// Page coordinates of a plot value.
QPointF onPage(const PlotArea &area, const QPointF &finitePt)
{
    const QPointF pt = withinPlotLimit(finitePt);
    const reportchart::Axes &a = area.a;
    return QPointF(area.plot.left() + (pt.x() - a.x0) / (a.x1 - a.x0) * area.plot.width(),
        area.plot.bottom() - (pt.y() - a.y0) / (a.y1 - a.y0) * area.plot.height());
}

void drawLegend(QPainter &p, const QRectF &r, const QFontMetricsF &fm, const ReportLayout &layout)
{
    const qreal entry = r.width() / RecordData::kCurves;
    for (int c = 0; c < RecordData::kCurves; ++c) {
        const qreal x = r.left() + c * entry;
        const qreal y = r.top() + fm.height() / 2;
        p.setPen(QPen(curvestyle::colour(c), layout.mm(0.6)));
        p.drawLine(QPointF(x, y), QPointF(x + layout.mm(8), y));
        p.setPen(Qt::black);
        p.drawText(QPointF(x + layout.mm(10), r.top() + fm.ascent()), curvestyle::title(c));
    }
}

// Grid lines with their values left of the plot, ticks with theirs below.
void drawGrid(QPainter &p, const QRectF &r, qreal labelWidth, const QFontMetricsF &fm, const PlotArea &area,
    const ReportLayout &layout)
{
    const reportchart::Axes &a = area.a;
    const QRectF &plot = area.plot;
    for (int k = 0; k <= a.yTicks; ++k) {
        const double v = a.y0 + k * a.yStep;
        const qreal y = onPage(area, QPointF(a.x0, v)).y();
        p.setPen(QPen(Qt::darkGray, layout.mm(0.1), Qt::DotLine));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(r.left(), y - fm.height() / 2, labelWidth, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
            tickText(v, a.yStep));
    }
    for (int k = 0; k <= a.xTicks; ++k) {
        const double v = a.xFirst + k * a.xStep;
        const qreal x = onPage(area, QPointF(v, a.y0)).x();
        p.setPen(QPen(Qt::black, layout.mm(0.2)));
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + layout.mm(1)));
        const QString label = tickText(v, a.xStep);
        const qreal w = fm.horizontalAdvance(label);
        p.drawText(QPointF(x - w / 2, plot.bottom() + layout.mm(1.5) + fm.ascent()), label);
    }
    p.setPen(QPen(Qt::black, layout.mm(0.25)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
}

void drawPaths(QPainter &p, const reportchart::Curves &curves, const PlotArea &area, const ReportLayout &layout)
{
    p.save();
    p.setClipRect(area.plot);
    for (int c = 0; c < RecordData::kCurves; ++c) {
        QVector<QPointF> finite;
        finite.reserve(curves[size_t(c)].size());
        for (const QPointF &pt : curves[size_t(c)]) {
            if (isFinite(pt))
                finite << pt;
        }
        const QVector<QPointF> points = thinned(finite, 4000);
        if (points.isEmpty())
            continue;
        QPainterPath path(onPage(area, points.first()));
        for (int i = 1; i < points.size(); ++i)
            path.lineTo(onPage(area, points[i]));
        if (points.size() == 1)
            path.addEllipse(onPage(area, points.first()), layout.mm(0.4), layout.mm(0.4));
        p.setPen(QPen(curvestyle::colour(c), layout.mm(0.25), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    p.restore();
}

} // namespace

bool reportchart::hasPoints(const Curves &curves)
{
    return std::any_of(curves.begin(), curves.end(),
        [](const QVector<QPointF> &c) { return std::any_of(c.begin(), c.end(), isFinite); });
}

reportchart::Axes reportchart::axesFor(const Curves &curves)
{
    Axes a;
    double x0 = std::numeric_limits<double>::max(), x1 = std::numeric_limits<double>::lowest();
    double y0 = x0, y1 = x1;
    for (const QVector<QPointF> &curve : curves) {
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
    widenFlat(x0, x1);
    widenFlat(y0, y1);
    a.yStep = niceStep(y1 - y0, 6);
    a.y0 = std::floor(y0 / a.yStep) * a.yStep;
    a.y1 = std::ceil(y1 / a.yStep) * a.yStep;
    a.x0 = x0, a.x1 = x1;
    a.xStep = niceStep(x1 - x0, 8);
    a.xFirst = std::ceil(x0 / a.xStep) * a.xStep;
    a.yTicks = tickCount(std::round((a.y1 - a.y0) / a.yStep), 1, 20);
    a.xTicks = tickCount(std::floor((x1 - a.xFirst) / a.xStep + 1e-6), 0, 20);
    return a;
}

void reportchart::draw(QPainter &p, const QRectF &r, const Curves &curves, const ReportLayout &layout)
{
    const QFont small = layout.font(8);
    const QFontMetricsF fm(small, &layout.device());
    p.setFont(small);
    drawLegend(p, r, fm, layout);

    const Axes a = axesFor(curves);
    qreal labelWidth = 0;
    for (int k = 0; k <= a.yTicks; ++k)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(tickText(a.y0 + k * a.yStep, a.yStep)));
    const qreal mm2 = layout.mm(2);
    const QRectF plot(r.left() + labelWidth + mm2, r.top() + fm.height() + layout.mm(3),
        r.width() - labelWidth - mm2 - mm2, r.height() - fm.height() - layout.mm(3) - fm.height() - mm2);
    const PlotArea area {plot, a};
    drawGrid(p, r, labelWidth, fm, area, layout);
    drawPaths(p, curves, area, layout);
}
