#pragma once

#include "common/background.h"

#include <QObject>
#include <QThreadPool>

#include <functional>

/// The threads that ask the fleet's server for the window (the history's
/// server scope, "Comparer"), so that the GUI thread never waits for it. A
/// few, so that one slow answer does not hold the next request back; what is
/// still queued when the application quits is dropped.
QThreadPool *serverThreads();

/// Runs work on serverThreads() (work makes and drops its own connection: a
/// QSqlDatabase is used only by the thread that made it), then done with its
/// result on context's thread, unless context is gone by then. The returned
/// watcher is a child of context: deleting it drops the result.
template<typename T>
QObject *runOnServerThread(QObject *context, std::function<T()> work, std::function<void(const T &)> done)
{
    return runInBackground<T>(serverThreads(), context, std::move(work), std::move(done));
}
