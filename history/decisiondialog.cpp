/*
 * Builds the engineer's decision dialog: labels for the record and its current state, a report
 * button, one radio button per decision, a comment box with a character count, and OK/Cancel. The
 * radio group's ids are the Decision values themselves, so decision() reads the checked id back as
 * the enum, and no checked button gives None. updateState runs on every click of a choice and
 * every edit of the comment, keeping the count current and OK disabled until a decision is chosen.
 * The comment is cut to kCommentChars as it is typed or pasted.
 */
#include "decisiondialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

DecisionDialog::DecisionDialog(
    const QString &record, const QString &current, std::function<void()> showReport, QWidget *parent)
    : QDialog(parent)
    , m_choices(new QButtonGroup(this))
    , m_comment(new QPlainTextEdit(this))
    , m_count(new QLabel(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
    , m_showReport(std::move(showReport))
{
    setWindowTitle(tr("Décision de l'ingénieur"));
    auto *layout = new QVBoxLayout(this);
    auto *what = new QLabel(record, this);
    what->setObjectName(QStringLiteral("recordLabel"));
    what->setWordWrap(true);
    layout->addWidget(what);
    // An empty current state reads as never decided; anything else is shown as given.
    auto *state = new QLabel(current.isEmpty() ? tr("État actuel : aucune décision") : tr("État actuel : %1").arg(current), this);
    state->setObjectName(QStringLiteral("stateLabel"));
    state->setWordWrap(true);
    layout->addWidget(state);

    auto *report = new QPushButton(tr("Voir le rapport"), this);
    report->setObjectName(QStringLiteral("reportButton"));
    // Not auto-default, so the report button never becomes the one Enter presses; Enter stays with
    // OK.
    report->setAutoDefault(false);
    connect(report, &QPushButton::clicked, this, [this] {
        // With no report callback given, the button does nothing.
        if (m_showReport)
            m_showReport();
    });
    layout->addWidget(report, 0, Qt::AlignLeft);

    const struct
    {
        const char *name;
        QString text;
        Approval::Decision decision;
    } choices[] = {
        {"approvedButton", tr("Approuvé"), Approval::Decision::Approved},
        {"reworkButton", tr("À reprendre"), Approval::Decision::ToRework},
        {"withdrawButton", tr("Retirer l'approbation"), Approval::Decision::Withdrawn},
    };
    for (const auto &c : choices) {
        auto *button = new QRadioButton(c.text, this);
        button->setObjectName(QLatin1String(c.name));
        // The id is the decision's int value, which decision() casts back. None has no button, so
        // it only ever means nothing is chosen.
        m_choices->addButton(button, int(c.decision));
        layout->addWidget(button);
    }

    auto *commentLabel = new QLabel(tr("Commentaire :"), this);
    commentLabel->setBuddy(m_comment);
    layout->addWidget(commentLabel);
    m_comment->setObjectName(QStringLiteral("commentEdit"));
    // Tab moves the focus on instead of typing a tab into the comment.
    m_comment->setTabChangesFocus(true);
    layout->addWidget(m_comment);
    m_count->setObjectName(QStringLiteral("countLabel"));
    layout->addWidget(m_count, 0, Qt::AlignRight);
    layout->addWidget(m_buttons);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_choices, &QButtonGroup::idClicked, this, &DecisionDialog::updateState);
    connect(m_comment, &QPlainTextEdit::textChanged, this, &DecisionDialog::keepCommentBounded);
    // Run once here so the count reads 0 out of 2000 and OK starts disabled.
    updateState();
    // Wide enough for the record's name and a comment's lines.
    setMinimumWidth(420);
}

Approval::Decision DecisionDialog::decision() const
{
    const int id = m_choices->checkedId();
    // checkedId() is -1 while no radio button is checked, which maps to None.
    return id < 0 ? Approval::Decision::None : Approval::Decision(id);
}

QString DecisionDialog::comment() const
{
    // Trimmed only here: a comment of blanks comes out empty, while the count and the cut work on
    // the text as typed.
    return m_comment->toPlainText().trimmed();
}

void DecisionDialog::keepCommentBounded()
{
    // Cut where the server would refuse it, the cursor kept at the end.
    const QString text = m_comment->toPlainText();
    if (text.size() > kCommentChars) {
        // The blocker keeps setPlainText from calling this slot again through textChanged. Pasting
        // 2,050 characters leaves the first 2,000, with the cursor moved after them.
        const QSignalBlocker blocker(m_comment);
        m_comment->setPlainText(text.left(kCommentChars));
        m_comment->moveCursor(QTextCursor::End);
    }
    // Runs after the cut, so the count shows the length kept.
    updateState();
}

void DecisionDialog::updateState()
{
    // Both numbers formatted by the current locale, e.g. 1 500 with its group separator.
    m_count->setText(tr("%1 / %2 caractères")
                         .arg(QLocale().toString(m_comment->toPlainText().size()), QLocale().toString(kCommentChars)));
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(decision() != Approval::Decision::None);
}
