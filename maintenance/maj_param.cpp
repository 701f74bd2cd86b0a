/*
 * Shows a patch name in the form's label; the form lives as long as the dialog.
 */
#include "maj_param.h"
#include "ui_maj_param.h"

maj_param::maj_param(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::maj_param)
{
    ui->setupUi(this);
}

maj_param::~maj_param()
{
    delete ui;
}

void maj_param::setNomPatch(const QString &name)
{
    ui->label_2->setText(name);
}
