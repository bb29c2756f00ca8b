#include "interchange/WorkerThreads.h"

#include "interchange/AddressSpaceBudget.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

struct WorkerThreads::Task
{
    enum class State { queued, running, ended };

    std::function<void()> work;
    State state = State::queued;
    bool ok = false;
};

WorkerThreads::WorkerThreads(int wanted)
{
    // Under an address-space limit, only as many threads as fit beside their work and the
    // calling thread's: a thread that starts and then leaves no room to paint is worse than none.
    if (const std::optional<qint64> room = AddressSpaceBudget::unclaimedRoom()) {
        const qint64 fit = (*room - kWorkingRoom) / (AddressSpaceBudget::threadCost() + kWorkingRoom);
        wanted = int(std::clamp<qint64>(fit, 0, wanted));
    }
    try {
        m_threads.reserve(size_t(std::max(0, wanted)));
        for (int i = 0; i < wanted; ++i)
            m_threads.emplace_back([this] { serve(); });
    } catch (const std::exception &) {
        // No room for another thread's stack, or the system's limit of threads. Short of memory,
        // the calling thread does all the work: more threads, these or those Qt's painter shares
        // large fills with (it waits for ever for one that can't start), would only fail too.
        stop();
    }
}

WorkerThreads::~WorkerThreads()
{
    stop();
}

void WorkerThreads::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
    m_threads.clear();
}

bool WorkerThreads::runGuarded(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void WorkerThreads::serve()
{
    {
        // The thread's allocation arena, reserved before any work claims the room left.
        void *volatile touch = std::malloc(16);
        std::free(touch);
    }
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        const std::shared_ptr<Task> task = std::move(m_queue.front());
        m_queue.pop_front();
        if (task->state != Task::State::queued)
            continue; // run by the thread that waited for it
        task->state = Task::State::running;
        lock.unlock();
        const bool ok = runGuarded(task->work);
        lock.lock();
        task->state = Task::State::ended;
        task->ok = ok;
        m_ended.notify_all();
    }
}

std::shared_ptr<WorkerThreads::Task> WorkerThreads::post(std::function<void()> work)
{
    auto task = std::make_shared<Task>();
    task->work = std::move(work);
    {
        std::lock_guard lock(m_mutex);
        // Tasks run by the threads that waited for them are still queued: let go of them.
        while (!m_queue.empty() && m_queue.front()->state != Task::State::queued)
            m_queue.pop_front();
        m_queue.push_back(task);
    }
    m_queued.notify_one();
    return task;
}

bool WorkerThreads::finish(Task &task)
{
    std::unique_lock lock(m_mutex);
    // With a thread running, it takes every queued task in turn; with none, nothing else will.
    if (task.state == Task::State::queued && m_threads.empty()) {
        task.state = Task::State::running;
        lock.unlock();
        const bool ok = runGuarded(task.work);
        lock.lock();
        task.state = Task::State::ended;
        task.ok = ok;
        return ok;
    }
    m_ended.wait(lock, [&task] { return task.state == Task::State::ended; });
    return task.ok;
}

void WorkerThreads::withdraw(Task &task)
{
    std::unique_lock lock(m_mutex);
    if (task.state == Task::State::queued) {
        task.state = Task::State::ended;
        return;
    }
    m_ended.wait(lock, [&task] { return task.state == Task::State::ended; });
}

bool WorkerThreads::runOnAll(const std::function<void()> &work)
{
    std::vector<std::shared_ptr<Task>> posted;
    try {
        posted.reserve(m_threads.size());
        for (size_t i = 0; i < m_threads.size(); ++i)
            posted.push_back(post(work));
    } catch (const std::exception &) {
        // Fewer helpers: the work shares itself out among those that are there.
    }
    bool ok = runGuarded(work);
    for (const std::shared_ptr<Task> &task : posted)
        ok = finish(*task) && ok;
    return ok;
}
