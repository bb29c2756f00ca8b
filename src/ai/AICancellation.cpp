/*
 * Implements the shared cancel flag: every copy points to one mutex-guarded State that holds the
 * flag and the handlers still waiting. cancel sets the flag once and runs the handlers it took out
 * under the lock. onCancel either queues a handler or runs it at once when the flag is already
 * set, so each handler runs at most once.
 */
#include "ai/AICancellation.h"

#include <QMutex>

#include <vector>

struct AICancellation::State
{
    QMutex mutex;
    bool cancelled = false;
    std::vector<std::function<void()>> handlers;
};

AICancellation::AICancellation()
    : m_state(std::make_shared<State>())
{
}

void AICancellation::cancel() const
{
    std::vector<std::function<void()>> handlers;
    {
        QMutexLocker lock(&m_state->mutex);
        // A second cancel returns here, so queued handlers never run twice.
        if (m_state->cancelled)
            return;
        m_state->cancelled = true;
        // Swapping leaves the stored list empty, so the handlers and what they capture are
        // released once this call ends.
        handlers.swap(m_state->handlers);
    }
    // Outside the lock, so a handler may itself look at the flag.
    for (const auto &handler : handlers)
        handler();
}

bool AICancellation::isCancelled() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->cancelled;
}

void AICancellation::onCancel(std::function<void()> handler) const
{
    {
        QMutexLocker lock(&m_state->mutex);
        if (!m_state->cancelled) {
            m_state->handlers.push_back(std::move(handler));
            return;
        }
    }
    // The flag was already set, so the handler runs here, outside the lock, where it may call back
    // into this object without blocking on the mutex.
    handler();
}
