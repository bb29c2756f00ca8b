#pragma once

#include "ai/AIError.h"

#include <utility>
#include <variant>

// The result of an AI operation: its value or the failure that ended it. Futures of AI work
// carry these, so every request ends with exactly one of the two and nothing is thrown.
template <typename T> class AIOutcome
{
public:
    // A request that ended without producing anything counts as cancelled.
    AIOutcome()
        : m_state(AIError::taskCancelled())
    {
    }
    AIOutcome(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    AIOutcome(AIError error)
        : m_state(std::in_place_index<1>, std::move(error))
    {
    }
    AIOutcome(AIProviderError error)
        : AIOutcome(AIError(std::move(error)))
    {
    }

    bool ok() const { return m_state.index() == 0; }
    const T &value() const { return std::get<0>(m_state); }
    T takeValue() { return std::move(std::get<0>(m_state)); }
    const AIError &error() const { return std::get<1>(m_state); }

private:
    std::variant<T, AIError> m_state;
};
