#include "mainwindow.h"

#include "common/uiservices.h"
#include "config/xmlconfig.h"
#include "fleet/fleetprevious.h"
#include "fleet/outbox.h"
#include "history/historydialog.h"
#include "history/recordindex.h"
#include "results/comparisonoverlay.h"

#include <QGuiApplication>

void MainWindow::on_actionHistorique_triggered()
{
    RecordIndex index(m_paths.recordsFolder());
    HistoryDialog dialog(index.refresh(), m_ratioBasis, this);
    if (m_server.isEnabled())
        dialog.enableServerScope(
            m_server, Outbox(index.indexPath()).states(), m_paths.serverCopiesFolder());
    if (m_services->runDialog(&dialog) == QDialog::Accepted && !dialog.selectedFile().isEmpty()
        && mayReplaceShownRecord())
        openRecord(dialog.selectedFile());
}

void MainWindow::on_actionComparer_triggered()
{
    const RecordData current = currentRecord();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const FleetPrevious previous
        = lookUpPreviousInFleet(m_paths.recordsFolder(), current, recordFile(), m_server);
    QGuiApplication::restoreOverrideCursor();
    if (!previous.serverProblem.isEmpty()) {
        m_statusSaved.setText(tr("Comparaison sans le serveur : %1").arg(previous.serverProblem));
        m_statusSavedTimer.start();
    }
    if (previous.status == PreviousRecord::None) {
        QString text
            = tr("Aucun enregistrement précédent du transformateur « %1 » du poste « %2 » n'a été trouvé.")
                  .arg(current.numTransfo, current.poste);
        if (!previous.serverProblem.isEmpty())
            text += QLatin1Char('\n') + tr("Le serveur n'a pas pu être consulté : %1").arg(previous.serverProblem);
        m_services->information(this, tr("Comparer"), text);
        return;
    }
    if (previous.status == PreviousRecord::Unreadable) {
        m_services->critical(
            this, tr("Erreur"), tr("Impossible d'ouvrir le fichier %1 :\n%2").arg(previous.path, previous.error));
        return;
    }
    const double threshold = xmlconfig(m_configFile, xmlconfig::Read).getCompareThreshold();
    m_comparison->show(previous.record, current, threshold, previous.name);
}
