#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QTimer>
#include <QVector>

#include <qwt_interval.h>

#include <vector>

class QwtPlot;
class QwtPlotCurve;
class QwtPlotDirectPainter;

/// The span a live axis shows so that it holds [low, high]: shown itself when
/// it already does; otherwise their union, widened beyond each side that
/// overflowed by half the union's width (an invalid shown span overflows
/// upwards). A curve that grows steadily then needs a new scale only each
/// time it grows by half.
QwtInterval grownSpan(const QwtInterval &shown, double low, double high);

/// Draws the curves while their points stream in. Points arrive ten at a time,
/// hundreds of lines a second; redrawing whole curves at each line would cost
/// more as they grow. Instead the lines only mark their curve, and one redraw,
/// spaced so that redrawing takes at most a twentieth of the time, draws the
/// segments that are new onto what the canvas already shows. The whole plot
/// is redrawn only when it must be: when a new point lies outside the scales
/// (which then grow with headroom, so that this happens a logarithmic number
/// of times), when a curve lost points, and when the curves are shown whole
/// (cleared, a record shown or complete: the scales then fit the data as for
/// a record opened). Once the event loop is idle every point received is on
/// screen.
class CurveRefresher : public QObject
{
    Q_OBJECT

public:
    CurveRefresher(
        QwtPlot *plot, QwtPlotCurve *curves, const QVector<QPointF> *data, int count, QObject *parent = nullptr);
    ~CurveRefresher() override;

    /// Curve index has new points at the end of its vector.
    void markDirty(int index);
    /// Curve index lost points from its vector (trimmed): the next redraw is whole.
    void markReshaped(int index);
    /// Draws every pending point now.
    void flush();
    /// Redraws every curve now, the scales fitted to the data.
    void showWhole();
    /// Redraws of the whole plot so far (the others draw new segments only).
    int wholeRedraws() const { return m_wholeRedraws; }

private:
    class LiveSeries;

    void schedule();
    /// The bounds of each dirty curve's new segment, from its last drawn point.
    void measureNewSegments();
    /// Grows the scales to hold the new segments; false when they did not.
    bool scalesHoldNewSegments();
    void growScale(int axis, double low, double high);
    void redrawWhole();
    void drawNewSegments();

    QwtPlot *m_plot;
    QwtPlotCurve *m_curves;
    const QVector<QPointF> *m_data;
    int m_count;
    std::vector<LiveSeries *> m_series; ///< owned by their curves
    std::vector<int> m_drawn; ///< points of each curve on the canvas
    /// The bounds of each dirty curve's new points and its last drawn one.
    struct NewSegment
    {
        QwtInterval x;
        QwtInterval y;
    };
    std::vector<NewSegment> m_newSegments;
    QwtPlotDirectPainter *m_painter;
    unsigned m_dirty = 0;
    bool m_wholePending = false;
    bool m_fitPending = false;
    /// The scales were set from points (fitted to a record, or grown).
    bool m_scaleHoldsPoints = false;
    int m_wholeRedraws = 0;
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    qint64 m_lastCostMs = 0;
};
