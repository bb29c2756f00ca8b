#pragma once

// Qt's painter and image conversions share large fills out to Qt's global thread pool and wait
// for them. Were the pool to start a thread then and fail (short of memory), it would lose the
// work and the painting would wait for ever, and the pool would count that thread as busy for
// good. Started up front, while there is room, and kept, the pool's threads are all there
// whenever painting needs them, so the pool never has to start one mid-export.
namespace QtPoolThreads {

// Starts every thread the global pool may have and keeps them from expiring. Returns at once:
// it waits for nothing.
void startAll();

} // namespace QtPoolThreads
