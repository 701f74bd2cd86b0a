#pragma once

#include <QThread>
#include <QtGlobal>

#include <atomic>
#include <thread>
#include <vector>

/// Calls work(i) for every i in [0, count), on every core: each call must be
/// independent of the others and write only what belongs to its own i (the
/// containers it writes into are neither resized nor detached meanwhile).
/// Fewer than minPerThread calls a thread stay on the calling one. Returns
/// once every call has.
template<typename Work>
void forEachInParallel(int count, int minPerThread, const Work &work)
{
    const int threads = qBound(1, QThread::idealThreadCount(), count / qMax(1, minPerThread));
    std::atomic<int> next {0};
    const auto run = [&] {
        for (int i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(run);
    run();
    for (std::thread &w : workers)
        w.join();
}
