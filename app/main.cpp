/*
 * Starts the program with the real Qt dialog services passed to runProgram().
 */
#include "application.h"
#include "common/uiservices.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QtUiServices services;
    return runProgram(app, services);
}
