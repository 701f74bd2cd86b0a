/*
 * Builds the window's nameplate lookup over the information form and wires it: leaving the
 * transformer number starts a lookup, each saved record goes into its directory, and each fill
 * puts the source test's date in the status bar. The server is asked only when the settings enable
 * it.
 */
#include "mainwindow.h"

#include "common/dateformat.h"
#include "infoform.h"
#include "nameplatelookup.h"
#include "ui_mainwindow.h"

void MainWindow::setUpNameplate()
{
    m_nameplate = std::make_unique<NameplateLookup>(*m_form);
    // Reset first, so the pair the form starts with counts as already looked up and is only looked
    // up once it changes.
    m_nameplate->reset();
    const ServerSettings server = m_settings->settings().server;
    if (server.isEnabled())
        m_nameplate->setServer([server](const TransformerKey &key) { return askServerForNameplate(server, key); });
    m_statusNameplate.setObjectName(QStringLiteral("nameplateStatus"));
    ui->StatusBar->addPermanentWidget(&m_statusNameplate, 0);
    connect(m_nameplate.get(), &NameplateLookup::filled, this, [this](const QString &recordDate) {
        m_statusNameplate.showFor(tr("Plaque reprise de l'essai du %1").arg(shownRecordDate(recordDate)));
    });
    connect(ui->NumTranfoEdit, &QLineEdit::editingFinished, m_nameplate.get(), &NameplateLookup::lookUp);
    connect(m_flow.get(), &RecordFlow::saved, m_nameplate.get(), &NameplateLookup::recordSaved);
    // The records already saved, listed without holding the window up.
    m_nameplate->loadFolder(m_paths.recordsFolder());
}
