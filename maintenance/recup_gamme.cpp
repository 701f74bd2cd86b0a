/*
 * Maps range codes to four radio buttons: setGamme checks the present code's button, and accept
 * reads the checked one back as 0 to 3.
 */
#include "recup_gamme.h"
#include "ui_recup_gamme.h"

recup_gamme::recup_gamme(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::recup_gamme)
{
    ui->setupUi(this);
}

recup_gamme::~recup_gamme()
{
    delete ui;
}

QRadioButton *recup_gamme::choice(int code) const
{
    switch (code) {
    case 0:
        return ui->M_br_gamme_1;
    case 1:
        return ui->M_br_gamme_2;
    case 2:
        return ui->M_br_gamme_3;
    // Any code but 0 to 2, say 3 or 9, picks the fourth button.
    default:
        return ui->M_br_gamme_4;
    }
}

void recup_gamme::setGamme(int code)
{
    m_choix = code;
    choice(code)->setChecked(true);
}

QString recup_gamme::texteGamme(int code) const
{
    return choice(code)->text();
}

void recup_gamme::accept()
{
    // No range checked counts as the first.
    m_choix = 0;
    // choice(3) is the fourth button.
    for (int code = 1; code <= 3; ++code) {
        if (choice(code)->isChecked())
            m_choix = code;
    }
    QDialog::accept();
}
