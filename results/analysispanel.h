#pragma once

#include "analysis/ratioanalysis.h"
#include "records/recorddata.h"

#include <QObject>

#include <array>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

/// The widgets of the nameplate analysis; the window owns them.
struct AnalysisWidgets
{
    QComboBox *vectorGroup = nullptr;
    QSpinBox *tapPosition = nullptr; ///< 0 = principal tap
    QDoubleSpinBox *tapStep = nullptr; ///< percent per step
    QLineEdit *uk = nullptr;
    std::array<QLabel *, 3> deviations {}; ///< beside the phase ratios
    QLabel *limit = nullptr; ///< nominal ratio, limit and its source, spread, verdict
};

/// The "Analyse" group: nameplate values typed by the operator, and the
/// deviation of each phase ratio from the nameplate ratio with its verdict.
class AnalysisPanel : public QObject
{
    Q_OBJECT

public:
    explicit AnalysisPanel(const AnalysisWidgets &widgets, QObject *parent = nullptr);

    /// The values as a record stores them: a principal tap and an empty u_k
    /// store empty texts.
    RecordData::Nameplate nameplate() const;
    void setNameplate(const RecordData::Nameplate &n);

    /// Shows the analysis of the record (identification, nameplate, ratios).
    void show(const RatioAnalysis &a, const RecordData &rec);
    /// The texts last shown, for tests and the report.
    QString deviationText(int phase) const;
    QString limitText() const;

    /// The vector groups offered (the field also takes any other).
    static QStringList vectorGroups();

signals:
    /// An analysis input changed.
    void inputsChanged();

private:
    AnalysisWidgets m_w;
};
