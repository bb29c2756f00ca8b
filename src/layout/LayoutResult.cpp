/*
 * Keeps points in first-placement order, found by id to slot through the hash, then slot to list
 * position through m_entryOfSlot, where -1 means no point.
 */
#include "layout/LayoutResult.h"

const LayoutResult::Entry *LayoutResult::find(const QUuid &id) const
{
    const auto it = m_slots.constFind(id);
    if (it == m_slots.cend())
        return nullptr;
    const qsizetype position = m_entryOfSlot.at(*it);
    // A slot the hash knows but still marked -1 reads as absent.
    return position < 0 ? nullptr : &m_entries.at(position);
}

std::optional<Point> LayoutResult::value(const QUuid &id) const
{
    const Entry *entry = find(id);
    if (!entry)
        return std::nullopt;
    return entry->point;
}

void LayoutResult::insert(const QUuid &id, Point point)
{
    auto it = m_slots.constFind(id);
    if (it == m_slots.cend()) {
        // A new id gets the next slot, marked -1 until the lines below give it a position.
        it = m_slots.insert(id, m_entryOfSlot.size());
        m_entryOfSlot.append(-1);
    }
    qsizetype &position = m_entryOfSlot[*it];
    // Placing an id again keeps its position, so the order stays that of first placement.
    if (position >= 0) {
        m_entries[position].point = point;
        return;
    }
    position = m_entries.size();
    m_entries.append({ id, point });
}

void LayoutResult::reserve(qsizetype n)
{
    m_entries.reserve(n);
    m_slots.reserve(n);
    m_entryOfSlot.reserve(n);
}

void LayoutResult::translate(double dx, double dy)
{
    for (Entry &e : m_entries)
        e.point = Point(e.point.x + dx, e.point.y + dy);
}

bool operator==(const LayoutResult &a, const LayoutResult &b)
{
    if (a.size() != b.size())
        return false;
    // Equal sizes plus each entry of a found in b with the same point suffice, since insert never
    // stores an id twice.
    for (const LayoutResult::Entry &e : a.m_entries) {
        const LayoutResult::Entry *other = b.find(e.id);
        if (!other || !(other->point == e.point))
            return false;
    }
    return true;
}
