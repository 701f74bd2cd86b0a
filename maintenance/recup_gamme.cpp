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

void recup_gamme::setGamme(int code)
{
    m_choix = code;
    switch (code) {
    case 0:
        ui->M_br_gamme_1->setChecked(true);
        break;
    case 1:
        ui->M_br_gamme_2->setChecked(true);
        break;
    case 2:
        ui->M_br_gamme_3->setChecked(true);
        break;
    default:
        ui->M_br_gamme_4->setChecked(true);
        break;
    }
}

QString recup_gamme::texteGamme(int code) const
{
    switch (code) {
    case 0:
        return ui->M_br_gamme_1->text();
    case 1:
        return ui->M_br_gamme_2->text();
    case 2:
        return ui->M_br_gamme_3->text();
    default:
        return ui->M_br_gamme_4->text();
    }
}

void recup_gamme::on_M_pb_gamme_clicked()
{
    if (ui->M_br_gamme_2->isChecked())
        m_choix = 1;
    else if (ui->M_br_gamme_3->isChecked())
        m_choix = 2;
    else if (ui->M_br_gamme_4->isChecked())
        m_choix = 3;
    else
        m_choix = 0;
    accept();
}
