#include "model/MapWrites.h"

#include <atomic>

namespace MapWrites {

namespace {

std::atomic<int> underway { 0 };
std::atomic<unsigned> endedCount { 0 };
static_assert(
    std::atomic<int>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free, "read from a signal handler");

} // namespace

Underway::Underway()
{
    underway.fetch_add(1);
}

Underway::~Underway()
{
    // Counted as ended first, so that a handler never sees none underway and none newly ended.
    endedCount.fetch_add(1);
    underway.fetch_sub(1);
}

bool anyUnderway()
{
    return underway.load() > 0;
}

unsigned ended()
{
    return endedCount.load();
}

} // namespace MapWrites
