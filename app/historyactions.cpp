#include "mainwindow.h"

#include "common/uiservices.h"
#include "config/xmlconfig.h"
#include "history/historydialog.h"
#include "history/recordindex.h"
#include "results/comparisonoverlay.h"

#include <QFileInfo>

void MainWindow::on_actionHistorique_triggered()
{
    RecordIndex index(m_paths.recordsFolder());
    HistoryDialog dialog(index.refresh(), m_ratioBasis, this);
    if (m_services->runDialog(&dialog) == QDialog::Accepted && !dialog.selectedFile().isEmpty()
        && mayReplaceShownRecord())
        openRecord(dialog.selectedFile());
}

void MainWindow::on_actionComparer_triggered()
{
    const RecordData current = currentRecord();
    const PreviousRecord previous = lookUpPreviousRecord(m_paths.recordsFolder(), current, recordFile());
    if (previous.status == PreviousRecord::None) {
        m_services->information(this, tr("Comparer"),
            tr("Aucun enregistrement précédent du transformateur « %1 » du poste « %2 » n'a été trouvé.")
                .arg(current.numTransfo, current.poste));
        return;
    }
    if (previous.status == PreviousRecord::Unreadable) {
        m_services->critical(
            this, tr("Erreur"), tr("Impossible d'ouvrir le fichier %1 :\n%2").arg(previous.path, previous.error));
        return;
    }
    const double threshold = xmlconfig(m_configFile, xmlconfig::Read).getCompareThreshold();
    m_comparison->show(previous.record, current, threshold, QFileInfo(previous.path).fileName());
}
