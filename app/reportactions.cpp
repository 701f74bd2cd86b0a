#include "mainwindow.h"

void MainWindow::on_actionExporter_rapport_PDF_triggered()
{ }
