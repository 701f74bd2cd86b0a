#pragma once

#include <QDialog>
#include <QList>

class QRadioButton;

namespace Ui {
class recup_cutoff;
}

/// Picks the delay after which the instrument switches itself off.
class recup_cutoff : public QDialog
{
    Q_OBJECT

public:
    explicit recup_cutoff(QWidget *parent = nullptr);
    ~recup_cutoff() override;

    /// Checks the choice nearest to the instrument's present delay (seconds).
    void setTempsCoupure(int seconds);
    /// The chosen delay in seconds; 0 until the choice was accepted (OK).
    int getChoix() const { return m_choix; }

    /// Takes the checked delay as the choice, then closes accepted.
    void accept() override;

private:
    /// The choices, in the order of kDelays.
    QList<QRadioButton *> choices() const;

    Ui::recup_cutoff *ui;
    int m_choix = 0;
};
