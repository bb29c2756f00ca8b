#pragma once

// Qt's painter and image conversions share large fills out to Qt's global thread pool and wait
// for them. Were the pool to start a thread then and fail (short of memory, or past a limit of
// threads), it would lose the work and the painting would wait for ever, and the pool would count
// that thread as busy for good, so that the application, which waits for the pool's threads when
// it quits, would never end. Started up front, only as many as there is room for, and kept, the
// pool's threads are all there whenever painting needs them, and the pool never has to start one
// later. The application starts them as it starts (the window paints and pictures are scaled
// through the same pool), and an export again.
namespace QtPoolThreads {

// Starts the threads the global pool is to have, keeps them from expiring and holds the pool to
// them: one per core, or under an address-space limit one (the room goes to the export's own
// rendering threads, which start as many as fit), and none when there is no room for it beside
// the rendering. They start one at a time, each once a thread of the process's own has shown
// there is one to have, until there are enough or the system gives no more. Under a limit of
// threads, a few are held meanwhile for the threads started later as they are needed (Qt's D-Bus
// connection above all, without which the window's menus and the keyring wait for ever), and the
// pool takes what is left, but at least one. That is done once: a later call holds the pool to
// the threads it has, or fewer. Returns whether the pool has its threads: painting must not start
// without them. Returns once they are started, waiting for none of them to run; until one has
// run and reserved its allocation arena, the room it takes stays claimed (AddressSpaceBudget).
bool startAll();

// Whether the system refused a thread the pool asked for, between the check that there was one
// and the pool's start (another process took it): the pool no longer counts it as working, but
// still waits for it, for ever, when it is shut down with the application.
bool lostAThread();

} // namespace QtPoolThreads
