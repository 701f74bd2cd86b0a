#pragma once

#include "records/approval.h"

#include <QDialog>
#include <QString>

#include <functional>

class QButtonGroup;
class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;

/// An engineer's decision on one of the server's records: approved, sent
/// back for rework, or an approval withdrawn, with a comment as long as the
/// server keeps. "Voir le rapport" shows the record's report before one
/// decides; the dialog itself sends nothing.
class DecisionDialog : public QDialog
{
    Q_OBJECT

public:
    /// The most characters of a comment the server keeps.
    static constexpr int kCommentChars = 2000;

    /// record: what the record is, in the operator's words; current: its
    /// state now (empty: never decided). showReport: shows the record's report.
    DecisionDialog(const QString &record, const QString &current, std::function<void()> showReport,
        QWidget *parent = nullptr);

    /// The decision chosen; None until one is.
    Approval::Decision decision() const;
    /// The comment typed, without surrounding blanks.
    QString comment() const;

private:
    void keepCommentBounded();
    void updateState();

    QButtonGroup *m_choices;
    QPlainTextEdit *m_comment;
    QLabel *m_count;
    QDialogButtonBox *m_buttons;
    std::function<void()> m_showReport;
};
