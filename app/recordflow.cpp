/*
 * Routes every change of the record the window shows through one place. Before new, open, replay
 * or download, mayReplace asks once about unsaved data; the view is then cleared or filled, and
 * the ShownRecord is told where its record came from. m_source marks the span of a download or
 * replay, so transfers parsed meanwhile are not taken as a live test; it returns to Live once
 * run() returns. A successful save marks the record saved and emits saved, which the nameplate
 * lookup listens to.
 */
#include "recordflow.h"

#include "common/uiservices.h"
#include "logging.h"
#include "records/recordfile.h"

#include <QCoreApplication>

RecordFlow::RecordFlow(RecordView &view, UiServices &services, const QString &recordsFolder, QWidget *parent)
    : m_view(view)
    , m_services(services)
    , m_recordsFolder(recordsFolder)
    , m_parent(parent)
{ }

bool RecordFlow::mayReplace()
{
    if (!m_shown.hasUnsavedData())
        return true;
    // A test is never lost by one click: Cancel is the default.
    const QMessageBox::StandardButton answer
        = m_services.question(m_parent, QCoreApplication::translate("MainWindow", "Attention"),
            QCoreApplication::translate(
                "MainWindow", "Les donnees n'ont pas ete enregistrees. Voulez-vous les enregistrer ?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    // No drops the data unsaved; Yes goes on only if save wrote a file, so a cancelled or failed
    // save keeps the record; Cancel or closing the box refuses.
    if (answer == QMessageBox::No)
        return true;
    if (answer == QMessageBox::Yes)
        return !save().isEmpty();
    return false;
}

bool RecordFlow::newRecord()
{
    // On refusal nothing is cleared and the caller gets false.
    if (!mayReplace())
        return false;
    m_view.clear(true);
    m_view.clearComparison();
    m_shown.setNew();
    return true;
}

void RecordFlow::openChosen()
{
    if (!mayReplace())
        return;
    const QString fileName = m_services.getOpenFileName(m_parent, QCoreApplication::translate("MainWindow", "Ouvrir"),
        m_recordsFolder, QCoreApplication::translate("MainWindow", "Daxo Kelvorix2 (*.kv2)"));
    // An empty name means the chooser was cancelled; the shown record stays.
    if (!fileName.isEmpty())
        open(fileName);
}

void RecordFlow::replaceWith(const QString &fileName)
{
    if (mayReplace())
        open(fileName);
}

bool RecordFlow::open(const QString &fileName)
{
    qCDebug(lcApp) << "open():" << fileName;
    RecordData record;
    QString error;
    // On a read failure the shown record and its comparison stay as they were.
    if (!readRecordFile(fileName, &record, &error)) {
        m_services.critical(m_parent, QCoreApplication::translate("MainWindow", "Erreur"),
            QCoreApplication::translate("MainWindow", "Impossible d'ouvrir le fichier %1 :\n%2").arg(fileName, error));
        return false;
    }
    m_view.show(record);
    m_view.clearComparison();
    m_shown.setOpened(fileName);
    return true;
}

void RecordFlow::replay(const std::function<QString()> &run)
{
    if (!mayReplace())
        return;
    m_source = Source::Replay;
    // run is synchronous; the source goes back to Live before its result is checked, so an empty
    // capture leaves no Replay behind.
    const QString capture = run();
    m_source = Source::Live;
    if (capture.isEmpty())
        return;
    // What is shown now comes from the capture file.
    m_view.clearComparison();
    m_shown.setReplayed(capture);
}

void RecordFlow::download(const std::function<bool()> &run)
{
    if (!mayReplace())
        return;
    m_source = Source::Download;
    // Reset so a download in which recordRequested never came reports slot 0.
    m_requestedSlot = 0;
    const bool arrived = run();
    m_source = Source::Live;
    if (arrived)
        m_shown.setDownloaded(m_requestedSlot);
}

void RecordFlow::recordRequested(int slot)
{
    // Once another record is asked for, what was shown goes: its results,
    // and the identification of its transformer, which the instrument does
    // not store. Until the record is complete nothing may be saved or
    // printed as it.
    m_requestedSlot = slot;
    m_view.clearComparison();
    // false keeps the form's date rather than making it today's.
    m_view.clear(false);
    m_shown.setNew();
}

void RecordFlow::recordsErased()
{
    m_shown.declineSaving();
}

void RecordFlow::transferStarted()
{
    // During a download or replay, recordRequested and the flow's own steps set what is shown.
    if (m_source != Source::Live)
        return;
    m_view.clearComparison();
    m_shown.setLiveTest();
}

void RecordFlow::recordReceived()
{
    // Only the first record of a live span sets the origin; later ones leave it.
    if (m_source == Source::Live && m_shown.origin() != ShownRecord::Origin::LiveTest)
        m_shown.setLiveTest();
}

QString RecordFlow::save()
{
    // Checked before the file chooser opens, so an incomplete form never asks for a name.
    const QStringList missing = m_view.missingFields();
    if (!missing.isEmpty()) {
        m_services.critical(m_parent, QCoreApplication::translate("MainWindow", "Erreur"),
            QCoreApplication::translate("MainWindow", "Veuillez remplir les champs avant d'enregistrer : %1")
                .arg(missing.join(QStringLiteral(", "))));
        return QString();
    }
    const QString proposed = m_view.proposedFileName();
    const QString fileName = m_services.getSaveFileName(m_parent,
        QCoreApplication::translate("MainWindow", "Enregistrer %1").arg(proposed), proposed,
        QCoreApplication::translate("MainWindow", "Daxo Kelvorix2 (*.kv2)"));
    if (fileName.isEmpty()) {
        qCDebug(lcApp) << "save(): no file name.";
        return QString();
    }
    const RecordData record = m_view.record();
    QString error;
    if (!writeRecordFile(fileName, record, &error)) {
        m_services.critical(m_parent, QCoreApplication::translate("MainWindow", "Erreur"),
            QCoreApplication::translate("MainWindow", "Impossible d'enregistrer le fichier %1 :\n%2")
                .arg(fileName, error));
        return QString();
    }
    m_shown.setSaved(fileName);
    // Emitted after setSaved, so listeners already see the record as saved.
    emit saved(fileName, record);
    return fileName;
}
