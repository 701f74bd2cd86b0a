#include "mainwindow.h"

#include "report/reportexport.h"

void MainWindow::on_actionExporter_rapport_PDF_triggered()
{
    const QString shownFile = recordFile();
    ReportExport(services(), this)
        .run({currentRecord(), ratioBasis(), shownFile, programFolder() + QStringLiteral("Data"), [this] { return save(); }});
    // Saved on the way: the title names the new file, as "Enregistrer" does.
    if (recordFile() != shownFile)
        updateWindowTitle(recordFile());
}
