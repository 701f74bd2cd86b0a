#include "serverthreads.h"

#include <QCoreApplication>
#include <QPointer>

QThreadPool *serverThreads()
{
    // One pool per application, gone with it (after its requests ended).
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(4);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, pool, [p = pool.data()] { p->clear(); });
    }
    return pool;
}
