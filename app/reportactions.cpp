#include "mainwindow.h"

#include "report/reportexport.h"

void MainWindow::on_actionExporter_rapport_PDF_triggered()
{
    // A save on the way retitles the window through the shown record.
    ReportExport(services(), this)
        .run({currentRecord(), ratioBasis(), recordFile(), paths().recordsFolder(), [this] { return save(); }});
}
