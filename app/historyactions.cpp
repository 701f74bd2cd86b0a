#include "mainwindow.h"

void MainWindow::on_actionHistorique_triggered()
{ }

void MainWindow::on_actionComparer_triggered()
{ }
