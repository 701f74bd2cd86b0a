#pragma once

#include <QList>
#include <QPalette>
#include <QRect>
#include <QSize>

class QMainWindow;
class QScrollArea;
class QWidget;
class UiServices;

/// Printing the window: one page showing PrintWidget (title, information
/// form, verdicts, curves, ratios, range and comment), re-flowed to the
/// printable area of the page.
namespace Printing {

/// printWidget laid out for a page of page pixels for as long as it lives:
/// on a white background, never smaller than it needs to be for every text
/// to fit and nothing to overlap (the results that scroll on the screen shown
/// whole), and as large as the page otherwise. scale() is what shrinks it
/// onto the page. The window is put back as it was afterwards.
class PageLayout
{
public:
    PageLayout(QMainWindow *window, QWidget *printWidget, const QSize &page);
    ~PageLayout();
    PageLayout(const PageLayout &) = delete;
    PageLayout &operator=(const PageLayout &) = delete;

    double scale() const { return m_scale; }

private:
    struct Kept
    {
        QWidget *widget;
        QSize minimum;
        QSize maximum;
    };
    QMainWindow *m_window;
    QWidget *m_printWidget;
    QPalette m_palette;
    QList<Kept> m_kept;
    Qt::WindowStates m_state;
    QRect m_geometry;
    double m_scale = 1;
};

/// Asks for a printer and prints printWidget of window on one page, in
/// landscape when the window is wider than tall. The
/// window looks afterwards as it did before (colours, size limits, maximized
/// or not). False when nothing was printed: the dialog was cancelled (nothing
/// changes), or the printer could not be opened (the operator is told).
bool printWindow(QMainWindow *window, QWidget *printWidget, UiServices *services);

/// The results sit in disabled fields so that nobody types into them; their
/// text is drawn at full contrast instead of the pale disabled grey, on the
/// screen and on paper.
void showResultsAtFullContrast(QWidget *printWidget);

} // namespace Printing
