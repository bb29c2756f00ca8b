#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The threads of one picture export, each task run exactly once. When a thread can't start
// (short of address space for its stack, or past the system's limit of threads), none is used,
// unlike in a QThreadPool, which loses the task it gave such a thread and then waits for it for
// ever: here every wait is for a thread that runs, and with no thread the thread that waits for a
// task runs it itself. Under an address-space limit it starts only the threads that fit.
class WorkerThreads
{
public:
    struct Task;

    // The room in bytes a thread's work may take, beside its stack and arena, when the address
    // space is limited.
    static constexpr qint64 kWorkingRoom = qint64(64) << 20;

    // Starts `wanted` threads, fewer when the address space is limited, or none when one of them
    // can't start.
    explicit WorkerThreads(int wanted);
    // Stops the threads once their running tasks end; tasks no thread took are dropped.
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads &) = delete;
    WorkerThreads &operator=(const WorkerThreads &) = delete;

    // The threads running.
    int count() const { return int(m_threads.size()); }

    // Queues work for the threads. Throws std::bad_alloc when even that can't be had.
    std::shared_ptr<Task> post(std::function<void()> work);
    // Returns once the task's work has run (here, when no thread started): false when the work
    // threw (memory ran out).
    bool finish(Task &task);
    // Drops the task if no thread has taken it yet, or else waits for it to end.
    void withdraw(Task &task);

    // Runs work on every thread and on the calling one at once (work shares itself out, e.g. by
    // an atomic counter) and returns when all have returned: false when one of them threw.
    bool runOnAll(const std::function<void()> &work);

private:
    void serve();
    void stop();
    static bool runGuarded(const std::function<void()> &work);

    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_ended;
    std::deque<std::shared_ptr<Task>> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};
