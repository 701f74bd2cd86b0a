/*
 * Runs a bounded wait that sleeps 1 ms and then processes events on each pass, so serial reads and
 * parsing keep going while a caller waits for an answer.
 */
#include "commandwait.h"

#include <QApplication>
#include <QCursor>
#include <QThread>

namespace kvx2serial {

bool pollUntil(int count, const std::function<bool()> &done, const std::function<bool()> &abort)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int i = 0;; ++i) {
        QThread::msleep(1);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (done() || abort() || i > count)
            break;
    }
    QApplication::restoreOverrideCursor();
    // done() is asked again here, so an answer that arrived in the final pass still counts even
    // when abort or the count ended the loop.
    return done();
}

} // namespace kvx2serial
