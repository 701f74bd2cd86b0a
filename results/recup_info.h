#pragma once

#include <QDialog>

class QPlainTextEdit;
class QVBoxLayout;

/// The debug window: the recognised lines of the last record transfer.
/// Non-modal; closing it only hides it and its text stays.
class recup_info : public QDialog
{
    Q_OBJECT

public:
    explicit recup_info(QWidget *parent = nullptr);

    void clearRecupText();
    void appendRecupText(const QString &text);
    void setRecupText(const QString &text);
    QString recupText() const;

private:
    void retranslateUi();

    QVBoxLayout *verticalLayout;
    QPlainTextEdit *plainTextEdit;
};
