#pragma once

// Whether a map is being written, and how many writes have ended, on any thread. Read from a
// signal handler: a quit signal taken while a map is written must wait for the write, however
// long the disk takes, rather than be taken for a process stuck for good.
namespace MapWrites {

// Counts a map's write while it lives.
class Underway
{
public:
    Underway();
    ~Underway();
    Underway(const Underway &) = delete;
    Underway &operator=(const Underway &) = delete;
};

// Safe to call in a signal handler.
bool anyUnderway();
// How many writes have ended so far; safe to call in a signal handler.
unsigned ended();

} // namespace MapWrites
