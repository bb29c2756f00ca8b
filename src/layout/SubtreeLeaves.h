#pragma once

#include "layout/LayoutHierarchy.h"

#include <span>
#include <vector>

// The number of leaves below each topic of a hierarchy (1 for a topic without children), kept
// by slot, which sizes the wedges of the radial layout. Counts are doubles: where branches
// rejoin, the count doubles with every rejoining level and would overflow any integer, while a
// double stays exact up to 2^53 and only rounds beyond.
class SubtreeLeaves
{
public:
    explicit SubtreeLeaves(const LayoutHierarchy &hierarchy);

    // Counts the subtree below slot, remembering every count on the way; a cycle back to a
    // topic still being counted counts 1. Walks with its own stack, in the order of a
    // recursive count.
    double count(qsizetype slot);
    // The remembered count of slot; 1 for a slot not counted.
    double of(qsizetype slot) const { return isCounted(slot) ? m_counts[size_t(slot)] : 1; }
    // The sum of the counts of topics (slots), in their order.
    double sum(std::span<const qsizetype> topics) const;

    bool isCounted(qsizetype slot) const { return m_counts[size_t(slot)] != 0; }
    // Takes count as already known for slot, or treats slot as being counted.
    void setCount(qsizetype slot, double count) { m_counts[size_t(slot)] = count; }
    void setInProgress(qsizetype slot) { m_inProgress[size_t(slot)] = true; }

private:
    const LayoutHierarchy &m_hierarchy;
    std::vector<double> m_counts; // 0 until counted: every count is at least 1
    std::vector<bool> m_inProgress;
};
