#include "recup_enreg.h"
#include "ui_recup_enreg.h"

#include <QFileInfo>
#include <QIcon>

recup_enreg::recup_enreg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::recup_enreg)
{
    ui->setupUi(this);
    // The icon sits beside the program's working folder, when it is there at
    // all; without it the application's own icon stays.
    const QString icon = QStringLiteral("image/prisme.ico");
    if (QFileInfo::exists(icon))
        setWindowIcon(QIcon(icon));
    m_boutons = {ui->pushButton_1, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4, ui->pushButton_5,
        ui->pushButton_6, ui->pushButton_7, ui->pushButton_8, ui->pushButton_9, ui->pushButton_10};
    for (int i = 0; i < m_boutons.size(); ++i)
        connect(m_boutons.at(i), &QPushButton::clicked, this, [this, i] { choose(i + 1); });
    connect(ui->pushButton_11, &QPushButton::clicked, this, [this] { choose(kEraseAll); });
}

recup_enreg::~recup_enreg()
{
    delete ui;
}

void recup_enreg::setNumEnreg(int n)
{
    // The instrument keeps its records in a ring of ten slots; the newest is
    // in slot n mod 10 (slot 0 shown as 10), the older ones in the slots
    // before it. A number below zero is not expected from the instrument: it
    // is folded into the ring like any other, so that every caption stays a
    // slot from 1 to 10.
    for (int i = 0; i < m_boutons.size(); ++i) {
        const int s = slotOf(n, i + 1);
        QPushButton *b = m_boutons.at(i);
        b->setText(b->text() + QStringLiteral("\r\n(%2/%3)").arg(s).arg(10));
    }
    m_choix = kNoChoice;
}

int recup_enreg::slotOf(int numEnreg, int k)
{
    const int newest = ((numEnreg % 10) + 10) % 10;
    return ((newest - (k - 1)) % 10 + 19) % 10 + 1;
}

void recup_enreg::choose(int choix)
{
    m_choix = choix;
    accept();
}
