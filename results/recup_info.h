#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QVBoxLayout;

/// The debug window: the recognised lines of the last record transfer.
/// Non-modal; closing it only hides it and its text stays.
class recup_info : public QDialog
{
    Q_OBJECT

public:
    /// Bound on the lines kept, far above any real record; past it the oldest go.
    static constexpr int kMaxLines = 1000000;

    explicit recup_info(QWidget *parent = nullptr);

    void clearRecupText();
    void appendRecupText(const QString &text);
    void setRecupText(const QString &text);
    QString recupText() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void retranslateUi();
    void flushPending() const;

    // Lines appended while the window is hidden wait here: laying out text
    // nobody sees would cost more than receiving it. The widget gets them at
    // once when it is shown or its text is read.
    mutable QStringList m_pending;

    QVBoxLayout *verticalLayout;
    QPlainTextEdit *plainTextEdit;
};
