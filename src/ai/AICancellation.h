#pragma once

#include <functional>
#include <memory>

// A shared flag that asks running AI work to stop. Copies share one flag; any thread may set
// it and read it. Back ends check it before they start and while they wait, and register a
// handler to stop waiting at once (a network reply is aborted).
class AICancellation
{
public:
    AICancellation();

    void cancel() const;
    bool isCancelled() const;
    // Runs handler when the flag is set (at once, on this thread, when it already is). The
    // handler runs on the thread that cancels; it must only post work to where it belongs.
    void onCancel(std::function<void()> handler) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// Owns a cancellation flag and sets it when it goes, so work started by an object that is
// destroyed stops instead of running on for nobody.
class AICancellationScope
{
public:
    AICancellationScope() = default;
    AICancellationScope(const AICancellationScope &) = delete;
    AICancellationScope &operator=(const AICancellationScope &) = delete;
    ~AICancellationScope() { m_flag.cancel(); }

    const AICancellation &flag() const { return m_flag; }

private:
    AICancellation m_flag;
};
