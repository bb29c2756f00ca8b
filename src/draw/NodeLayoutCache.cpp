/*
 * Reuses a topic's layout, found by its id, only while every field that shapes it is unchanged;
 * otherwise it recomputes and replaces it.
 */
#include "draw/NodeLayoutCache.h"

const NodeLayout &NodeLayoutCache::layout(const Node &node, const NodeMetrics &metrics, bool isEditing)
{
    Key key { node.title, node.emoji, node.icon, node.imageData, node.style.italic, metrics, isEditing };
    auto it = m_entries.find(node.id);
    if (it != m_entries.end() && it->key == key)
        return it->layout;
    ++m_computed;
    Entry entry { std::move(key), NodeLayout::compute(node, metrics, isEditing) };
    // A changed topic overwrites its entry instead of adding one.
    if (it != m_entries.end()) {
        *it = std::move(entry);
        return it->layout;
    }
    return m_entries.insert(node.id, std::move(entry))->layout;
}
