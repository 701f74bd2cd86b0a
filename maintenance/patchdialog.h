#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class maj_param;
}

/// Asks whether to write a patch into the instrument's parameters.
class PatchDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PatchDialog(QWidget *parent = nullptr);
    ~PatchDialog() override;

    void setPatchName(const QString &name);

private:
    Ui::maj_param *ui;
};
