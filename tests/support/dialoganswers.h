#pragma once

// The operator's answers to the program's dialogs, for ScriptedUiServices'
// dialogAnswers: each gets the dialog and plays on its widgets.

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMetaType>
#include <QPushButton>
#include <QStringList>
#include <QtTest>

#include <functional>

using DialogAnswer = std::function<void(QDialog *)>;
Q_DECLARE_METATYPE(DialogAnswer)

/// Clicks these buttons of the dialog, in order.
inline DialogAnswer click(const QStringList &buttons)
{
    return [buttons](QDialog *d) {
        for (const QString &name : buttons) {
            auto *b = d->findChild<QAbstractButton *>(name);
            QVERIFY2(b, qPrintable(name));
            b->click();
        }
    };
}

/// Presses the dialog's OK.
inline DialogAnswer okButton()
{
    return [](QDialog *d) { d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click(); };
}

/// Checks these choices of a settings dialog, then presses its OK.
inline DialogAnswer choose(const QStringList &buttons)
{
    return [buttons](QDialog *d) {
        click(buttons)(d);
        okButton()(d);
    };
}
