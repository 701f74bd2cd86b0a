#include "mainwindow.h"

#include "app/fleetrowsource.h"
#include "common/approvaltext.h"
#include "common/version.h"
#include "fleet/serverlink.h"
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
    // file has none, and a save makes another record.
    QString sha256;
    const ServerSettings server = m_settings ? m_settings->settings().server : ServerSettings();
    if (server.isEnabled() && !shownRecord().file().isEmpty() && shownRecord().isSaved()) {
        QFile file(shownRecord().file());
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            if (file.error() == QFileDevice::NoError)
                sha256 = recordKey(bytes);
        }
    }
    if (sha256 == m_approvalSha256)
        return;
    // The answer about the record shown before is no longer wanted.
    const QString asking = QStringLiteral("approvalLookup");
    qDeleteAll(findChildren<QObject *>(asking, Qt::FindDirectChildrenOnly));
    m_approvalSha256 = sha256;
    m_approval = Approval();
    m_approvalFromCache = false;
    showApproval();
    if (sha256.isEmpty())
        return;
    QObject *answer = lookUpApproval(this, server, m_paths.recordsFolder(), sha256,
        [this, sha256](const Approval &approval, bool fromCache) {
            if (sha256 != m_approvalSha256)
                return;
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
