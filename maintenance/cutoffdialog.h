#pragma once

#include <QDialog>
#include <QList>

class QRadioButton;

namespace Ui {
class recup_cutoff;
}

/// Picks the delay after which the instrument switches itself off.
class CutoffDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CutoffDialog(QWidget *parent = nullptr);
    ~CutoffDialog() override;

    /// The delays offered, in seconds, shortest first.
    static constexpr int kDelays[] = {120, 180, 240, 480};
    /// The usual one (4 minutes), shown when the present delay is longer
    /// than any offered.
    static constexpr int kUsual = 2;

    /// Checks the shortest choice that covers the instrument's present delay
    /// (seconds); a delay longer than any offered shows the usual one.
    void setDelay(int seconds);
    /// The chosen delay in seconds; 0 until the choice was accepted (OK).
    int delay() const { return m_delay; }

    /// Takes the checked delay as the choice, then closes accepted.
    void accept() override;

private:
    /// The choices, in the order of kDelays.
    QList<QRadioButton *> choices() const;

    Ui::recup_cutoff *ui;
    int m_delay = 0;
};
