#include "layout/SubtreeLeaves.h"

SubtreeLeaves::SubtreeLeaves(const LayoutHierarchy &hierarchy)
    : m_hierarchy(hierarchy)
    , m_counts(size_t(hierarchy.slotCount()), 0)
    , m_inProgress(size_t(hierarchy.slotCount()), false)
{
}

double SubtreeLeaves::count(qsizetype slot)
{
    // A topic being counted: its children, the next one to count, and the sum so far.
    struct Frame
    {
        qsizetype slot;
        std::span<const qsizetype> children;
        size_t next;
        double sum;
    };
    std::vector<Frame> stack;
    double last = 0; // the count the latest finished call returned

    auto enter = [&](qsizetype topic) {
        if (isCounted(topic)) {
            last = m_counts[size_t(topic)];
            return;
        }
        if (m_inProgress[size_t(topic)]) {
            last = 1;
            return;
        }
        m_inProgress[size_t(topic)] = true;
        stack.push_back({ topic, m_hierarchy.childSlots(topic), 0, 0 });
    };

    enter(slot);
    while (!stack.empty()) {
        Frame &top = stack.back();
        if (top.next > 0)
            top.sum += last; // the count of the child entered before
        if (top.next < top.children.size()) {
            const qsizetype child = top.children[top.next++];
            enter(child); // its count is folded in when this frame is on top again
            continue;
        }
        const double total = top.children.empty() ? 1 : top.sum;
        m_counts[size_t(top.slot)] = total;
        m_inProgress[size_t(top.slot)] = false;
        stack.pop_back();
        last = total;
    }
    return last;
}

double SubtreeLeaves::sum(std::span<const qsizetype> topics) const
{
    double total = 0;
    for (const qsizetype slot : topics)
        total += of(slot);
    return total;
}
