#include "mainwindow.h"

void MainWindow::on_actionExporter_CSV_triggered()
{ }
