#pragma once

#include <QLabel>
#include <QTimer>

/// A status-bar field that shows a text for a few seconds, then clears.
class StatusNote : public QLabel
{
public:
    explicit StatusNote(int durationMs, QWidget *parent = nullptr)
        : QLabel(parent)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(durationMs);
        connect(&m_timer, &QTimer::timeout, this, &QLabel::clear);
    }

    void showFor(const QString &text)
    {
        setText(text);
        m_timer.start();
    }

private:
    QTimer m_timer;
};
