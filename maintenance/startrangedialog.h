#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QRadioButton;
namespace Ui {
class recup_gamme;
}

/// Picks the measuring range the instrument selects when it starts: code 0
/// 20-33 kV, 1 10-19 kV, 2 5-9 kV, 3 the range used last.
class StartRangeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit StartRangeDialog(QWidget *parent = nullptr);
    ~StartRangeDialog() override;

    /// Checks the range of the instrument's present code (any unknown code:
    /// the range used last).
    void setRange(int code);
    /// The chosen code; the present one until the choice was accepted (OK).
    int choice() const { return m_choice; }
    /// The caption of the range with this code.
    QString rangeText(int code) const;

    /// Takes the checked range as the choice, then closes accepted.
    void accept() override;

private:
    /// The choice of a code: codes 0 to 2 their range, any other the last one.
    QRadioButton *choice(int code) const;

    Ui::recup_gamme *ui;
    int m_choice = 0;
};
