#include "application.h"

#include "mainwindow.h"
#include "singleinstance.h"
#include "common/uiservices.h"

#include <QApplication>
#include <QIcon>

int runProgram(QApplication &app, UiServices &services)
{
    Q_INIT_RESOURCE(resources);
    SingleInstance guard;
    if (isAlreadyRunning(guard, services))
        return -1;
    QIcon icon;
    for (int size : {16, 24, 32, 48, 128, 256})
        icon.addFile(QStringLiteral(":/appicon/%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
    // Wayland desktops match the window to its menu entry (and icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("kelvorix2"));
    int code = 0;
    {
        MainWindow window(nullptr, &services);
        // The start-up search lets events run: an operator who quit or closed
        // the window meanwhile asked to stop, and the event loop, not yet
        // running then, did not hear it. Running it now would leave an
        // invisible copy that blocks every later start.
        if (window.quitRequested() || !window.isVisible())
            return 0;
        code = app.exec();
    }
    return code;
}
