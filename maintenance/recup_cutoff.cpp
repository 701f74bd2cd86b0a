#include "recup_cutoff.h"
#include "ui_recup_cutoff.h"

#include <iterator>

namespace {
// The delays offered, in seconds; 4 minutes is the usual one.
constexpr int kDelays[] = {120, 180, 240, 480};
constexpr int kUsual = 2;
} // namespace

recup_cutoff::recup_cutoff(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::recup_cutoff)
{
    ui->setupUi(this);
}

recup_cutoff::~recup_cutoff()
{
    delete ui;
}

QList<QRadioButton *> recup_cutoff::choices() const
{
    return {ui->M_br_cutoff_1, ui->M_br_cutoff_2, ui->M_br_cutoff_3, ui->M_br_cutoff_4};
}

void recup_cutoff::setTempsCoupure(int seconds)
{
    m_choix = 0;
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

void recup_cutoff::accept()
{
    m_choix = kDelays[kUsual];
    const QList<QRadioButton *> buttons = choices();
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i)->isChecked())
            m_choix = kDelays[i];
    }
    QDialog::accept();
}
