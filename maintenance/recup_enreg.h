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

private slots:
    void on_pushButton_1_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_7_clicked();
    void on_pushButton_8_clicked();
    void on_pushButton_9_clicked();
    void on_pushButton_10_clicked();
    void on_pushButton_11_clicked();

private:
    void choose(int choix);

    Ui::recup_enreg *ui;
    QList<QPushButton *> m_boutons;
    int m_choix = kNoChoice;
};
