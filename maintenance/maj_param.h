#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class maj_param;
}

/// Asks whether to write a patch into the instrument's parameters.
class maj_param : public QDialog
{
    Q_OBJECT

public:
    explicit maj_param(QWidget *parent = nullptr);
    ~maj_param() override;

    void setNomPatch(const QString &name);

private:
    Ui::maj_param *ui;
};
