#include "recup_cutoff.h"
#include "ui_recup_cutoff.h"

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

void recup_cutoff::setTempsCoupure(int seconds)
{
    m_choix = 0;
    QRadioButton *shown = ui->M_br_cutoff_3;
    if (seconds <= 120)
        shown = ui->M_br_cutoff_1;
    else if (seconds <= 180)
        shown = ui->M_br_cutoff_2;
    else if (seconds <= 240)
        shown = ui->M_br_cutoff_3;
    else if (seconds <= 480)
        shown = ui->M_br_cutoff_4;
    // Longer than any choice offered (earlier firmware allowed up to ten
    // minutes): 4 minutes is shown, not the nearest choice.
    shown->setChecked(true);
}

void recup_cutoff::on_M_pb_cutoff_clicked()
{
    if (ui->M_br_cutoff_1->isChecked())
        m_choix = 120;
    else if (ui->M_br_cutoff_2->isChecked())
        m_choix = 180;
    else if (ui->M_br_cutoff_4->isChecked())
        m_choix = 480;
    else
        m_choix = 240;
    accept();
}
