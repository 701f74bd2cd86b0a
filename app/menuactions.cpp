// The window's menu actions that hand the work to a part of their own:
// printing, stored records and settings, firmware, help.

#include "common/uiservices.h"
#include "firmware/firmwaredialog.h"
#include "aboutdialog.h"
#include "helpfinder.h"
#include "languages.h"
#include "maintenance/instrumentmaintenance.h"
#include "mainwindow.h"
#include "printing.h"
#include "results/capturereplay.h"
#include "ui_mainwindow.h"

#include "logging.h"
#include <QFileInfo>

void MainWindow::on_actionImprimer_triggered()
{
    Printing::printWindow(this, ui->PrintWidget, m_services);
}
void MainWindow::on_actionTelecharger_triggered()
{
    runMaintenance([this](InstrumentMaintenance &m) {
        // Closing the selection leaves everything as it was.
        connect(&m, &InstrumentMaintenance::recordRequested, m_flow.get(),
            [this](int, int slot) { m_flow->recordRequested(slot); });
        connect(&m, &InstrumentMaintenance::recordsErased, m_flow.get(), &RecordFlow::recordsErased);
        m_flow->download([&m] { return m.downloadRecord(); });
    });
}
void MainWindow::runMaintenance(const std::function<void(InstrumentMaintenance &)> &operation)
{
    // One at a time: a second operation started from inside the first one's
    // waits or dialogs would clear the answer flags the first is waiting on.
    if (m_maintenanceRunning || m_link->isBusy() || m_replay->isRunning())
        return;
    // Between its exchanges the link is idle, but the operation is not: the
    // enabled states treat the whole of it as one wait.
    m_maintenanceRunning = true;
    updateActionsForConnection();
    {
        InstrumentMaintenance maintenance(*m_link, m_services, this);
        operation(maintenance);
    }
    m_maintenanceRunning = false;
    updateActionsForConnection();
}
void MainWindow::LanceTelech(const QString &imagePath)
{
    FirmwareDialog dialog(m_link->port(), m_services, this);
    // The engine owns the port while its sequence runs: the link neither
    // reads nor pings meanwhile.
    connect(&dialog, &FirmwareDialog::updatingChanged, m_link.get(), &InstrumentLink::setUpdating);
    const BootloaderEngine::Result result = dialog.run(
        imagePath, m_link->isInBootLoader() ? BootloaderEngine::Start::BootLoader : BootloaderEngine::Start::Firmware);
    // The instrument now runs its new firmware, or its boot loader if the
    // update failed: the search finds out which.
    if (result.instrumentTouched())
        m_link->findInstrument();
}
void MainWindow::on_actionTemps_de_Coupure_du_KVX2_triggered()
{
    runMaintenance([](InstrumentMaintenance &m) { m.changePowerOffDelay(); });
}
void MainWindow::on_actionChoix_de_la_gamme_au_d_marrage_triggered()
{
    runMaintenance([](InstrumentMaintenance &m) { m.changeStartRange(); });
}
void MainWindow::on_actionChoix_du_type_de_batterie_triggered()
{
    runMaintenance([this](InstrumentMaintenance &m) { m.changeBatteryType(m_settings->settings().piles); });
}
void MainWindow::on_actionMise_jour_firmware_triggered()
{
    const QString chosen = m_services->getOpenFileName(
        this, tr("Ouvrir"), m_paths.firmwareFolder(), tr("Daxo Kelvorix2 MAJ (*.bin)"));
    if (chosen.isEmpty())
        return; // cancelled: no update, not even with the previous image
    const QFileInfo info(chosen);
    qCDebug(lcApp) << "actionMise_jour_KELVORANTE " << info.absoluteFilePath() << " : " << info.exists();
    if (info.exists())
        LanceTelech(chosen);
}
void MainWindow::on_actionDocumentation_triggered()
{
    kvx2help::openManual(*m_services, this, m_paths.manualsFolder(), m_languages->currentLanguage());
}
void MainWindow::on_action_propos_de_DAXO_SA_triggered()
{
    aboutDialog about(this);
    m_services->runDialog(&about);
}
void MainWindow::on_actionPatch_court_circuit_triggered()
{
    runMaintenance([](InstrumentMaintenance &m) { m.patchShortCircuit(); });
}
