#pragma once

#include "csvwriter.h"

#include <QDialog>

namespace Ui {
class CsvExportDialog;
}

/// Asks which of the two CSV presets to write; the choice is handed back as
/// a value by preset() once the dialog was accepted.
class CsvExportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CsvExportDialog(QWidget *parent = nullptr);
    ~CsvExportDialog() override;

    CsvPreset preset() const;

private:
    Ui::CsvExportDialog *ui;
};
