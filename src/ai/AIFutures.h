#pragma once

#include "ai/AIOutcome.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <atomic>
#include <functional>
#include <memory>

// Helpers for the futures AI work returns.
namespace AIFutures {

// The outcome of a finished future; one that finished without a result counts as cancelled.
template <typename T> AIOutcome<T> outcomeOf(const QFuture<AIOutcome<T>> &future)
{
    return future.resultCount() > 0 ? future.result() : AIOutcome<T>();
}

// Calls callback with the outcome on context's thread once the future has finished, always
// from the event loop (never inside the call that finished it). Nothing happens when context
// is destroyed first. A future that finished without a result counts as cancelled.
template <typename T>
void whenFinished(const QFuture<AIOutcome<T>> &future, QObject *context, std::function<void(AIOutcome<T>)> callback)
{
    auto *watcher = new QFutureWatcher<AIOutcome<T>>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, callback = std::move(callback)] {
        AIOutcome<T> outcome = outcomeOf(watcher->future());
        watcher->deleteLater();
        callback(std::move(outcome));
    });
    watcher->setFuture(future);
}

// A future that has already finished with this outcome.
template <typename T> QFuture<AIOutcome<T>> ready(AIOutcome<T> outcome)
{
    QPromise<AIOutcome<T>> promise;
    QFuture<AIOutcome<T>> future = promise.future();
    promise.start();
    promise.addResult(std::move(outcome));
    promise.finish();
    return future;
}

// A promise that several callbacks, on any threads, can hold; the first outcome given wins.
template <typename T> class SharedPromise
{
public:
    SharedPromise()
        : m_state(std::make_shared<State>())
    {
        m_state->promise.start();
    }
    QFuture<AIOutcome<T>> future() const { return m_state->promise.future(); }
    void finish(AIOutcome<T> outcome) const
    {
        if (m_state->done.exchange(true))
            return;
        m_state->promise.addResult(std::move(outcome));
        m_state->promise.finish();
    }
    bool isFinished() const { return m_state->done.load(); }

private:
    struct State
    {
        QPromise<AIOutcome<T>> promise;
        std::atomic<bool> done { false };
    };
    std::shared_ptr<State> m_state;
};

} // namespace AIFutures
