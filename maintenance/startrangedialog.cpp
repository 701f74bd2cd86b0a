/*
 * Turns range codes into one of four radio buttons and back: setRange checks the button for the
 * instrument's code, and accept stores the checked button's code as the choice.
 */
#include "startrangedialog.h"
#include "ui_startrangedialog.h"

StartRangeDialog::StartRangeDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::recup_gamme)
{
    ui->setupUi(this);
}

StartRangeDialog::~StartRangeDialog()
{
    delete ui;
}

QRadioButton *StartRangeDialog::choice(int code) const
{
    switch (code) {
    case 0:
        return ui->M_br_gamme_1;
    case 1:
        return ui->M_br_gamme_2;
    case 2:
        return ui->M_br_gamme_3;
    default:
        return ui->M_br_gamme_4;
    }
}

void StartRangeDialog::setRange(int code)
{
    // The raw code stays the choice, so an unknown 9 comes back unchanged unless OK is pressed.
    m_choice = code;
    choice(code)->setChecked(true);
}

QString StartRangeDialog::rangeText(int code) const
{
    return choice(code)->text();
}

void StartRangeDialog::accept()
{
    // No range checked counts as the first.
    m_choice = 0;
    for (int code = 1; code <= 3; ++code) {
        if (choice(code)->isChecked())
            m_choice = code;
    }
    QDialog::accept();
}
