#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

namespace Ui {
class recup_pile;
}

/// Picks the instrument's battery type among the configuration's entries
/// ("Pile seche 9V :7200"); the result is the threshold that goes with it.
class BatteryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit BatteryDialog(QWidget *parent = nullptr);
    ~BatteryDialog() override;

    void setBatteries(const QStringList &entries);
    /// The chosen entry's threshold; 0 when it holds no readable one (or
    /// there is no entry at all), which must never reach the instrument.
    int threshold() const { return m_threshold; }
    /// The entry shown, to tell the operator which one could not be read.
    QString chosenEntry() const;

    /// The threshold an entry carries: the number after its last ':' (a
    /// translated label may hold colons of its own), or the whole entry when it
    /// has none. 0 when that is not a whole number above zero.
    static int thresholdOf(const QString &entry);

private slots:
    // Connected by name to the combo box's text-carrying signal.
    void on_comboBox_currentIndexChanged(const QString &entry);

private:
    Ui::recup_pile *ui;
    int m_threshold = 0;
};
