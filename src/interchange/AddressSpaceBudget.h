#pragma once

#include <QtGlobal>

#include <optional>

// The room the process has left to map under its address-space and data limits (setrlimit's
// RLIMIT_AS and RLIMIT_DATA), shared out among work running at once. Short of that room an
// allocation fails wherever it happens, and Qt's containers and painter don't survive a failed
// allocation: work that would need more than is left must not start. Work claims the room it
// will need before it starts and gives it back when it ends, so threads running at once never
// count the same room twice. With no limit set, every claim is granted.
class AddressSpaceBudget
{
public:
    // What a thread costs before it does anything: its stack and the allocator's arena that its
    // first allocation reserves.
    static qint64 threadCost();

    // The room left now, in bytes, less what is claimed; nothing when no limit is set.
    static std::optional<qint64> unclaimedRoom();

    // Holds `bytes` of the room while it lives, if they were there.
    class Claim
    {
    public:
        explicit Claim(qint64 bytes);
        ~Claim();
        Claim(const Claim &) = delete;
        Claim &operator=(const Claim &) = delete;

        bool granted() const { return m_granted; }

    private:
        qint64 m_bytes = 0;
        bool m_granted = false;
    };
};
