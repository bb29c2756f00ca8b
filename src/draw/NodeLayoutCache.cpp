#include "draw/NodeLayoutCache.h"

const NodeLayout &NodeLayoutCache::layout(const Node &node, const NodeMetrics &metrics, bool isEditing)
{
    Key key { node.title, node.emoji, node.icon, node.imageData, node.style.italic, metrics, isEditing };
    auto it = m_entries.find(node.id);
    if (it != m_entries.end() && it->key == key)
        return it->layout;
    ++m_computed;
    Entry entry { std::move(key), NodeLayout::compute(node, metrics, isEditing, m_decoding) };
    if (it != m_entries.end()) {
        *it = std::move(entry);
        return it->layout;
    }
    return m_entries.insert(node.id, std::move(entry))->layout;
}

void NodeLayoutCache::setImageDecoding(const NodeLayout::ImageDecoding &decoding)
{
    if (decoding == m_decoding)
        return;
    m_decoding = decoding;
    m_entries.clear();
}

void NodeLayoutCache::forgetAwaitingPictures()
{
    m_entries.removeIf([](QHash<QUuid, Entry>::iterator it) { return it->layout.awaitingPicture; });
}
