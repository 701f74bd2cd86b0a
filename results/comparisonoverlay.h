#pragma once

#include "records/recorddata.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <memory>

class QLabel;
class QwtPlot;
class QwtPlotCurve;

/// The widgets the comparison with an earlier record draws on; the window
/// owns them.
struct ComparisonWidgets
{
    QwtPlot *plot = nullptr;
    /// The curves shown (HT.A .. bt.c): the earlier record's curves take
    /// their colours and titles.
    std::array<const QwtPlotCurve *, RecordData::kCurves> shownCurves {};
    std::array<QLabel *, 3> evolution {}; ///< under the L1, L2, L3 ratios
    QLabel *caption = nullptr;
};

/// Shows an earlier record of the same transformer over the one shown: its
/// six curves dashed on the plot (same colours, legend entries carrying its
/// date) and the change of each phase ratio in percent, marked when it goes
/// beyond the threshold.
class ComparisonOverlay
{
    Q_DECLARE_TR_FUNCTIONS(ComparisonOverlay)

public:
    explicit ComparisonOverlay(const ComparisonWidgets &widgets);
    ~ComparisonOverlay();
    ComparisonOverlay(const ComparisonOverlay &) = delete;
    ComparisonOverlay &operator=(const ComparisonOverlay &) = delete;

    /// Replaces what is overlaid. threshold: percent; previousName: how the
    /// caption names the earlier record (its file name).
    void show(const RecordData &previous, const RecordData &current, double threshold, const QString &previousName);
    /// Removes the curves and empties the labels.
    void clear();
    /// Shows the comparison again in the interface's language (the form's
    /// own retranslation empties the labels).
    void retranslate();

    /// (current - previous) / previous * 100 for two ratio texts; false when
    /// either is not a number or previous is zero.
    static bool ratioChange(const QString &current, const QString &previous, double *percent);
    /// The change as the labels show it: "+0.12 %", "-1.30 %".
    static QString changeText(double percent);

private:
    /// Removes the curves and empties the labels without redrawing; true when
    /// there were curves to remove.
    bool removeOverlay();

    ComparisonWidgets m_w;
    std::array<std::unique_ptr<QwtPlotCurve>, RecordData::kCurves> m_curves;
    struct Shown
    {
        RecordData previous;
        RecordData current;
        double threshold = 0;
        QString previousName;
    };
    std::unique_ptr<Shown> m_last; ///< what show() was given, while shown
};
