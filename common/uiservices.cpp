/*
 * Forwards each UiServices call straight to the matching static Qt dialog or to QDesktopServices.
 * askWarning() and runDialog() are implemented in the base class itself, so a scripted subclass
 * may keep them.
 */
#include "uiservices.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QPrintDialog>

void QtUiServices::critical(QWidget *parent, const QString &title, const QString &text)
{
    // Ok is the only button, so these three calls inform and never ask.
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

void QtUiServices::information(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

void QtUiServices::warning(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

QMessageBox::StandardButton QtUiServices::question(QWidget *parent, const QString &title, const QString &text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return QMessageBox::question(parent, title, text, buttons, defaultButton);
}

QString QtUiServices::getOpenFileName(
    QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString QtUiServices::getSaveFileName(
    QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

bool QtUiServices::execPrintDialog(QPrinter *printer, QWidget *parent)
{
    QPrintDialog dialog(printer, parent);
    // Any close other than Accepted, a rejection included, gives false.
    return dialog.exec() == QDialog::Accepted;
}

bool QtUiServices::openUrl(const QUrl &url)
{
    // False when the desktop could not open url.
    return QDesktopServices::openUrl(url);
}

QMessageBox::StandardButton UiServices::askWarning(QWidget *parent, const QString &title, const QString &text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // Unlike warning(), this offers the caller's buttons and default and returns the choice.
    return QMessageBox::warning(parent, title, text, buttons, defaultButton);
}

int UiServices::runDialog(QDialog *dialog)
{
    // Blocks until the dialog closes; dialog stays the caller's to delete.
    return dialog->exec();
}
