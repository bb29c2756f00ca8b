#include "interchange/ThreadHeadroom.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace ThreadHeadroom {

namespace {

// A thread still counts against the limits for a moment after a join returns, until the system
// releases its task; its entry under /proc/self/task goes at that point. Waits for that, but
// never long.
void waitUntilReleased(const std::vector<pid_t> &tasks)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (const pid_t task : tasks) {
        const std::string entry = "/proc/self/task/" + std::to_string(task);
        while (::access(entry.c_str(), F_OK) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

} // namespace

struct Held::Threads
{
    std::mutex mutex;
    std::condition_variable ending;
    bool done = false;
    std::vector<pid_t> tasks;
    std::vector<std::thread> threads;
};

Held::Held(int most)
    : m_threads(std::make_unique<Threads>())
{
    Threads &held = *m_threads;
    held.tasks.reserve(size_t(most));
    held.threads.reserve(size_t(most));
    for (int i = 0; i < most; ++i) {
        try {
            held.threads.emplace_back([&held] {
                std::unique_lock lock(held.mutex);
                held.tasks.push_back(::gettid());
                held.ending.wait(lock, [&held] { return held.done; });
            });
        } catch (const std::exception &) {
            break; // the system gives no more
        }
    }
}

Held::~Held()
{
    Threads &held = *m_threads;
    {
        const std::lock_guard lock(held.mutex);
        held.done = true;
    }
    held.ending.notify_all();
    for (std::thread &thread : held.threads)
        thread.join();
    waitUntilReleased(held.tasks);
}

int Held::count() const
{
    return int(m_threads->threads.size());
}

int measure(int most)
{
    return Held(most).count();
}

} // namespace ThreadHeadroom
