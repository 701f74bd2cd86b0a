#include "csvexportdialog.h"

#include "ui_csvexportdialog.h"

#include "common/dateformat.h"

#include <QDate>
#include <QLocale>

CsvExportDialog::CsvExportDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::CsvExportDialog)
{
    ui->setupUi(this);
    // What "this computer's spreadsheet" means here, in the marks it will get.
    const CsvFormat local = CsvFormat::forPreset(CsvPreset::LocalSpreadsheet);
    ui->spreadsheetLabel->setText(
        tr("Séparateur « %1 », décimales « %2 », dates comme %3, UTF-8 avec BOM ; un texte commençant par "
           "= + - @ reçoit une apostrophe devant lui pour ne pas être pris pour une formule.")
            .arg(local.separator)
            .arg(local.decimalMark)
            .arg(readableDate(QDate::currentDate(), local.dateLocale)));
    // The wrapped descriptions need the height their width gives them.
    adjustSize();
    setMinimumSize(size());
}

CsvExportDialog::~CsvExportDialog()
{
    delete ui;
}

CsvPreset CsvExportDialog::preset() const
{
    return ui->dataRadio->isChecked() ? CsvPreset::Data : CsvPreset::LocalSpreadsheet;
}
