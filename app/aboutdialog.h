#pragma once

#include <QDialog>

namespace Ui {
class aboutDialog;
}

/// The about box: product, version, the maker's contact details and the
/// version history of the instrument firmware and of this program.
class aboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit aboutDialog(QWidget *parent = nullptr);
    ~aboutDialog() override;

private:
    Ui::aboutDialog *ui;
};
