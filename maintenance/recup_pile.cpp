/*
 * Lists the configuration's battery entries in a combo box and keeps the current one's threshold,
 * the number after its last colon, updated on each change of entry.
 */
#include "recup_pile.h"
#include "ui_recup_pile.h"

#include "logging.h"

recup_pile::recup_pile(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::recup_pile)
{
    ui->setupUi(this);
}

recup_pile::~recup_pile()
{
    delete ui;
}

void recup_pile::setListePiles(const QStringList &piles)
{
    // The first entry added becomes the current one, which sets the threshold.
    ui->comboBox->addItems(piles);
}

QString recup_pile::entreeChoisie() const
{
    return ui->comboBox->currentText();
}

int recup_pile::seuil(const QString &entry)
{
    // With no colon this gives -1, so the whole entry is read: "X : 36" and "36" both give 36, and
    // "36V" gives 0.
    const int colon = entry.lastIndexOf(QLatin1Char(':'));
    const QString number = entry.mid(colon + 1).trimmed();
    bool ok = false;
    const int value = number.toInt(&ok, 10);
    if (!ok || value <= 0) {
        qCDebug(lcMaintenance) << " rendu " << entry << " recup " << number << " lu " << colon + 1 << " vpiles " << 0;
        return 0;
    }
    return value;
}

void recup_pile::on_comboBox_currentIndexChanged(const QString &entry)
{
    m_valeur = seuil(entry);
}
