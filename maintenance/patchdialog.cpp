/*
 * Fills the maj_param form's label with the patch name; the form dies with the dialog.
 */
#include "patchdialog.h"
#include "ui_patchdialog.h"

PatchDialog::PatchDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::maj_param)
{
    ui->setupUi(this);
}

PatchDialog::~PatchDialog()
{
    delete ui;
}

void PatchDialog::setPatchName(const QString &name)
{
    ui->label_2->setText(name);
}
