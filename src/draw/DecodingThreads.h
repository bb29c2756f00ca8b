#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads for decoding pictures off the window's thread, started as they are needed, up to a
// most, and kept, which know whether each thread really started. Qt's pools count a task handed
// to a thread the system refused to create (under an address-space or thread limit) as running
// for ever, so waiting for them never ends; here a task that finds no thread is turned down at
// once, and whoever waits, waits only for tasks that really run.
class DecodingThreads
{
public:
    explicit DecodingThreads(int mostThreads);
    ~DecodingThreads();

    DecodingThreads(const DecodingThreads &) = delete;
    DecodingThreads &operator=(const DecodingThreads &) = delete;

    int mostThreads() const { return m_mostThreads; }

    // Hands the task to a thread, starting one when every thread is busy and fewer than the most
    // run. False when no thread runs to take it (none could be started, or they have stopped):
    // the task is dropped without running.
    bool start(std::function<void()> task);
    // Waits until no task waits or runs.
    void waitForDone();
    // Drops the tasks still waiting, without running them, waits for those running and ends the
    // threads; every later task is turned down.
    void stop();

private:
    void work();

    const int m_mostThreads;
    std::mutex m_mutex;
    std::condition_variable m_taskOrStop;
    std::condition_variable m_taskDone;
    std::deque<std::function<void()>> m_waiting;
    std::vector<std::thread> m_threads;
    int m_running = 0;
    bool m_stopped = false;
    bool m_refusalTold = false;
};
