#include "recup_info.h"

#include <QFile>
#include <QIcon>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

recup_info::recup_info(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("recup_info"));
    resize(547, 784);
    // The window icon is looked up beside the working directory; when it is
    // missing the application's own icon stays.
    if (QFile::exists(QStringLiteral("image/prisme.ico")))
        setWindowIcon(QIcon(QStringLiteral("image/prisme.ico")));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    plainTextEdit = new QPlainTextEdit(this);
    plainTextEdit->setObjectName(QStringLiteral("plainTextEdit"));
    QFont font;
    font.setPointSize(7);
    plainTextEdit->setFont(font);
    plainTextEdit->setMaximumBlockCount(kMaxLines);
    verticalLayout->addWidget(plainTextEdit);
    retranslateUi();
}

void recup_info::retranslateUi()
{
    setWindowTitle(tr("Debug"));
}

void recup_info::clearRecupText()
{
    m_pending.clear();
    // Already empty when hidden all along: clearing lays the document out anew.
    if (!plainTextEdit->document()->isEmpty())
        plainTextEdit->clear();
}

void recup_info::appendRecupText(const QString &text)
{
    m_pending.append(text);
    if (m_pending.size() > kMaxLines + kMaxLines / 8)
        m_pending.erase(m_pending.begin(), m_pending.end() - kMaxLines);
    if (isVisible())
        flushPending();
}

void recup_info::setRecupText(const QString &text)
{
    clearRecupText();
    appendRecupText(text);
}

QString recup_info::recupText() const
{
    flushPending();
    return plainTextEdit->toPlainText();
}

void recup_info::showEvent(QShowEvent *event)
{
    flushPending();
    QDialog::showEvent(event);
}

void recup_info::flushPending() const
{
    if (m_pending.isEmpty())
        return;
    // One paragraph per line, as appendPlainText would have made them.
    for (const QString &line : qAsConst(m_pending))
        plainTextEdit->appendPlainText(line);
    m_pending.clear();
}
