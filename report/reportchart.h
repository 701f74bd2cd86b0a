#pragma once

#include "records/recorddata.h"

#include <QRectF>

#include <array>

class QPainter;
class ReportLayout;

/// The report's chart of a record's six curves: the legend in the plot's
/// names and colours, a grid with round values, and each curve as a path.
/// Points that are no number are left out; coordinates beyond any paper are
/// drawn at the edge of the plot.
namespace reportchart {

using Curves = std::array<QVector<QPointF>, RecordData::kCurves>;

/// True when at least one curve has a point that can be drawn.
bool hasPoints(const Curves &curves);

/// The axes' values: from, to and the step between ticks, counted so that a
/// step lost in the rounding of huge values cannot loop for ever.
struct Axes
{
    double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    double xStep = 1, yStep = 1;
    double xFirst = 0; ///< the first x tick
    int xTicks = 0, yTicks = 1; ///< intervals: yTicks + 1 lines, xTicks + 1 marks
};
/// Round axes holding every drawable point; the y range starts and ends on
/// a tick; a flat range gets some height.
Axes axesFor(const Curves &curves);

/// Draws the chart into r, sized by layout's millimetres and fonts.
void draw(QPainter &p, const QRectF &r, const Curves &curves, const ReportLayout &layout);

} // namespace reportchart
