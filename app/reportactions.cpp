#include "mainwindow.h"

#include "common/uiservices.h"
#include "records/recordfile.h"
#include "records/savefile.h"
#include "report/reportexport.h"
#include "report/testreport.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

void MainWindow::on_actionExporter_rapport_PDF_triggered()
{
    // A save on the way retitles the window through the shown record. The
    // decision is printed only as the server gave it: a state this laptop
    // kept may since have changed.
    ReportExport::Request request {
        currentRecord(), ratioBasis(), recordFile(), paths().recordsFolder(), [this] { return save(); }, {}, {}};
    if (!m_approvalFromCache) {
        request.approval = m_approval;
        request.approvalSha256Hex = m_approvalSha256;
    }
    ReportExport(services(), this).run(request);
}

namespace {

// The report of the record in recordFile, drawn in memory; empty with error
// set when the file cannot be read as a record or the report not drawn.
QByteArray reportOf(const QString &recordFile, RatioBasis basis, QString *error)
{
    ReportContent content;
    if (!readRecordFile(recordFile, &content.record, error))
        return QByteArray();
    QFile file(recordFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return QByteArray();
    }
    content.sha256Hex = QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    content.analysis = analyseRatios(content.record, basis);
    content.recordFileName = QFileInfo(recordFile).fileName();
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    if (writeTestReport(&pdf, content, error) <= 0)
        return QByteArray();
    return pdf.data();
}

} // namespace

void MainWindow::showReportOf(const QString &recordFile)
{
    QString error;
    const QByteArray pdf = reportOf(recordFile, ratioBasis(), &error);
    if (!m_shownReports)
        m_shownReports = std::make_unique<QTemporaryDir>();
    const QString path = m_shownReports->filePath(QFileInfo(recordFile).completeBaseName() + QStringLiteral(".pdf"));
    if (!pdf.isEmpty() && !m_shownReports->isValid())
        error = m_shownReports->errorString();
    if (pdf.isEmpty() || !m_shownReports->isValid() || !saveFileAtomically(path, pdf, &error)) {
        m_services->critical(this, tr("Voir le rapport"),
            tr("Impossible de montrer le rapport de %1 :\n%2").arg(QDir::toNativeSeparators(recordFile), error));
        return;
    }
    if (!m_services->openUrl(QUrl::fromLocalFile(path)))
        m_services->critical(this, tr("Voir le rapport"),
            tr("Le rapport %1 n'a pas pu être ouvert.").arg(QDir::toNativeSeparators(path)));
}
