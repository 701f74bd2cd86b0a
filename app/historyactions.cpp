#include "mainwindow.h"

#include "common/dateformat.h"
#include "common/uiservices.h"
#include "fleetrowsource.h"
#include "fleet/fleetprevious.h"
#include "fleet/outbox.h"
#include "history/historydialog.h"
#include "history/recordindex.h"
#include "results/comparisonoverlay.h"

#include <QFileInfo>
#include <QGuiApplication>

void MainWindow::on_actionHistorique_triggered()
{
    RecordIndex index(m_paths.recordsFolder());
    const AppSettings &settings = m_settings->settings();
    FleetRowSource server(settings.server, Outbox::pathIn(m_paths.recordsFolder()), m_paths.serverCopiesFolder());
    HistoryDialog dialog(index.refresh(), settings.ratioBasis, this);
    if (settings.server.isEnabled())
        dialog.enableServerScope(&server);
    if (m_services->runDialog(&dialog) == QDialog::Accepted && !dialog.selectedFile().isEmpty())
        m_flow->replaceWith(dialog.selectedFile());
}

void MainWindow::on_actionComparer_triggered()
{
    const RecordData current = currentRecord();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // On this laptop, then on the server: the later record wins.
    const ServerSettings &server = m_settings->settings().server;
    PreviousRecord previous = lookUpPreviousRecord(m_paths.recordsFolder(), current, recordFile());
    QString name = QFileInfo(previous.path).fileName();
    QString serverProblem;
    if (server.isEnabled()) {
        ServerPreviousRecord remote = lookUpPreviousOnServer(current, recordFile(), server);
        serverProblem = remote.problem;
        if (remote.isLaterThan(previous.status == PreviousRecord::Found, recordDate(previous.record.date))) {
            previous = {PreviousRecord::Found, QString(), std::move(remote.record), QString()};
            name = remote.name;
        }
    }
    QGuiApplication::restoreOverrideCursor();
    if (!serverProblem.isEmpty())
        m_statusCompare.showFor(tr("Comparaison sans le serveur : %1").arg(serverProblem));
    if (previous.status == PreviousRecord::None) {
        QString text
            = tr("Aucun enregistrement précédent du transformateur « %1 » du poste « %2 » n'a été trouvé.")
                  .arg(current.numTransfo, current.poste);
        if (!serverProblem.isEmpty())
            text += QLatin1Char('\n') + tr("Le serveur n'a pas pu être consulté : %1").arg(serverProblem);
        m_services->information(this, tr("Comparer"), text);
        return;
    }
    if (previous.status == PreviousRecord::Unreadable) {
        m_services->critical(
            this, tr("Erreur"), tr("Impossible d'ouvrir le fichier %1 :\n%2").arg(previous.path, previous.error));
        return;
    }
    m_comparison->show(previous.record, current, m_settings->settings().compareThreshold, name);
}
