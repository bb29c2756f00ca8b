#include "interchange/QtPoolThreads.h"

#include "interchange/AddressSpaceBudget.h"
#include "interchange/ThreadHeadroom.h"
#include "interchange/WorkerThreads.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace QtPoolThreads {

namespace {

// The threads left to start beside the pool's under a limit of threads: Qt's D-Bus connection,
// the two that decode pictures and one for a network request or a file dialog.
constexpr int kLeftForOthers = 4;

std::mutex startingMutex;
int poolThreads = 0; // started by the first call that could, and kept
std::atomic<bool> threadLost { false };

// Qt's pool says nothing of a thread the system refused it but the warning it logs then, on the
// thread that asked.
thread_local bool startingOne = false;
thread_local bool refused = false;
QtMessageHandler passOn = nullptr;

void noteRefusal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (startingOne && message.startsWith(QLatin1String("QThread::start: Thread creation error")))
        refused = true;
    if (passOn)
        passOn(type, context, message);
}

int threadsToHave()
{
    const std::optional<qint64> room = AddressSpaceBudget::unclaimedRoom();
    if (!room)
        return std::max(1, QThread::idealThreadCount());
    return *room >= AddressSpaceBudget::threadCost() + WorkerThreads::kWorkingRoom ? 1 : 0;
}

// Holds its thread until all are handed out, so that the pool gives each task a thread of its
// own; the one permit then passes from task to task.
std::function<void()> holdingTask(
    const std::shared_ptr<QSemaphore> &handedOut, const std::shared_ptr<std::optional<AddressSpaceBudget::Claim>> &room)
{
    return [handedOut, room] {
        handedOut->acquire();
        handedOut->release();
        // The thread's allocation arena, reserved now rather than while memory is short.
        void *volatile touch = std::malloc(16);
        std::free(touch);
        room->reset();
    };
}

// Starts one more pool thread, holding it. False when the system has none to give: when it
// refuses the pool's own (another process took the last one meanwhile), that thread is given
// back to the pool's count, so that painting never waits behind it.
bool startOne(QThreadPool *pool, const std::shared_ptr<QSemaphore> &handedOut)
{
    // One of its own first: when there is none, the pool is never asked for one.
    if (ThreadHeadroom::measure(1) == 0)
        return false;
    const auto room
        = std::make_shared<std::optional<AddressSpaceBudget::Claim>>(std::in_place, AddressSpaceBudget::threadCost());
    passOn = qInstallMessageHandler(noteRefusal);
    startingOne = true;
    refused = false;
    pool->start(holdingTask(handedOut, room));
    startingOne = false;
    qInstallMessageHandler(passOn);
    if (!refused)
        return true;
    room->reset();
    pool->releaseThread();
    threadLost = true;
    return false;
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
    // Started once: later, the threads started as they are needed may be starting meanwhile.
    if (poolThreads > 0) {
        pool->setMaxThreadCount(std::min(wanted, poolThreads));
        return true;
    }
    // Kept idle for good; set first, so the threads start waiting with it.
    pool->setExpiryTimeout(-1);
    // Room for every task to start a thread of its own.
    pool->setMaxThreadCount(wanted);
    // Each thread started is one the pool has: the threads that measure what the system gives
    // are the pool's own, so that another process that takes threads meanwhile takes none the
    // pool counts.
    const auto handedOut = std::make_shared<QSemaphore>();
    int started = 0;
    {
        // Under a limit of threads, a few are held meanwhile for the threads started later as they
        // are needed (not under an address-space limit, where each would take room).
        const ThreadHeadroom::Held others(wanted > 1 ? kLeftForOthers : 0);
        while (started < wanted && startOne(pool, handedOut))
            ++started;
    }
    // Painting can't do without one: when the others took every thread there was, it takes one.
    if (started == 0 && !threadLost && startOne(pool, handedOut))
        started = 1;
    // Never more than these, so the pool never starts a thread while the room is in use.
    pool->setMaxThreadCount(std::max(started, 1));
    handedOut->release();
    poolThreads = started;
    return started > 0;
}

bool lostAThread()
{
    return threadLost;
}

} // namespace QtPoolThreads
