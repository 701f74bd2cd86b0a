#pragma once

#include <QMessageBox>
#include <QString>
#include <QUrl>

class QDialog;
class QPrinter;
class QWidget;

/// Everything that waits for the operator or hands work to the desktop:
/// message boxes, file choosers, the print dialog and the URL handler.
/// Production uses the real Qt dialogs; tests script the answers.
class UiServices
{
public:
    virtual ~UiServices() = default;

    virtual void critical(QWidget *parent, const QString &title, const QString &text) = 0;
    virtual void information(QWidget *parent, const QString &title, const QString &text) = 0;
    virtual void warning(QWidget *parent, const QString &title, const QString &text) = 0;
    virtual QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
        = 0;
    /// Empty when the operator cancelled.
    virtual QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
        = 0;
    virtual QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
        = 0;
    /// True when the operator accepted the print dialog for printer.
    virtual bool execPrintDialog(QPrinter *printer, QWidget *parent) = 0;
    virtual bool openUrl(const QUrl &url) = 0;
    /// A warning that asks: the button the operator chose.
    virtual QMessageBox::StandardButton askWarning(QWidget *parent, const QString &title, const QString &text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
    /// Runs dialog modally; its result (QDialog::Accepted or Rejected).
    virtual int runDialog(QDialog *dialog);
};

/// The real dialogs.
class QtUiServices : public UiServices
{
public:
    void critical(QWidget *parent, const QString &title, const QString &text) override;
    void information(QWidget *parent, const QString &title, const QString &text) override;
    void warning(QWidget *parent, const QString &title, const QString &text) override;
    QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) override;
    QString getOpenFileName(
        QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString getSaveFileName(
        QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    bool execPrintDialog(QPrinter *printer, QWidget *parent) override;
    bool openUrl(const QUrl &url) override;
};
