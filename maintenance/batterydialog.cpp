/*
 * Shows the configuration's battery entries in a combo box; every change of the current entry
 * recomputes m_threshold through thresholdOf, so threshold() follows the entry shown without
 * waiting for OK.
 */
#include "batterydialog.h"
#include "ui_batterydialog.h"

#include "logging.h"

BatteryDialog::BatteryDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::recup_pile)
{
    ui->setupUi(this);
}

BatteryDialog::~BatteryDialog()
{
    delete ui;
}

void BatteryDialog::setBatteries(const QStringList &entries)
{
    // The first entry added becomes the current one, which sets the threshold.
    ui->comboBox->addItems(entries);
}

QString BatteryDialog::chosenEntry() const
{
    return ui->comboBox->currentText();
}

int BatteryDialog::thresholdOf(const QString &entry)
{
    // For "Pile seche 9V :7200" the last colon leads to " 7200", trimmed to 7200; with no colon
    // lastIndexOf gives -1 and mid(0) takes the whole entry.
    const int colon = entry.lastIndexOf(QLatin1Char(':'));
    const QString number = entry.mid(colon + 1).trimmed();
    bool ok = false;
    const int value = number.toInt(&ok, 10);
    if (!ok || value <= 0) {
        qCDebug(lcMaintenance) << "battery entry without a threshold:" << entry << "read" << number;
        return 0;
    }
    return value;
}

void BatteryDialog::on_comboBox_currentIndexChanged(const QString &entry)
{
    m_threshold = thresholdOf(entry);
}
