#pragma once

#include "interchange/WorkerThreads.h"

#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// Runs `make` for items 0 .. count - 1 on the workers, at most `window` items ahead of the oldest
// one not yet consumed, and hands each result to `consume` on the calling thread, in order (with
// no worker started, the calling thread makes each item when its turn comes). Stops early,
// without starting more items, when consume returns false, *cancel turns true or memory runs out
// (make or consume throwing); every item a worker took has ended when it returns. Returns whether
// all were consumed.
template <typename T>
bool runInOrder(WorkerThreads &workers, int count, int window, const std::function<T(int)> &make,
    const std::function<bool(int, T &&)> &consume, const std::atomic_bool *cancel)
{
    const auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    struct Pending
    {
        std::shared_ptr<WorkerThreads::Task> task;
        std::shared_ptr<std::optional<T>> result;
    };
    std::deque<Pending> pending;
    int next = 0;
    bool ok = true;
    try {
        for (int item = 0; item < count && ok; ++item) {
            while (next < count && next < item + std::max(1, window) && !cancelled()) {
                // Listed before it is posted, so a posted item is always waited for.
                pending.push_back({ nullptr, std::make_shared<std::optional<T>>() });
                pending.back().task = workers.post([&make, cancelled, result = pending.back().result, index = next] {
                    if (!cancelled())
                        result->emplace(make(index));
                });
                ++next;
            }
            if (pending.empty() || cancelled()) {
                ok = false;
                break;
            }
            const Pending oldest = std::move(pending.front());
            pending.pop_front();
            ok = oldest.task && workers.finish(*oldest.task) && oldest.result->has_value() && !cancelled()
                && consume(item, std::move(**oldest.result));
        }
    } catch (const std::exception &) {
        ok = false;
    }
    for (const Pending &left : pending) {
        if (left.task)
            workers.withdraw(*left.task);
    }
    return ok;
}
