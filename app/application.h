#pragma once

class QApplication;
class UiServices;

/// The program once its application object exists: refuses a second copy
/// (-1, no window), else shows the main window and runs the event loop.
int runProgram(QApplication &app, UiServices &services);
