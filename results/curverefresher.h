#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QTimer>
#include <QVector>

class QwtPlot;
class QwtPlotCurve;

/// Coalesces curve redraws. Points arrive ten at a time, hundreds of lines a
/// second; handing the whole vector to the curve and replotting on every line
/// costs more as the curve grows. Instead the lines only mark their curve, and
/// one redraw hands the pending vectors over and replots, spaced so that
/// redrawing takes at most a twentieth of the time. Once the event loop is idle
/// every point received is on screen.
class CurveRefresher : public QObject
{
    Q_OBJECT

public:
    CurveRefresher(
        QwtPlot *plot, QwtPlotCurve *curves, const QVector<QPointF> *data, int count, QObject *parent = nullptr);

    /// Curve index has new points in its vector.
    void markDirty(int index);
    /// Hands every pending vector to its curve and replots now.
    void flush();

private:
    void schedule();

    QwtPlot *m_plot;
    QwtPlotCurve *m_curves;
    const QVector<QPointF> *m_data;
    int m_count;
    unsigned m_dirty = 0;
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    qint64 m_lastCostMs = 0;
};
