#include "ai/AICancellation.h"

#include <QMutex>

#include <vector>

struct AICancellation::State
{
    QMutex mutex;
    bool cancelled = false;
    quint64 nextId = 1;
    std::vector<std::pair<quint64, std::function<void()>>> handlers;
};

AICancellation::AICancellation()
    : m_state(std::make_shared<State>())
{
}

void AICancellation::cancel() const
{
    std::vector<std::pair<quint64, std::function<void()>>> handlers;
    {
        QMutexLocker lock(&m_state->mutex);
        if (m_state->cancelled)
            return;
        m_state->cancelled = true;
        handlers.swap(m_state->handlers);
    }
    // Outside the lock, so a handler may itself look at the flag.
    for (const auto &[id, handler] : handlers)
        handler();
}

bool AICancellation::isCancelled() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->cancelled;
}

quint64 AICancellation::onCancel(std::function<void()> handler) const
{
    {
        QMutexLocker lock(&m_state->mutex);
        if (!m_state->cancelled) {
            const quint64 id = m_state->nextId++;
            m_state->handlers.emplace_back(id, std::move(handler));
            return id;
        }
    }
    handler();
    return 0;
}

void AICancellation::forget(quint64 handlerId) const
{
    QMutexLocker lock(&m_state->mutex);
    std::erase_if(m_state->handlers, [handlerId](const auto &entry) { return entry.first == handlerId; });
}
