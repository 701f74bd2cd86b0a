#pragma once

#include "common/uiservices.h"

#include <QQueue>
#include <QStringList>

/// Dialog answers for tests: every box is recorded ("critical|title|text"),
/// file choosers and questions answer from queues (empty/No when exhausted).
class ScriptedUiServices : public UiServices
{
public:
    QStringList shown;
    QQueue<QString> fileAnswers;
    QQueue<QMessageBox::StandardButton> questionAnswers;
    bool acceptPrint = false;
    QList<QUrl> openedUrls;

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
    bool execPrintDialog(QPrinter *, QWidget *) override
    {
        shown << QStringLiteral("print");
        return acceptPrint;
    }
    bool openUrl(const QUrl &url) override
    {
        openedUrls << url;
        return true;
    }
};
