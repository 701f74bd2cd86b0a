#pragma once

#include "records/recorddata.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointF>
#include <QTimer>
#include <QVector>

#include <array>

#include <qwt_legend.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>

class CmdParser;
class CurveRefresher;
class QwtPlot;
class recup_info;

/// Number of go/no-go tests the instrument runs.
constexpr int NB_TEST = 19;
/// Number of curves of a test sequence.
constexpr int NB_CURVE = 6;

/// The widgets the results panel drives; the window owns them.
struct ResultsWidgets
{
    std::array<QLabel *, NB_TEST> icons {}; ///< IconT1 .. IconT19
    QwtPlot *plot = nullptr;
    std::array<QLineEdit *, 4> ratios {}; ///< L1, L2, L3, mean
    QLineEdit *range = nullptr;
    QPlainTextEdit *comment = nullptr;
    QWidget *window = nullptr; ///< parent of the debug window
};

/// What a test shows: verdict icons, curves, ratios, range, the "---" line of
/// the comment and the debug window; fed by the parser's signals, whether the
/// lines came from the instrument or from a capture replay, and turned into or
/// filled from a RecordData. The results shown are kept as one RecordData; the
/// widgets show it.
class ResultsPanel : public QObject
{
    Q_OBJECT

public:
    /// Bound on what one curve may grow to, that of a record file. Real
    /// records are a few thousand points a curve; past the bound the oldest
    /// points go.
    static constexpr int kMaxCurvePoints = RecordData::kMaxCurvePoints;
    /// The widest texts the ratio and range fields must show whole.
    static constexpr const char *kLongestRatio = "8888.88";
    static constexpr const char *kLongestRange = "888kV";

    ResultsPanel(const ResultsWidgets &widgets, CmdParser *parser, QObject *parent = nullptr);
    ~ResultsPanel() override;

    void clearResults();
    void setTestResult(uint index, bool isOk);
    void retitleCurves();
    /// After a language change: the curves' names and the verdicts' tooltips.
    void retranslate();
    /// What a verdict icon means, for its tooltip.
    static QString verdictToolTip(RecordData::Verdict verdict);
    /// Hands every pending point to its curve and redraws now, and shows the
    /// pending verdicts; otherwise that happens on the next coalesced redraw.
    void flushCurves();
    /// Redraws of the whole plot so far; the others drew new segments only.
    int wholeRedraws() const;

    /// The three phase ratios and their mean, as the instrument sent them.
    const std::array<QString, RecordData::kRatios> &ratios() const { return m_shown.ratios; }
    bool testOk(int index) const { return verdict(index) == RecordData::Verdict::Pass; }
    RecordData::Verdict verdict(int index) const { return m_shown.tests[size_t(index)]; }
    const QwtPlotCurve &curve(int index) const { return m_curve[index]; }
    /// Every point received of a curve, also those not drawn yet.
    const QVector<QPointF> &curveData(int index) const { return m_shown.curves[size_t(index)]; }
    recup_info *debugWindow() const { return m_recup_info; }
    void showDebugWindow();

    /// The results part of the shown record (verdicts, ratios, range, curves,
    /// comment, debug text); the identification fields are left as they are.
    void toRecord(RecordData &record) const;
    /// Shows the results part of record in place of the current results.
    void showRecord(const RecordData &record);

public slots:
    void cmd_deb_received(QString trame);
    void cmd_raw_data_received(QString data);
    void cmd_result_received(uint n_test, bool isOk, QString com);
    void cmd_values_received(uint n_curve, QVector<QPointF> &data);
    void cmd_end_received(QString comment, QString gamme, QString ratio);
    void cmd_rapport_received(uint n_rapport, QString rapport);

signals:
    /// The ratios shown changed (a new test, a ratio line, a record shown).
    void ratiosChanged();
    /// A test's first line arrived: the results shown are cleared and what
    /// follows is a new test (live, downloaded or replayed).
    void transferStarted();
    /// A record's end line arrived (a live test, a download or a replay: the
    /// window knows which).
    void recordReceived();

private:
    void setupPlot();
    void fitValueFields();
    void showVerdict(int index, RecordData::Verdict verdict);
    void applyVerdicts() const;
    void setRatios(const std::array<QString, RecordData::kRatios> &ratios);
    void setRange(const QString &range);

    ResultsWidgets m_w;
    CmdParser *m_parser;
    /// The results shown: verdicts, ratios, range, curves (every point
    /// received, up to the trimming bound) and the comment as the operator
    /// left it. The debug text lives in the debug window, where it can be
    /// edited and whose bound and deferred layout keep a long record cheap.
    RecordData m_shown;
    QwtPlotCurve m_curve[NB_CURVE];
    QwtLegend m_legend;
    QwtPlotGrid m_grid;
    CurveRefresher *m_curveRefresher = nullptr;
    recup_info *m_recup_info = nullptr;
    bool m_curveTrimmed = false;
    /// The verdict icons follow m_shown.tests a little later, all changes of
    /// one moment in one repaint (19 lines in a row each redrew the window);
    /// an icon already right is left alone. -1: not set yet.
    mutable QTimer m_iconTimer;
    mutable std::array<int, NB_TEST> m_iconShown;
    std::array<QPixmap, 3> m_iconPixmaps; ///< by RecordData::Verdict
};
