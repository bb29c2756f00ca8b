#pragma once

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <deque>
#include <functional>

// Runs `make` for items 0 .. count - 1 on a thread pool, at most `window` items ahead of the
// oldest one not yet consumed, and hands each result to `consume` on the calling thread, in
// order. Stops early, without starting more items, when consume returns false or *cancel turns
// true; every started item has finished when it returns. Returns whether all were consumed.
template <typename T>
bool runInOrder(QThreadPool *pool, int count, int window, const std::function<T(int)> &make,
    const std::function<bool(int, T &&)> &consume, const std::atomic_bool *cancel)
{
    const auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    std::deque<QFuture<T>> running;
    int next = 0;
    bool ok = true;
    for (int item = 0; item < count && ok; ++item) {
        while (next < count && next < item + std::max(1, window) && !cancelled()) {
            running.push_back(
                QtConcurrent::run(pool, [&make, cancelled, index = next] { return cancelled() ? T() : make(index); }));
            ++next;
        }
        if (running.empty() || cancelled()) {
            ok = false;
            break;
        }
        QFuture<T> oldest = std::move(running.front());
        running.pop_front();
        T result = oldest.takeResult();
        ok = !cancelled() && consume(item, std::move(result));
    }
    for (QFuture<T> &future : running)
        future.waitForFinished();
    return ok;
}
