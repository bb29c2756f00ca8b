/*
 * Finds the first TIFF directory from the header's offset and checks that all its entries lie
 * within the bytes. entry then scans those entries in order and stops at the first one with the
 * tag.
 */
#include "draw/TiffDirectory.h"

#include <QtEndian>

namespace {

constexpr qint64 kEntryBytes = 12;

bool has(QByteArrayView bytes, qint64 at, qint64 count)
{
    // Written as at <= size − count so that at + count cannot overflow; size 10, at 8, count 4
    // fails because 8 > 6.
    return at >= 0 && count >= 0 && at <= bytes.size() - count;
}

} // namespace

TiffDirectory::TiffDirectory(QByteArrayView tiff, bool little, qint64 at, qint64 entries)
    : m_tiff(tiff)
    , m_little(little)
    , m_at(at)
    , m_entries(entries)
{
}

std::optional<TiffDirectory> TiffDirectory::first(QByteArrayView tiff)
{
    const bool little = tiff.startsWith("II");
    // The 32-bit directory offset at byte 4 must be present.
    if ((!little && !tiff.startsWith("MM")) || !has(tiff, 4, 4))
        return std::nullopt;
    TiffDirectory directory(tiff, little, 0, 0);
    const qint64 at = directory.u32(4);
    if (!has(tiff, at, 2))
        return std::nullopt;
    const qint64 entries = directory.u16(at);
    // The count is at most 65535, so the product cannot overflow.
    if (!has(tiff, at + 2, kEntryBytes * entries))
        return std::nullopt;
    return TiffDirectory(tiff, little, at, entries);
}

std::optional<TiffDirectory::Entry> TiffDirectory::entry(quint32 tag) const
{
    for (qint64 i = 0; i < m_entries; ++i) {
        const qint64 at = m_at + 2 + kEntryBytes * i;
        if (u16(at) != tag)
            continue;
        Entry found;
        found.type = u16(at + 2);
        // The value field starts at byte 8 of the entry; a SHORT is read from its first two bytes.
        found.number = found.type == shortType ? u16(at + 8) : found.type == longType ? u32(at + 8) : 0;
        return found;
    }
    return std::nullopt;
}

quint32 TiffDirectory::u16(qint64 at) const
{
    // This does no bounds check: callers read only offsets that first has already checked.
    const char *p = m_tiff.data() + at;
    return m_little ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
}

quint32 TiffDirectory::u32(qint64 at) const
{
    const char *p = m_tiff.data() + at;
    return m_little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
}
