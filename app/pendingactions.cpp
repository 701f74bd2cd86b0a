// Menu actions whose features are not in this version yet. Each tells the
// operator so instead of doing nothing.

#include "mainwindow.h"
#include "common/uiservices.h"

#include <QCoreApplication>
#include "logging.h"

namespace {
// Logs what, then shows one information box over parent; both texts use the MainWindow translation
// context, so they share the window's translations.
void notAvailable(UiServices *services, QWidget *parent, const char *what)
{
    qCDebug(lcApp) << what << ": not available in this version";
    services->information(parent, QCoreApplication::translate("MainWindow", "Information"),
        QCoreApplication::translate("MainWindow", "Fonction non disponible dans cette version."));
}
} // namespace

void MainWindow::slotLanguageChanged(QAction *)
{ }
void MainWindow::on_actionImprimer_triggered()
{
    // Each action below passes its own signature as what, so the debug line names exactly the
    // action chosen.
    notAvailable(m_services, this, "on_actionImprimer_triggered()");
}
void MainWindow::on_actionOuvrir_triggered()
{
    notAvailable(m_services, this, "on_actionOuvrir_triggered()");
}
void MainWindow::on_actionEnregistrer_triggered()
{
    notAvailable(m_services, this, "on_actionEnregistrer_triggered()");
}
void MainWindow::on_actionTelecharger_triggered()
{
    notAvailable(m_services, this, "on_actionTelecharger_triggered()");
}
// Shows the same box whoever calls it, with no image path asked for first.
void MainWindow::LanceTelech()
{
    notAvailable(m_services, this, "LanceTelech()");
}
void MainWindow::on_actionTemps_de_Coupure_du_KVX2_triggered()
{
    notAvailable(m_services, this, "on_actionTemps_de_Coupure_du_KVX2_triggered()");
}
void MainWindow::on_actionChoix_de_la_gamme_au_d_marrage_triggered()
{
    notAvailable(m_services, this, "on_actionChoix_de_la_gamme_au_d_marrage_triggered()");
}
void MainWindow::on_actionChoix_du_type_de_batterie_triggered()
{
    notAvailable(m_services, this, "on_actionChoix_du_type_de_batterie_triggered()");
}
// No file chooser opens before the box.
void MainWindow::on_actionMise_jour_firmware_triggered()
{
    notAvailable(m_services, this, "on_actionMise_jour_firmware_triggered()");
}
void MainWindow::on_actionDocumentation_triggered()
{
    notAvailable(m_services, this, "on_actionDocumentation_triggered()");
}
// The about action answers with the same information box as the others.
void MainWindow::on_action_propos_de_DAXO_SA_triggered()
{
    notAvailable(m_services, this, "on_action_propos_de_DAXO_SA_triggered()");
}
void MainWindow::on_actionPatch_court_circuit_triggered()
{
    notAvailable(m_services, this, "on_actionPatch_court_circuit_triggered()");
}
