/*
 * Wraps QTimer::singleShot as the scheduler used outside tests.
 */
#include "assistant/ViewScheduler.h"

#include <QTimer>

ViewScheduler ViewSchedulers::timer()
{
    return [](int delayMs, QObject *context, std::function<void()> work) {
        QTimer::singleShot(delayMs, context, std::move(work));
    };
}
