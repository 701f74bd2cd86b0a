#include "recordchoicedialog.h"
#include "ui_recordchoicedialog.h"

#include <QFileInfo>
#include <QIcon>

RecordChoiceDialog::RecordChoiceDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::recup_enreg)
{
    ui->setupUi(this);
    // The icon sits beside the program's working folder, when it is there at
    // all; without it the application's own icon stays.
    const QString icon = QStringLiteral("image/prisme.ico");
    if (QFileInfo::exists(icon))
        setWindowIcon(QIcon(icon));
    m_buttons = {ui->pushButton_1, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4, ui->pushButton_5,
        ui->pushButton_6, ui->pushButton_7, ui->pushButton_8, ui->pushButton_9, ui->pushButton_10};
    for (int i = 0; i < m_buttons.size(); ++i)
        connect(m_buttons.at(i), &QPushButton::clicked, this, [this, i] { choose(i + 1); });
    connect(ui->pushButton_11, &QPushButton::clicked, this, [this] { choose(kEraseAll); });
}

RecordChoiceDialog::~RecordChoiceDialog()
{
    delete ui;
}

void RecordChoiceDialog::setNewestRecord(int n)
{
    // The instrument keeps its records in a ring of ten slots; the newest is
    // in slot n mod 10 (slot 0 shown as 10), the older ones in the slots
    // before it. A number below zero is not expected from the instrument: it
    // is folded into the ring like any other, so that every caption stays a
    // slot from 1 to 10.
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int s = slotOf(n, i + 1);
        QPushButton *b = m_buttons.at(i);
        b->setText(b->text() + QStringLiteral("\r\n(%2/%3)").arg(s).arg(kRecords));
    }
    m_choice = kNoChoice;
}

int RecordChoiceDialog::slotOf(int newest, int k)
{
    const int newestSlot = ((newest % kRecords) + kRecords) % kRecords;
    return ((newestSlot - (k - 1)) % kRecords + 2 * kRecords - 1) % kRecords + 1;
}

void RecordChoiceDialog::choose(int choice)
{
    m_choice = choice;
    accept();
}
