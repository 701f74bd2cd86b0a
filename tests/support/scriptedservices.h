#pragma once

#include "common/uiservices.h"

#include <QDialog>
#include <QPrinter>
#include <QQueue>
#include <QStringList>

#include <functional>

/// Dialog answers for tests: every box is recorded ("critical|title|text"),
/// file choosers and questions answer from queues (empty/No when exhausted).
/// A dialog run through runDialog() is recorded as "dialog|<class>" and handed
/// to the next of dialogAnswers, which plays the operator on its widgets
/// (clicks a button, picks an entry); with none left it is closed unaccepted.
class ScriptedUiServices : public UiServices
{
public:
    QStringList shown;
    QQueue<QString> fileAnswers;
    QQueue<QMessageBox::StandardButton> questionAnswers;
    bool acceptPrint = false;
    QList<QUrl> openedUrls;
    QQueue<std::function<void(QDialog *)>> dialogAnswers;

    void critical(QWidget *, const QString &title, const QString &text) override
    {
        shown << QStringLiteral("critical|%1|%2").arg(title, text);
    }
    void information(QWidget *, const QString &title, const QString &text) override
    {
        shown << QStringLiteral("information|%1|%2").arg(title, text);
    }
    void warning(QWidget *, const QString &title, const QString &text) override
    {
        shown << QStringLiteral("warning|%1|%2").arg(title, text);
    }
    QMessageBox::StandardButton question(QWidget *, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        shown << QStringLiteral("question|%1|%2").arg(title, text);
        return questionAnswers.isEmpty() ? QMessageBox::No : questionAnswers.dequeue();
    }
    QString getOpenFileName(QWidget *, const QString &caption, const QString &, const QString &) override
    {
        shown << QStringLiteral("open|%1").arg(caption);
        return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
    }
    QString getSaveFileName(QWidget *, const QString &caption, const QString &, const QString &) override
    {
        shown << QStringLiteral("save|%1").arg(caption);
        return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
    }
    /// When set, an accepted print dialog sends the page to this PDF file.
    QString printPdfFile;
    bool execPrintDialog(QPrinter *printer, QWidget *) override
    {
        shown << QStringLiteral("print");
        if (acceptPrint && !printPdfFile.isEmpty()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(printPdfFile);
        }
        return acceptPrint;
    }
    bool openUrl(const QUrl &url) override
    {
        openedUrls << url;
        return true;
    }
    QMessageBox::StandardButton askWarning(QWidget *, const QString &title, const QString &text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        shown << QStringLiteral("warning|%1|%2").arg(title, text);
        return questionAnswers.isEmpty() ? QMessageBox::No : questionAnswers.dequeue();
    }
    int runDialog(QDialog *dialog) override
    {
        shown << QStringLiteral("dialog|%1").arg(QLatin1String(dialog->metaObject()->className()));
        dialog->setResult(QDialog::Rejected);
        if (!dialogAnswers.isEmpty())
            dialogAnswers.dequeue()(dialog);
        return dialog->result();
    }
};
