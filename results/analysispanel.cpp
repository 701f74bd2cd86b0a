/*
 * Binds the "Analyse" group's nameplate inputs to a RecordData::Nameplate and shows a
 * RatioAnalysis in its labels. The constructor fills the vector-group list and connects every
 * input to inputsChanged, so the owner can run the analysis again. nameplate() and setNameplate()
 * convert between the widgets and the record's texts. show() writes one deviation label per phase
 * and a single summary label through showIn. deviationText() and limitText() read back what show()
 * last set.
 */
#include "analysispanel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

namespace {

const char *const kPassStyle = "color: #006400;";
const char *const kFailStyle = "color: #c00000; font-weight: bold;";

// Pass gives dark green and Fail bold red; None gives an empty style, which removes the colour an
// earlier verdict left on the label.
QString styleFor(RecordData::Verdict v)
{
    switch (v) {
    case RecordData::Verdict::Pass:
        return QLatin1String(kPassStyle);
    case RecordData::Verdict::Fail:
        return QLatin1String(kFailStyle);
    case RecordData::Verdict::None:
        break;
    }
    return QString();
}

// A label's text and style, each set only when it changes: setting them
// again lays the label out and restyles it, and the group around it with it.
void showIn(QLabel *label, const QString &text, const QString &style)
{
    if (label->text() != text)
        label->setText(text);
    if (label->styleSheet() != style)
        label->setStyleSheet(style);
}

} // namespace

AnalysisPanel::AnalysisPanel(const AnalysisWidgets &widgets, QObject *parent)
    : QObject(parent)
    , m_w(widgets)
{
    m_w.vectorGroup->addItems(vectorGroups());
    // Index -1 with empty edit text leaves the field blank instead of showing the first group, so
    // a new record stores no vector group until one is chosen or typed.
    m_w.vectorGroup->setCurrentIndex(-1);
    m_w.vectorGroup->setEditText(QString());
    m_w.uk->setMaxLength(16);
    connect(m_w.vectorGroup, &QComboBox::editTextChanged, this, &AnalysisPanel::inputsChanged);
    connect(m_w.tapPosition, QOverload<int>::of(&QSpinBox::valueChanged), this, &AnalysisPanel::inputsChanged);
    connect(m_w.tapStep, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &AnalysisPanel::inputsChanged);
    connect(m_w.uk, &QLineEdit::textChanged, this, &AnalysisPanel::inputsChanged);
    // Plain text keeps a typed vector group, which the summary label repeats, from being read as
    // markup.
    for (QLabel *l : m_w.deviations)
        l->setTextFormat(Qt::PlainText);
    m_w.limit->setTextFormat(Qt::PlainText);
}

QStringList AnalysisPanel::vectorGroups()
{
    return {QStringLiteral("Dyn11"), QStringLiteral("Dyn5"), QStringLiteral("Dyn1"), QStringLiteral("Yyn0"),
        QStringLiteral("Yzn11"), QStringLiteral("Yzn5"), QStringLiteral("Dd0"), QStringLiteral("Yd11"),
        QStringLiteral("Yd1"), QStringLiteral("YNd11"), QStringLiteral("YNyn0")};
}

RecordData::Nameplate AnalysisPanel::nameplate() const
{
    RecordData::Nameplate n;
    n.vectorGroup = m_w.vectorGroup->currentText().trimmed();
    const int position = m_w.tapPosition->value();
    // At the principal tap (0) both tap texts stay empty; for example position -2 with step 1.25
    // on two decimals stores "-2" and "1.25".
    if (position != 0) {
        n.tapPosition = QString::number(position);
        n.tapStep = QString::number(m_w.tapStep->value(), 'f', m_w.tapStep->decimals());
    }
    n.uk = m_w.uk->text().trimmed();
    return n;
}

void AnalysisPanel::setNameplate(const RecordData::Nameplate &n)
{
    m_w.vectorGroup->setEditText(n.vectorGroup);
    bool ok = false;
    // An empty or non-integer tap text shows as 0, the principal tap.
    const int position = n.tapPosition.trimmed().toInt(&ok);
    m_w.tapPosition->setValue(ok ? position : 0);
    // At the principal tap a record stores no step: the usual one is offered.
    double step = 0;
    m_w.tapStep->setValue(
        readDecimalNumber(n.tapStep, &step) ? step : RatioAnalysis::kDefaultTapStepPercent);
    m_w.uk->setText(n.uk);
}

void AnalysisPanel::show(const RatioAnalysis &a, const RecordData &rec)
{
    const QLocale locale;
    for (int i = 0; i < 3; ++i) {
        const RatioAnalysis::Phase &p = a.phases[size_t(i)];
        QLabel *label = m_w.deviations[size_t(i)];
        // A phase without a deviation gets empty text and style, clearing what an earlier analysis
        // showed there.
        if (!p.hasDeviation) {
            showIn(label, QString(), QString());
            continue;
        }
        QString text = tr("\u03b5 = %1").arg(percentText(p.deviationPercent));
        if (p.verdict != RecordData::Verdict::None)
            text += QStringLiteral("  ") + verdictText(p.verdict);
        showIn(label, text, styleFor(p.verdict));
    }

    QStringList parts;
    // The nominal part appears only for a positive ratio; on a turns basis it names the vector
    // group as the record holds it.
    if (a.nominal > 0) {
        const QString basis = a.basis == RatioBasis::Turns
            ? tr("spires, %1").arg(rec.nameplate.vectorGroup.trimmed())
            : tr("U1/U2");
        parts << tr("Rapport nominal %1 (%2)").arg(locale.toString(a.nominal, 'f', 2), basis);
    }
    // A problem takes the place of the limit text, since no limit applies then.
    if (a.problem != RatioAnalysis::Problem::None)
        parts << problemText(a.problem);
    else
        parts << ::limitText(a);
    if (a.hasSpread)
        parts << tr("écart entre phases %1 (max %2)")
                     .arg(locale.toString(a.spreadPercent, 'f', 2) + QStringLiteral(" %"),
                         locale.toString(RatioAnalysis::kSpreadLimitPercent, 'f', 1) + QStringLiteral(" %"));
    if (a.overall != RecordData::Verdict::None)
        parts << tr("Rapports : %1").arg(verdictText(a.overall));
    // Parts are joined by a middle dot, and the whole label takes the overall verdict's colour, or
    // none.
    showIn(m_w.limit, parts.join(QStringLiteral(" \u00b7 ")), styleFor(a.overall));
}

QString AnalysisPanel::deviationText(int phase) const
{
    // A phase outside 0..2 gives an empty text rather than indexing past the array.
    return phase >= 0 && phase < 3 ? m_w.deviations[size_t(phase)]->text() : QString();
}

QString AnalysisPanel::limitText() const
{
    return m_w.limit->text();
}
