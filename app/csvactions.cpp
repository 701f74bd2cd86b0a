#include "mainwindow.h"

#include "export/csvexport.h"
#include "infoform.h"

#include <QFileInfo>

void MainWindow::on_actionExporter_CSV_triggered()
{
    // Named after the record's file, or the name a save would propose.
    const QString source = recordFile().isEmpty() ? m_form->proposedFileName(paths().recordsFolder()) : recordFile();
    const QString proposed
        = paths().recordsFolder() + QLatin1Char('/') + QFileInfo(source).completeBaseName() + QStringLiteral(".csv");
    CsvExport(services(), this).run(currentRecord(), currentAnalysis(), proposed);
}
