/*
 * Main-window actions that open the history list, a transformer's trend and a comparison with the
 * previous test. The history and trend dialogs each get a server source built on the stack before
 * the dialog runs, destroyed when the action returns. The comparison looks on this laptop first,
 * synchronously. It then asks the server on a server thread and, when the answer comes, shows
 * whichever previous record is later.
 */
#include "mainwindow.h"

#include "common/dateformat.h"
#include "common/uiservices.h"
#include "fleet/fleetprevious.h"
#include "fleet/outbox.h"
#include "fleet/serverlink.h"
#include "fleet/serverthreads.h"
#include "fleettrendsource.h"
#include "fleetrowsource.h"
#include "history/decisiondialog.h"
#include "history/historydialog.h"
#include "history/recordindex.h"
#include "results/comparisonoverlay.h"
#include "trend/trenddialog.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>

// Keeps the decision dialog from accepting a comment longer than the server keeps.
static_assert(DecisionDialog::kCommentChars == kApprovalCommentLimit, "a comment as long as the server keeps");

void MainWindow::on_actionHistorique_triggered()
{
    RecordIndex index(m_paths.recordsFolder());
    const AppSettings &settings = m_settings->settings();
    // Built even without a server; the dialog is given a pointer to it only when the server is
    // enabled, and it outlives the dialog's run.
    FleetRowSource server(settings.server, Outbox::pathIn(m_paths.recordsFolder()), m_paths.serverCopiesFolder(),
        m_paths.recordsFolder());
    HistoryDialog dialog(index.refresh(), settings.ratioBasis, this);
    if (settings.server.isEnabled()) {
        dialog.enableServerScope(&server);
        dialog.enableDecisions(m_services, [this](const QString &recordFile) { showReportOf(recordFile); });
    }
    if (m_services->runDialog(&dialog) != QDialog::Accepted)
        return;
    // A requested trend wins over a selected file; with neither, accepting opens nothing.
    const HistoryDialog::ChosenTransformer trend = dialog.trendRequested();
    if (!trend.poste.isEmpty() || !trend.transfo.isEmpty())
        openTrend(trend.poste, trend.transfo);
    else if (!dialog.selectedFile().isEmpty())
        m_flow->replaceWith(dialog.selectedFile());
}

void MainWindow::on_actionSuivi_triggered()
{
    const RecordData shown = currentRecord();
    openTrend(shown.poste, shown.numTransfo);
}

void MainWindow::openTrend(const QString &poste, const QString &transfo)
{
    // Both names are blank after trimming, so there is nothing to look up and the technician is
    // told how to name a transformer.
    if (poste.trimmed().isEmpty() && transfo.trimmed().isEmpty()) {
        m_services->information(this, tr("Suivi du transformateur"),
            tr("Aucun transformateur n'est nommé : saisissez le poste et le numéro du transformateur, "
               "ou choisissez un enregistrement dans l'historique."));
        return;
    }
    const AppSettings &settings = m_settings->settings();
    FleetTrendSource source(m_paths.recordsFolder(), settings.server, m_paths.serverCopiesFolder());
    TrendDialog::Options options;
    options.basis = settings.ratioBasis;
    options.thresholdPercent = settings.compareThreshold;
    options.exportFolder = m_paths.recordsFolder();
    TrendDialog dialog(source, *m_services, poste, transfo, options, this);
    // The callback holds source and dialog by reference; both live on this stack frame until
    // runDialog returns.
    dialog.enableDecisions([this, &source, &dialog](const TrendRecord &test, const QString &record,
                               const QString &current) {
        // The report of a test only the server has: its record fetched first.
        const auto showReport = [this, &source, &dialog, test] {
            if (!test.path.isEmpty()) {
                showReportOf(test.path);
                return;
            }
            // The QPointer becomes null if the dialog is gone before the fetch answers, so the
            // error box then gets no parent rather than a deleted one.
            source.fetch(test.serverId, [this, shown = QPointer<QWidget>(&dialog)](const QString &path,
                                            const QString &problem) {
                if (!path.isEmpty())
                    showReportOf(path);
                else
                    m_services->critical(shown, tr("Voir le rapport"), problem);
            });
        };
        DecisionDialog ask(record, current, showReport, &dialog);
        TrendDialog::DecisionChoice choice;
        // A refused decision dialog returns the choice as it was default-constructed.
        if (m_services->runDialog(&ask) == QDialog::Accepted) {
            choice.decision = ask.decision();
            choice.comment = ask.comment();
        }
        return choice;
    });
    dialog.start();
    if (m_services->runDialog(&dialog) == QDialog::Accepted && !dialog.selectedFile().isEmpty())
        m_flow->replaceWith(dialog.selectedFile());
}

void MainWindow::on_actionComparer_triggered()
{
    const RecordData current = currentRecord();
    const QString file = recordFile();
    // Shows the comparison with previous, or says why there is none.
    const auto compare = [this, current](const PreviousRecord &previous, const QString &name,
                             const QString &serverProblem, const QStringList &skipped) {
        QStringList told;
        for (const QString &s : skipped)
            told << tr("Enregistrement du serveur ignoré : %1").arg(s);
        if (!serverProblem.isEmpty())
            told << tr("Comparaison sans le serveur : %1").arg(serverProblem);
        // Skipped server records and the server's problem go to the status line, joined by " ; ",
        // whatever is compared next.
        if (!told.isEmpty())
            m_statusCompare.showFor(told.join(QStringLiteral(" ; ")));
        if (previous.status == PreviousRecord::None) {
            QString text = tr("Aucun enregistrement précédent du transformateur « %1 » du poste « %2 » n'a été trouvé.")
                               .arg(current.numTransfo, current.poste);
            if (!serverProblem.isEmpty())
                text += QLatin1Char('\n') + tr("Le serveur n'a pas pu être consulté : %1").arg(serverProblem);
            m_services->information(this, tr("Comparer"), text);
        } else if (previous.status == PreviousRecord::Unreadable) {
            m_services->critical(
                this, tr("Erreur"), tr("Impossible d'ouvrir le fichier %1 :\n%2").arg(previous.path, previous.error));
        } else {
            m_comparison->show(previous.record, current, m_settings->settings().compareThreshold, name);
        }
    };
    // On this laptop, then on the server, on its threads (the window never
    // waits for it): the later record wins.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor covers only the synchronous local lookup; the server search below does not
    // hold up the window.
    const PreviousRecord local = lookUpPreviousRecord(m_paths.recordsFolder(), current, file);
    QGuiApplication::restoreOverrideCursor();
    const QString localName = QFileInfo(local.path).fileName();
    const ServerSettings server = m_settings->settings().server;
    // Without a server the local result is final and is shown at once.
    if (!server.isEnabled()) {
        compare(local, localName, QString(), {});
        return;
    }
    // Asked again: the former answer is dropped.
    const QString asking = QStringLiteral("serverComparison");
    // Deleting an earlier watcher, found by the object name set below, drops its answer before a
    // new one is asked.
    qDeleteAll(findChildren<QObject *>(asking, Qt::FindDirectChildrenOnly));
    const QString cue = tr("Recherche sur le serveur…");
    m_statusCompare.setText(cue);
    QObject *answer = runOnServerThread<ServerPreviousRecord>(
        this, [current, file, server] { return lookUpPreviousOnServer(current, file, server); },
        [this, compare, current, file, local, localName, cue](const ServerPreviousRecord &remote) {
            // The cue is cleared only if no other text replaced it meanwhile.
            if (m_statusCompare.text() == cue)
                m_statusCompare.clear();
            // Another record shown meanwhile: the answer was about the former.
            const RecordData shown = currentRecord();
            if (recordFile() != file || shown.poste != current.poste || shown.numTransfo != current.numTransfo
                || shown.date != current.date)
                return;
            // When the server's record is later, it is shown under the server's name. Otherwise
            // the local result stands, but the server's problem and skipped records are still
            // reported.
            if (remote.isLaterThan(local.status == PreviousRecord::Found, recordDate(local.record.date)))
                compare({PreviousRecord::Found, QString(), remote.record, QString()}, remote.name, remote.problem,
                    remote.skipped);
            else
                compare(local, localName, remote.problem, remote.skipped);
        });
    // The name lets the next comparison find and delete this watcher.
    answer->setObjectName(asking);
}
