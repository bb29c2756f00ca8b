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

int measure(int most)
{
    std::mutex mutex;
    std::condition_variable measured;
    bool done = false;
    std::vector<pid_t> tasks;
    std::vector<std::thread> threads;
    tasks.reserve(size_t(most));
    threads.reserve(size_t(most));
    for (int i = 0; i < most; ++i) {
        try {
            // Each holds its thread until all have started.
            threads.emplace_back([&] {
                std::unique_lock lock(mutex);
                tasks.push_back(::gettid());
                measured.wait(lock, [&] { return done; });
            });
        } catch (const std::exception &) {
            break; // the system gives no more
        }
    }
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    measured.notify_all();
    for (std::thread &thread : threads)
        thread.join();
    waitUntilReleased(tasks);
    return int(threads.size());
}

} // namespace ThreadHeadroom
