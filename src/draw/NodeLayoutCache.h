#pragma once

#include "draw/NodeLayout.h"
#include "draw/NodeMetrics.h"

#include "model/Node.h"

#include <QHash>
#include <QUuid>

// Keeps each topic's layout (measured text, decoded image) until a field that shapes it changes,
// so redrawing an unchanged topic measures and decodes nothing. Owned by the canvas.
class NodeLayoutCache
{
public:
    // The layout of the topic; recomputed only when its title, emoji, icon, image, slant, metrics
    // or editing state differ from the cached one. Valid until the next call that changes the cache.
    const NodeLayout &layout(const Node &node, const NodeMetrics &metrics, bool isEditing);

    void remove(const QUuid &nodeId) { m_entries.remove(nodeId); }
    void clear() { m_entries.clear(); }
    qsizetype size() const { return m_entries.size(); }
    // How many layouts were computed so far (cache misses).
    qint64 computedCount() const { return m_computed; }

private:
    struct Key
    {
        QString title;
        std::optional<QString> emoji;
        std::optional<IconRef> icon;
        std::optional<QString> imageData;
        bool italic = false;
        NodeMetrics metrics;
        bool isEditing = false;

        friend bool operator==(const Key &, const Key &) = default;
    };
    struct Entry
    {
        Key key;
        NodeLayout layout;
    };
    QHash<QUuid, Entry> m_entries;
    qint64 m_computed = 0;
};
