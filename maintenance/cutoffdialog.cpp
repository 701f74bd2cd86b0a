#include "cutoffdialog.h"
#include "ui_cutoffdialog.h"

#include <iterator>

CutoffDialog::CutoffDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::recup_cutoff)
{
    ui->setupUi(this);
}

CutoffDialog::~CutoffDialog()
{
    delete ui;
}

QList<QRadioButton *> CutoffDialog::choices() const
{
    return {ui->M_br_cutoff_1, ui->M_br_cutoff_2, ui->M_br_cutoff_3, ui->M_br_cutoff_4};
}

void CutoffDialog::setDelay(int seconds)
{
    m_delay = 0;
    // The shortest choice that covers the delay. Longer than any choice
    // offered (earlier firmware allowed up to ten minutes): 4 minutes is
    // shown, not the nearest choice.
    int shown = kUsual;
    for (int i = 0; i < int(std::size(kDelays)); ++i) {
        if (seconds <= kDelays[i]) {
            shown = i;
            break;
        }
    }
    choices().at(shown)->setChecked(true);
}

void CutoffDialog::accept()
{
    m_delay = kDelays[kUsual];
    const QList<QRadioButton *> buttons = choices();
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i)->isChecked())
            m_delay = kDelays[i];
    }
    QDialog::accept();
}
