/*
 * Handles the main window's instrument-link actions: the automatic search, the ping, the
 * connection state in the status bar, and enabling menu actions from the state of the link, the
 * replay and maintenance. The debug actions open the debug window or replay a saved capture
 * through the flow, and a replay is started only while no exchange or replay is running.
 */
#include "mainwindow.h"

#include "results/capturereplay.h"
#include "ui_mainwindow.h"

#include <QPixmap>

void MainWindow::on_actionUSB_recherche_automatique_triggered()
{
    m_link->findInstrument();
}

void MainWindow::slotPingKV2()
{
    m_link->ping();
}

void MainWindow::updateConnectionStatus()
{
    setConnectionStatus(m_link->isConnected());
}

void MainWindow::setConnectionStatus(bool connected)
{
    const QString port = m_link->portConfig().name;
    // The first case that holds wins: connected, then boot loader, then a refused port (only the
    // first one listed is described), then disconnected.
    const QString text = connected          ? tr("Connecte (%1)").arg(port)
        : m_link->isInBootLoader()          ? tr("Boot loader (%1)").arg(port)
        : !m_link->refusedPorts().isEmpty() ? refusedPortStatus(m_link->refusedPorts().first())
                                            : tr("Deconnecte");
    const QString pixmap = connected ? QStringLiteral(":/img/image/fond_check_ok.png")
                                     : QStringLiteral(":/img/image/fond_check_nok.png");
    m_statusIcon.setPixmap(QPixmap(pixmap));
    m_statusText.setText(text);
}

void MainWindow::updateActionsForConnection()
{
    // Idle means no exchange on the link, no capture replay and no maintenance task. Instrument
    // commands need both idle and a connection.
    const bool idle = !m_link->isBusy() && !m_replay->isRunning() && !m_maintenanceRunning;
    const bool connected = m_link->isConnected();
    ui->actionUSB_recherche_automatique->setEnabled(!connected && idle);
    for (QAction *a :
        {ui->actionTelecharger, ui->actionTemps_de_Coupure_du_KVX2, ui->actionChoix_de_la_gamme_au_d_marrage,
            ui->actionMise_jour_firmware, ui->actionChoix_du_type_de_batterie, ui->actionPatch_court_circuit})
        a->setEnabled(connected && idle);
    // An instrument left in its boot loader takes nothing but a new firmware.
    ui->actionMise_jour_firmware->setEnabled((connected || m_link->isInBootLoader()) && idle);
    // Opening a debug file needs no instrument, only idleness.
    ui->actionOuvrir_fichier_debug->setEnabled(idle);
}

void MainWindow::on_actionDebug_triggered()
{
    m_results->showDebugWindow();
}

void MainWindow::on_actionOuvrir_fichier_debug_triggered()
{
    // The replay feeds the parser whose flags a running exchange watches.
    if (m_link->isBusy() || m_replay->isRunning())
        return;
    // The capture's test replaces what is shown.
    m_flow->replay([this] { return m_replay->replayFromChooser(this, m_paths.recordsFolder()); });
}
