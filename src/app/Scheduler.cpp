/*
 * Runs each callAfter on its own single-shot QTimer, kept in a hash by id. Ids count up from 1,
 * and a timer leaves the hash when it fires or is cancelled.
 */
#include "app/Scheduler.h"

#include <QTimer>

TimerScheduler::~TimerScheduler()
{
    // Timers still pending are deleted outright, so their work never runs.
    qDeleteAll(m_timers);
}

Scheduler::Id TimerScheduler::callAfter(int milliseconds, std::function<void()> work)
{
    const Id id = m_next++;
    auto *timer = new QTimer;
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, work = std::move(work)] {
        // Forgotten first: the work may schedule or cancel again.
        if (QTimer *done = m_timers.take(id))
            done->deleteLater();
        work();
    });
    m_timers.insert(id, timer);
    timer->start(milliseconds);
    return id;
}

void TimerScheduler::cancel(Id id)
{
    if (QTimer *timer = m_timers.take(id)) {
        timer->stop();
        timer->deleteLater();
    }
}
