#pragma once

#include <QEvent>
#include <QObject>

/// Counts the events of one type that the objects it watches receive (a
/// relayout, a restyle, a tooltip set again), letting every event through.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type)
        : m_type(type)
    { }
    void watch(QObject *object) { object->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == m_type ? 1 : 0;
        return false;
    }

    int count = 0;

private:
    QEvent::Type m_type;
};
