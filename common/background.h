#pragma once

#include <QFutureInterface>
#include <QFutureWatcher>
#include <QObject>
#include <QRunnable>
#include <QThreadPool>

#include <functional>

/// Runs work on one of pool's threads, then done with its result on
/// context's thread, unless context is gone by then. The returned watcher is
/// a child of context: deleting it drops the result.
template<typename T>
QObject *runInBackground(
    QThreadPool *pool, QObject *context, std::function<T()> work, std::function<void(const T &)> done)
{
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done] {
        watcher->deleteLater();
        done(watcher->result());
    });
    QFutureInterface<T> promise;
    promise.reportStarted();
    watcher->setFuture(promise.future());
    pool->start(QRunnable::create([promise, work]() mutable {
        promise.reportResult(work());
        promise.reportFinished();
    }));
    return watcher;
}
