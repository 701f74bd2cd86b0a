#include "printing.h"

#include "common/uiservices.h"
#include "logging.h"

#include <QCoreApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace Printing {

PageLayout::PageLayout(QMainWindow *window, QWidget *printWidget, const QSize &page)
    : m_window(window)
    , m_printWidget(printWidget)
    , m_palette(window->palette())
    , m_state(window->windowState())
    , m_geometry(window->geometry())
{
    m_kept << Kept {printWidget, printWidget->minimumSize(), printWidget->maximumSize()};
    // What scrolls on the screen is shown whole on paper.
    for (QScrollArea *area : printWidget->findChildren<QScrollArea *>()) {
        if (!area->widget())
            continue;
        m_kept << Kept {area, area->minimumSize(), area->maximumSize()};
        // A resizable area gives a content whose height follows its width
        // (word-wrapped texts) the height it prefers, not its smallest.
        QWidget *content = area->widget();
        const QSize smallest = content->minimumSizeHint();
        const int height = content->hasHeightForWidth()
            ? std::max(smallest.height(), content->heightForWidth(smallest.width()))
            : smallest.height();
        area->setMinimumSize(smallest.width(), height);
    }
    // A white page.
    window->setPalette(QPalette(Qt::white));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QSize needs = printWidget->minimumSizeHint().expandedTo(printWidget->minimumSize());
    // Laid out at the page's shape, at least as large as it needs, then
    // shrunk onto the page as a whole: nothing is cut and nothing overlaps.
    m_scale = 1;
    if (page.width() > 0 && page.height() > 0)
        m_scale = std::min({1.0, double(page.width()) / needs.width(), double(page.height()) / needs.height()});
    printWidget->setFixedSize(
        QSize(int(std::ceil(page.width() / m_scale)), int(std::ceil(page.height() / m_scale))));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

PageLayout::~PageLayout()
{
    m_window->setPalette(m_palette);
    for (const Kept &k : m_kept) {
        k.widget->setMinimumSize(k.minimum);
        k.widget->setMaximumSize(k.maximum);
    }
    // The form settles to its own limits again before the window is put back:
    // the page may have made the window larger than it was.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget *w = m_printWidget; w; w = w->parentWidget()) {
        if (QLayout *l = w->layout()) {
            l->invalidate();
            l->activate();
        }
        if (w == m_window)
            break;
    }
    if (m_window->windowState() != m_state)
        m_window->setWindowState(m_state);
    if (!(m_state & (Qt::WindowMaximized | Qt::WindowFullScreen)) && m_window->geometry() != m_geometry)
        m_window->setGeometry(m_geometry);
}

bool printWindow(QMainWindow *window, QWidget *printWidget, UiServices *services)
{
    qCDebug(lcApp) << "printWindow()";
    QPrinter printer(QPrinter::ScreenResolution);
    // The page takes the window's shape: a wide window on a wide page.
    printer.setPageOrientation(
        window->width() > window->height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!services->execPrintDialog(&printer, window))
        return false;

    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        qCDebug(lcApp) << "printWindow(): cannot print on" << target;
        services->critical(window, QCoreApplication::translate("MainWindow", "Erreur"),
            QCoreApplication::translate("MainWindow", "Impossible d'imprimer sur %1.").arg(target));
        return false;
    }

    const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    {
        const PageLayout layout(window, printWidget, page);
        painter.scale(layout.scale(), layout.scale());
        printWidget->render(&painter, QPoint(0, 0), QRegion(),
            QWidget::RenderFlags(QWidget::DrawWindowBackground | QWidget::DrawChildren));
    }

    return painter.end();
}

void showResultsAtFullContrast(QWidget *printWidget)
{
    const QList<QLineEdit *> fields = printWidget->findChildren<QLineEdit *>();
    for (QLineEdit *field : fields) {
        if (field->isEnabled())
            continue;
        QPalette palette = field->palette();
        palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
        field->setPalette(palette);
    }
}

} // namespace Printing
