#include "interchange/AddressSpaceBudget.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr qint64 kMiB = qint64(1) << 20;
// glibc reserves this much address space for each thread's allocation arena (64-bit).
constexpr qint64 kArenaReserve = 64 * kMiB;

std::mutex claimsMutex;
qint64 claimed = 0;

std::optional<qint64> softLimit(int resource)
{
    rlimit limit {};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return qint64(limit.rlim_cur);
}

// The process's mapped address space and data, in bytes, from the kernel's account of it. Read
// into the stack: this is asked exactly when the heap may have nothing left.
bool inUse(qint64 &addressSpace, qint64 &data)
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[8192];
    size_t length = 0;
    ssize_t n = 0;
    while (length < sizeof text - 1 && (n = ::read(fd, text + length, sizeof text - 1 - length)) > 0)
        length += size_t(n);
    ::close(fd);
    text[length] = 0;
    const auto kib = [&text](const char *field) -> qint64 {
        const char *at = std::strstr(text, field);
        return at ? std::strtoll(at + std::strlen(field), nullptr, 10) * 1024 : -1;
    };
    addressSpace = kib("\nVmSize:");
    data = kib("\nVmData:");
    return addressSpace >= 0 && data >= 0;
}

std::optional<qint64> room()
{
    const std::optional<qint64> asLimit = softLimit(RLIMIT_AS);
    const std::optional<qint64> dataLimit = softLimit(RLIMIT_DATA);
    if (!asLimit && !dataLimit)
        return std::nullopt;
    qint64 addressSpace = 0, data = 0;
    if (!inUse(addressSpace, data))
        return std::nullopt; // no telling how much is left: only a failed allocation stops the work
    qint64 left = std::numeric_limits<qint64>::max();
    if (asLimit)
        left = std::min(left, *asLimit - addressSpace);
    if (dataLimit)
        left = std::min(left, *dataLimit - data);
    return left;
}

} // namespace

qint64 AddressSpaceBudget::threadCost()
{
    // A thread's stack is the stack limit's size, or glibc's 32 MiB when that is unlimited.
    return softLimit(RLIMIT_STACK).value_or(32 * kMiB) + kArenaReserve;
}

std::optional<qint64> AddressSpaceBudget::unclaimedRoom()
{
    std::lock_guard lock(claimsMutex);
    const std::optional<qint64> left = room();
    if (!left)
        return std::nullopt;
    return *left - claimed;
}

AddressSpaceBudget::Claim::Claim(qint64 bytes)
{
    std::lock_guard lock(claimsMutex);
    const std::optional<qint64> left = room();
    if (!left) {
        m_granted = true;
        return;
    }
    if (*left - claimed < bytes)
        return;
    claimed += bytes;
    m_bytes = bytes;
    m_granted = true;
}

AddressSpaceBudget::Claim::~Claim()
{
    if (m_bytes == 0)
        return;
    std::lock_guard lock(claimsMutex);
    claimed -= m_bytes;
}
