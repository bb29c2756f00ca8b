#include "interchange/QtPoolThreads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <cstdlib>
#include <memory>

namespace QtPoolThreads {

void startAll()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    if (!pool)
        return;
    // Kept idle for good; set first, so the threads start waiting with it.
    pool->setExpiryTimeout(-1);
    // Each task holds its thread until all are handed out, so the pool gives each one a thread
    // of its own, starting those it lacks. The one permit then passes from task to task.
    const auto handedOut = std::make_shared<QSemaphore>();
    for (int i = 0; i < pool->maxThreadCount(); ++i) {
        pool->start([handedOut] {
            handedOut->acquire();
            handedOut->release();
            // The thread's allocation arena, reserved now rather than while memory is short.
            void *volatile touch = std::malloc(16);
            std::free(touch);
        });
    }
    handedOut->release();
}

} // namespace QtPoolThreads
