#pragma once

#include <memory>

// How many more threads the process can start now. Whether the system gives a thread can't be
// told from the limits alone: the process's own and its user's limits of threads, a container's
// limit of tasks and the address space for its stack are all shared with other threads and
// processes. So it is found by starting them.
namespace ThreadHeadroom {

// Up to `most` threads, started all at once, as every other thread of the process is started,
// and held, doing nothing, while it lives, so that nothing else takes their room meanwhile. Ends
// them as it goes, returning once the system has let them go, so that as many can start again.
class Held
{
public:
    explicit Held(int most);
    ~Held();
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;

    // How many started.
    int count() const;

private:
    struct Threads;
    std::unique_ptr<Threads> m_threads;
};

// Starts up to `most` threads and ends them (Held); returns how many started.
int measure(int most);

} // namespace ThreadHeadroom
