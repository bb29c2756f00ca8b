#pragma once

#include "layout/LayoutHierarchy.h"
#include "layout/LayoutResult.h"

#include <vector>

// The points a layout has placed so far, kept by slot of its hierarchy: a walk checks and
// sets them without hashing ids. Like LayoutResult, it remembers the order in which slots
// were first placed, and placing a slot again replaces its point in place.
class SlotPoints
{
public:
    explicit SlotPoints(const LayoutHierarchy &hierarchy);

    bool contains(qsizetype slot) const { return m_placed[size_t(slot)]; }
    void insert(qsizetype slot, Point point);

    // The points by id, in the order they were first placed.
    LayoutResult toResult() const;

private:
    const LayoutHierarchy &m_hierarchy;
    std::vector<bool> m_placed;
    std::vector<Point> m_points;
    std::vector<qsizetype> m_order; // slots, in the order first placed
};
