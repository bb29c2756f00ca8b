#include "interchange/QtPoolThreads.h"

#include "interchange/AddressSpaceBudget.h"
#include "interchange/WorkerThreads.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace QtPoolThreads {

namespace {

int threadsToHave()
{
    const std::optional<qint64> room = AddressSpaceBudget::unclaimedRoom();
    if (!room)
        return std::max(1, QThread::idealThreadCount());
    return *room >= AddressSpaceBudget::threadCost() + WorkerThreads::kWorkingRoom ? 1 : 0;
}

} // namespace

bool startAll()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    if (!pool)
        return false;
    const int threads = threadsToHave();
    if (threads == 0)
        return false; // starting one would fail, and leave the pool waiting for it for good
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
    return true;
}

} // namespace QtPoolThreads
