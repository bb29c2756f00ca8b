#pragma once

#include <QHash>
#include <QtGlobal>

#include <functional>

class QTimer;

// Runs work later on the main thread: the auto-save timer and the delayed "zoomToFit" posts.
// Tests drive their own scheduler on a virtual clock instead of waiting.
class Scheduler
{
public:
    using Id = quint64;

    virtual ~Scheduler() = default;

    // Runs work once, milliseconds from now; the id cancels it. Never 0.
    virtual Id callAfter(int milliseconds, std::function<void()> work) = 0;
    // Forgets work not yet run; an id already run or cancelled is ignored.
    virtual void cancel(Id id) = 0;
};

// Single-shot QTimers on the main thread; work still pending dies with the scheduler.
class TimerScheduler : public Scheduler
{
public:
    TimerScheduler() = default;
    ~TimerScheduler() override;
    TimerScheduler(const TimerScheduler &) = delete;
    TimerScheduler &operator=(const TimerScheduler &) = delete;

    Id callAfter(int milliseconds, std::function<void()> work) override;
    void cancel(Id id) override;

private:
    QHash<Id, QTimer *> m_timers;
    Id m_next = 1;
};
