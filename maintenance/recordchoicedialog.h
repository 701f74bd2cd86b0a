#pragma once

#include <QDialog>
#include <QList>

class QPushButton;

namespace Ui {
class recup_enreg;
}

/// Picks what to bring from the instrument's memory: one of its last ten
/// records (1 the newest to kRecords), or kEraseAll to erase them all.
class RecordChoiceDialog : public QDialog
{
    Q_OBJECT

public:
    /// The records the instrument keeps, in a ring of as many slots.
    static constexpr int kRecords = 10;
    static constexpr int kEraseAll = kRecords + 1;
    /// No choice made yet.
    static constexpr int kNoChoice = kRecords + 2;

    explicit RecordChoiceDialog(QWidget *parent = nullptr);
    ~RecordChoiceDialog() override;

    /// Numbers the ten record buttons from n, the instrument's current record
    /// number (each shows its slot in the ring, "(s/10)"); clears the choice.
    void setNewestRecord(int n);
    int choice() const { return m_choice; }
    /// The ring slot (1 to 10) of the k-th most recent record (1 is the
    /// newest) when the newest is record number newest; slot 0 shows as 10.
    static int slotOf(int newest, int k);

private:
    void choose(int choice);

    Ui::recup_enreg *ui;
    QList<QPushButton *> m_buttons;
    int m_choice = kNoChoice;
};
