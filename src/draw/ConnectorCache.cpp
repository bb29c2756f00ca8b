/*
 * Returns an edge's cached outline, recomputing it only when the stored connector differs from the
 * given one.
 */
#include "draw/ConnectorCache.h"

const ConnectorOutline &ConnectorCache::outline(const QUuid &edgeId, const TaperedConnector &connector)
{
    auto it = m_entries.find(edgeId);
    if (it != m_entries.end() && it->connector == connector)
        return it->outline;
    ++m_computed;
    Entry entry { connector, ConnectorOutline::of(connector) };
    // A changed edge is overwritten in place.
    if (it != m_entries.end()) {
        *it = std::move(entry);
        return it->outline;
    }
    return m_entries.insert(edgeId, std::move(entry))->outline;
}
