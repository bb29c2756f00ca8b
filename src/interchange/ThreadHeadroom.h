#pragma once

// How many more threads the process can start now. Whether the system gives a thread can't be
// told from the limits alone: the process's own and its user's limits of threads, a container's
// limit of tasks and the address space for its stack are all shared with other threads and
// processes. So it is found by starting them.
namespace ThreadHeadroom {

// Starts up to `most` threads, all at once, as every other thread of the process is started,
// then ends them and returns once the system has let them go, so that as many can start again.
// Returns how many started.
int measure(int most);

} // namespace ThreadHeadroom
