#include "draw/DecodingThreads.h"

#include <QDebug>

#include <exception>

DecodingThreads::DecodingThreads(int mostThreads)
    : m_mostThreads(mostThreads)
{
    // Room for every thread up front: starting one never needs more.
    m_threads.reserve(size_t(mostThreads));
}

DecodingThreads::~DecodingThreads()
{
    stop();
}

bool DecodingThreads::start(std::function<void()> task)
{
    std::unique_lock lock(m_mutex);
    if (m_stopped)
        return false;
    const bool allBusy = int(m_threads.size()) <= m_running + int(m_waiting.size());
    if (allBusy && int(m_threads.size()) < m_mostThreads) {
        try {
            m_threads.emplace_back([this] { work(); });
        } catch (const std::exception &error) {
            // The system has no thread to give (or no memory for one): the task waits for a
            // thread already running, if any.
            if (!m_refusalTold)
                qWarning().noquote() << "Corvanta: no thread could be started to decode pictures:" << error.what();
            m_refusalTold = true;
            if (m_threads.empty()) {
                lock.unlock();
                task = nullptr; // what the task holds goes without the lock held
                return false;
            }
        }
    }
    m_waiting.push_back(std::move(task));
    m_taskOrStop.notify_one();
    return true;
}

void DecodingThreads::waitForDone()
{
    std::unique_lock lock(m_mutex);
    m_taskDone.wait(lock, [this] { return m_waiting.empty() && m_running == 0; });
}

void DecodingThreads::stop()
{
    std::deque<std::function<void()>> dropped;
    std::vector<std::thread> threads;
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
        dropped.swap(m_waiting);
        threads.swap(m_threads);
    }
    m_taskOrStop.notify_all();
    m_taskDone.notify_all();
    for (std::thread &thread : threads)
        thread.join();
}

void DecodingThreads::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_taskOrStop.wait(lock, [this] { return m_stopped || !m_waiting.empty(); });
        if (m_stopped)
            return;
        std::function<void()> task = std::move(m_waiting.front());
        m_waiting.pop_front();
        ++m_running;
        lock.unlock();
        try {
            task();
        } catch (const std::exception &) {
            // Short of memory: the task ends there, its picture not decoded.
        }
        task = nullptr;
        lock.lock();
        --m_running;
        m_taskDone.notify_all();
    }
}
