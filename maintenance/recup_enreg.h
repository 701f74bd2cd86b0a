#pragma once

#include <QDialog>
#include <QList>

class QPushButton;

namespace Ui {
class recup_enreg;
}

/// Picks what to bring from the instrument's memory: one of its last ten
/// records (1 the newest to 10), or 11 to erase them all.
class recup_enreg : public QDialog
{
    Q_OBJECT

public:
    /// No choice made yet.
    static constexpr int kNoChoice = 12;
    static constexpr int kEraseAll = 11;

    explicit recup_enreg(QWidget *parent = nullptr);
    ~recup_enreg() override;

    /// Numbers the ten record buttons from n, the instrument's current record
    /// number (each shows its slot in the ring, "(s/10)"); clears the choice.
    void setNumEnreg(int n);
    int getChoix() const { return m_choix; }
    /// The ring slot (1 to 10) of the k-th most recent record (1 is the
    /// newest) when the newest is record number numEnreg; slot 0 shows as 10.
    static int slotOf(int numEnreg, int k);

private:
    void choose(int choix);

    Ui::recup_enreg *ui;
    QList<QPushButton *> m_boutons;
    int m_choix = kNoChoice;
};
