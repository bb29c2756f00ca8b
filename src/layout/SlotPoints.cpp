/*
 * Keeps one point per slot in vectors sized by slot count, plus the slots in first-placed order,
 * which toResult turns into id-keyed entries.
 */
#include "layout/SlotPoints.h"

SlotPoints::SlotPoints(const LayoutHierarchy &hierarchy)
    : m_hierarchy(hierarchy)
    , m_placed(size_t(hierarchy.slotCount()), false)
    , m_points(size_t(hierarchy.slotCount()))
{
    m_order.reserve(size_t(hierarchy.nodeSlots.size()));
}

void SlotPoints::insert(qsizetype slot, Point point)
{
    // Only a first placement joins m_order, so a slot placed again keeps its position in the
    // result.
    if (!m_placed[size_t(slot)]) {
        m_placed[size_t(slot)] = true;
        m_order.push_back(slot);
    }
    m_points[size_t(slot)] = point;
}

LayoutResult SlotPoints::toResult() const
{
    // The result shares the hierarchy's slot hash (an implicitly shared copy), so no id is hashed here.
    LayoutResult result;
    result.m_slots = m_hierarchy.slotIndex;
    result.m_entryOfSlot.fill(-1, m_hierarchy.slotCount());
    result.m_entries.reserve(qsizetype(m_order.size()));
    for (const qsizetype slot : m_order) {
        // Taken before the append, so it is the index the new entry gets.
        result.m_entryOfSlot[slot] = result.m_entries.size();
        result.m_entries.append({ m_hierarchy.ids.at(slot), m_points[size_t(slot)] });
    }
    return result;
}
