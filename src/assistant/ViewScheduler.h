#pragma once

#include <QObject>

#include <functional>

// Runs work on the main thread after a delay, unless context has gone by then. The AI views
// take one so tests can run their delayed steps (focus, polling) when they choose instead of
// waiting on the clock.
using ViewScheduler = std::function<void(int delayMs, QObject *context, std::function<void()> work)>;

namespace ViewSchedulers {

// A single-shot timer on the event loop.
ViewScheduler timer();

} // namespace ViewSchedulers
