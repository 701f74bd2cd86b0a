#pragma once

class QMainWindow;
class QWidget;
class UiServices;

/// Printing the window: one page showing PrintWidget (title, information
/// form, verdicts, curves, ratios, range and comment), re-flowed to the
/// printable area of the page.
namespace Printing {

/// Asks for a printer and prints printWidget of window on one page. The
/// window looks afterwards as it did before (colours, size limits, maximized
/// or not). False when nothing was printed: the dialog was cancelled (nothing
/// changes), or the printer could not be opened (the operator is told).
bool printWindow(QMainWindow *window, QWidget *printWidget, UiServices *services);

/// The results sit in disabled fields so that nobody types into them; their
/// text is drawn at full contrast instead of the pale disabled grey, on the
/// screen and on paper.
void showResultsAtFullContrast(QWidget *printWidget);

} // namespace Printing
