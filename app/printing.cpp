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

namespace Printing {

bool printWindow(QMainWindow *window, QWidget *printWidget, UiServices *services)
{
    qCDebug(lcApp) << "printWindow()";
    QPrinter printer(QPrinter::ScreenResolution);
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

    const QPalette palette = window->palette();
    const QSize minimumSize = printWidget->minimumSize();
    const QSize maximumSize = printWidget->maximumSize();
    QLayout *layout = printWidget->layout();
    const QLayout::SizeConstraint constraint = layout ? layout->sizeConstraint() : QLayout::SetDefaultConstraint;
    const Qt::WindowStates state = window->windowState();
    const QRect geometry = window->geometry();

    // A white page; the form re-flows to the printable area.
    window->setPalette(QPalette(Qt::white));
    printWidget->setFixedSize(printer.pageLayout().paintRectPixels(printer.resolution()).size());
    printWidget->render(
        &painter, QPoint(0, 0), QRegion(), QWidget::RenderFlags(QWidget::DrawWindowBackground | QWidget::DrawChildren));

    window->setPalette(palette);
    printWidget->setMinimumSize(minimumSize);
    printWidget->setMaximumSize(maximumSize);
    if (layout)
        layout->setSizeConstraint(constraint);
    // The form settles to its own limits again before the window is put back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (window->windowState() != state)
        window->setWindowState(state);
    if (!(state & (Qt::WindowMaximized | Qt::WindowFullScreen)) && window->geometry() != geometry)
        window->setGeometry(geometry);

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
