/*
 * Runs the operator's side of a CSV export: a preset dialog, then a save-file chooser, then
 * recordToCsv and writeCsvFile, with every prompt and message going through UiServices. A cancel
 * at either prompt, or a failed write, returns an empty string; only the name of a file that was
 * written comes back.
 */
#include "csvexport.h"

#include "csvexportdialog.h"
#include "csvwriter.h"
#include "logging.h"

#include "common/uiservices.h"

CsvExport::CsvExport(UiServices &services, QWidget *parent)
    : m_services(services)
    , m_parent(parent)
{ }

QString CsvExport::run(const RecordData &record, const RatioAnalysis &analysis, const QString &proposedPath)
{
    CsvExportDialog dialog(m_parent);
    if (m_services.runDialog(&dialog) != QDialog::Accepted) {
        qCDebug(lcExport) << "run(): preset dialog cancelled";
        return QString();
    }
    const CsvPreset preset = dialog.preset();

    const QString fileName = m_services.getSaveFileName(
        m_parent, tr("Exporter CSV %1").arg(proposedPath), proposedPath, tr("Fichiers CSV (*.csv)"));
    if (fileName.isEmpty()) {
        qCDebug(lcExport) << "run(): no file chosen";
        return QString();
    }

    // The CsvFormat temporary lives until this statement ends, which covers the whole time
    // recordToCsv's Table holds its reference to it.
    const QByteArray bytes = recordToCsv(record, analysis, CsvFormat::forPreset(preset));
    QString error;
    if (!writeCsvFile(fileName, bytes, &error)) {
        m_services.critical(
            m_parent, tr("Erreur"), tr("Impossible d'exporter le fichier CSV %1 :\n%2").arg(fileName, error));
        return QString();
    }
    qCDebug(lcExport) << "run():" << fileName << "written," << bytes.size() << "bytes, preset"
                      << csvPresetName(preset);
    m_services.information(m_parent, tr("Exporter CSV"), tr("Le fichier CSV %1 a été écrit.").arg(fileName));
    return fileName;
}
