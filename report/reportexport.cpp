/*
 * Exports the shown record as a PDF report that is tied to the exact bytes of a record file. run
 * first checks that the record file on disk equals the XML the shown record would save to. When it
 * does not, run offers the request's save callback and rereads whatever that writes. It then asks
 * for a PDF name in the data folder and fills a ReportContent with the ratio analysis, the file's
 * SHA-256 and any approval made for those same bytes. The PDF is rendered into memory and only
 * then written to disk. Every failure is told to the operator through UiServices and yields an
 * empty name.
 */
#include "reportexport.h"

#include "common/uiservices.h"
#include "logging.h"
#include "records/recordfile.h"
#include "records/savefile.h"
#include "testreport.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The file's bytes; false when it cannot be read.
bool readBytes(const QString &path, QByteArray *bytes, QString *error)
{
    // Both the open and the read are checked, because a read error shows only through error()
    // after readAll and would otherwise pass as a short or empty file.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    *bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace

ReportExport::ReportExport(UiServices &services, QWidget *parent)
    : m_services(services)
    , m_parent(parent)
{ }

QString ReportExport::run(const Request &request)
{
    const QString title = tr("Exporter rapport PDF");
    const QByteArray expected = recordToXml(request.record);

    // The report names the file by its fingerprint: that file must hold the
    // record shown, byte for byte.
    QString recordFile = request.recordFile;
    QByteArray bytes;
    QString error;
    // Short-circuit order matters: an empty path skips the read. The comparison is on raw bytes,
    // so any difference in encoding or whitespace also counts as out of date.
    const bool upToDate = !recordFile.isEmpty() && readBytes(recordFile, &bytes, &error) && bytes == expected;
    if (!upToDate) {
        const QString why = recordFile.isEmpty()
            ? tr("Le rapport porte l'empreinte du fichier d'enregistrement, et l'enregistrement affiché n'a pas "
                 "encore de fichier.")
            : tr("Le rapport porte l'empreinte du fichier d'enregistrement, et le fichier %1 ne contient plus "
                 "exactement l'enregistrement affiché.")
                  .arg(QDir::toNativeSeparators(recordFile));
        const QMessageBox::StandardButton answer = m_services.question(m_parent, title,
            why + QLatin1Char('\n') + tr("Enregistrer l'enregistrement d'abord ?"),
            QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Yes);
        // Cancel, closing the dialog, or a request with no save callback all end quietly with no
        // report. The callback has already told the operator when it wrote nothing.
        if (answer != QMessageBox::Yes || !request.save)
            return QString();
        recordFile = request.save();
        if (recordFile.isEmpty())
            return QString();
        // The saved file is reread rather than trusted, because the fingerprint must be taken from
        // bytes that really equal the shown record.
        if (!readBytes(recordFile, &bytes, &error) || bytes != expected) {
            if (error.isEmpty())
                error = tr("son contenu n'est pas l'enregistrement affiché");
            m_services.critical(m_parent, tr("Erreur"),
                tr("Impossible de relire le fichier d'enregistrement %1 :\n%2\nLe rapport n'a pas été créé.")
                    .arg(QDir::toNativeSeparators(recordFile), error));
            return QString();
        }
    }

    const QFileInfo recordInfo(recordFile);
    // The name keeps the record file's name up to its last suffix. For example, a record file
    // T12.v2.xml proposes T12.v2.pdf inside the data folder.
    const QString proposed = QDir(request.dataFolder).filePath(recordInfo.completeBaseName() + QStringLiteral(".pdf"));
    const QString fileName = m_services.getSaveFileName(m_parent, title, proposed, tr("Document PDF (*.pdf)"));
    if (fileName.isEmpty())
        return QString();

    ReportContent content;
    content.record = request.record;
    content.analysis = analyseRatios(request.record, request.basis);
    content.recordFileName = recordInfo.fileName();
    // At this point bytes holds the record file exactly as checked above, so the printed
    // fingerprint is that of the file the report names.
    content.sha256Hex = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    // An approval is printed only for the very file it was given for. An empty stored fingerprint
    // never matches, so no approval is printed then.
    if (!request.approvalSha256Hex.isEmpty() && request.approvalSha256Hex == content.sha256Hex)
        content.approval = request.approval;

    // Drawn in memory first: the file is written only once the whole
    // report exists.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    // A page count of 0 means drawing failed and error already says why. In that case
    // saveFileAtomically is not called and the old file, if any, is left untouched.
    const int pages = writeTestReport(&pdf, content, &error);
    pdf.close();
    bool written = false;
    if (pages > 0) {
        written = saveFileAtomically(fileName, pdf.data(), &error);
    }
    if (!written) {
        qCDebug(lcReport) << "report not written:" << fileName << error;
        m_services.critical(m_parent, tr("Erreur"),
            tr("Impossible d'écrire le rapport %1 :\n%2").arg(QDir::toNativeSeparators(fileName), error));
        return QString();
    }
    qCDebug(lcReport) << "report written:" << fileName << pages << "pages," << pdf.data().size() << "bytes";
    m_services.information(
        m_parent, title, tr("Le rapport a été enregistré dans le fichier %1.").arg(QDir::toNativeSeparators(fileName)));
    return fileName;
}
