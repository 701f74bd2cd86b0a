#include "mainwindow.h"

#include "app/fleetrowsource.h"
#include "common/approvaltext.h"
#include "common/version.h"
#include "history/recordsummary.h"
#include "ui_mainwindow.h"

#include <QFile>

void MainWindow::updateTitle()
{
    const QString program = QStringLiteral("%1 %2").arg(QStringLiteral(KVX2_PRODUCT_NAME), QStringLiteral(KVX2_VERSION_TEXT));
    QString title = shownRecord().title(program);
    const QString decision = approvalText(m_approval, m_approvalFromCache);
    if (!decision.isEmpty())
        title += QStringLiteral(" \u2014 ") + decision;
    setWindowTitle(title);
}

void MainWindow::lookUpShownApproval()
{
    // The decision belongs to the file's bytes: a record not written to a
    // file has none, and a save makes another record. The file is read and
    // hashed on the server's threads.
    const ServerSettings server = m_settings ? m_settings->settings().server : ServerSettings();
    QString file;
    FileStamp stamp;
    if (server.isEnabled() && !shownRecord().file().isEmpty() && shownRecord().isSaved()) {
        file = shownRecord().file();
        stamp = fileStamp(file);
    }
    if (file == m_approvalFile && stamp == m_approvalFileStamp)
        return;
    // The answer about the record shown before is no longer wanted.
    const QString asking = QStringLiteral("approvalLookup");
    qDeleteAll(findChildren<QObject *>(asking, Qt::FindDirectChildrenOnly));
    m_approvalFile = file;
    m_approvalFileStamp = stamp;
    m_approvalSha256.clear();
    m_approval = Approval();
    m_approvalFromCache = false;
    showApproval();
    if (file.isEmpty())
        return;
    QObject *answer = lookUpApproval(this, server, m_paths.recordsFolder(), file,
        [this](const QString &sha256, const Approval &approval, bool fromCache) {
            m_approvalSha256 = sha256;
            m_approval = approval;
            m_approvalFromCache = fromCache;
            showApproval();
        });
    answer->setObjectName(asking);
}

void MainWindow::showApproval()
{
    ui->LabelApprobation->setText(approvalText(m_approval, m_approvalFromCache));
    ui->LabelApprobation->setVisible(!ui->LabelApprobation->text().isEmpty());
    updateTitle();
}
