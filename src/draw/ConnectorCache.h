#pragma once

#include "draw/ConnectorOutline.h"
#include "draw/TaperedConnector.h"

#include <QHash>
#include <QUuid>

// Keeps each edge's connector paths until the edge's geometry or style changes, so a redraw
// of an unchanged map computes no outline. Owned by the canvas; one entry per edge id.
class ConnectorCache
{
public:
    // The paths of the connector drawn for the edge; recomputed only when the connector differs
    // from the one cached. The reference stays valid until the next call that changes the cache.
    const ConnectorOutline &outline(const QUuid &edgeId, const TaperedConnector &connector);

    void remove(const QUuid &edgeId) { m_entries.remove(edgeId); }
    void clear() { m_entries.clear(); }
    qsizetype size() const { return m_entries.size(); }
    // How many outlines were computed so far (cache misses).
    qint64 computedCount() const { return m_computed; }

private:
    struct Entry
    {
        TaperedConnector connector;
        ConnectorOutline outline;
    };
    QHash<QUuid, Entry> m_entries;
    qint64 m_computed = 0;
};
