#include "interchange/QtPoolThreads.h"

#include "interchange/AddressSpaceBudget.h"
#include "interchange/ThreadHeadroom.h"
#include "interchange/WorkerThreads.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace QtPoolThreads {

namespace {

// The threads left to start beside the pool's under a limit of threads: Qt's D-Bus connection,
// the two that decode pictures and one for a network request or a file dialog.
constexpr int kLeftForOthers = 4;

std::mutex startingMutex;
int poolThreads = 0; // started by the first call that could, and kept

int threadsToHave()
{
    const std::optional<qint64> room = AddressSpaceBudget::unclaimedRoom();
    if (!room)
        return std::max(1, QThread::idealThreadCount());
    return *room >= AddressSpaceBudget::threadCost() + WorkerThreads::kWorkingRoom ? 1 : 0;
}

// How many threads the pool may start now, up to `wanted`.
int threadsToStart(int wanted)
{
    // Painting can't do without one, so when one is all the pool wants (under an address-space
    // limit, where each thread measured would take room), only one is measured.
    if (wanted == 1)
        return ThreadHeadroom::measure(1);
    const int startable = ThreadHeadroom::measure(wanted + kLeftForOthers);
    return std::clamp(startable - kLeftForOthers, std::min(startable, 1), wanted);
}

} // namespace

bool startAll()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    if (!pool)
        return false;
    const int wanted = threadsToHave();
    if (wanted == 0)
        return false; // starting one would fail, and leave the pool waiting for it for good
    const std::lock_guard lock(startingMutex);
    // Measured once: later, the threads started as they are needed may be starting meanwhile.
    if (poolThreads > 0) {
        pool->setMaxThreadCount(std::min(wanted, poolThreads));
        return true;
    }
    const int threads = threadsToStart(wanted);
    if (threads == 0)
        return false;
    // Kept idle for good; set first, so the threads start waiting with it.
    pool->setExpiryTimeout(-1);
    // Never more than these, so the pool never starts a thread while the room is in use.
    pool->setMaxThreadCount(threads);
    // Each task holds its thread until all are handed out, so the pool gives each one a thread
    // of its own, starting those it lacks. The one permit then passes from task to task.
    const auto handedOut = std::make_shared<QSemaphore>();
    for (int i = 0; i < threads; ++i) {
        auto starting = std::make_shared<AddressSpaceBudget::Claim>(AddressSpaceBudget::threadCost());
        pool->start([handedOut, starting]() mutable {
            handedOut->acquire();
            handedOut->release();
            // The thread's allocation arena, reserved now rather than while memory is short.
            void *volatile touch = std::malloc(16);
            std::free(touch);
            starting.reset();
        });
    }
    handedOut->release();
    poolThreads = threads;
    return true;
}

} // namespace QtPoolThreads
