#pragma once

#include "panels/OutlineRow.h"

#include <QHash>
#include <QList>
#include <QUuid>

#include <algorithm>
#include <iterator>

// The outline rows the user has collapsed, each remembered by its path of topic ids from its
// root row. Every other row is expanded.
class OutlineExpansion
{
public:
    // The identity of a child row below a row with identity parentKey (0 above root rows).
    static quint64 childKey(quint64 parentKey, const QUuid &id);

    // Whether the row with this identity and path is collapsed; path is asked for only when
    // the identity matches a collapsed row, so most rows cost one hash lookup.
    template <typename PathOf> bool isCollapsed(quint64 key, PathOf pathOf) const
    {
        const auto range = m_collapsed.equal_range(key);
        if (range.first == range.second)
            return false;
        const QList<QUuid> path = pathOf();
        return std::any_of(range.first, range.second, [&](const QList<QUuid> &p) { return p == path; });
    }

    void collapse(quint64 key, const QList<QUuid> &path);
    void expand(quint64 key, const QList<QUuid> &path);
    // Forgets every collapsed row for which keep says false.
    template <typename Keep> void retain(Keep keep)
    {
        for (auto it = m_collapsed.begin(); it != m_collapsed.end();)
            it = keep(it.key(), it.value()) ? std::next(it) : m_collapsed.erase(it);
    }
    qsizetype collapsedCount() const { return m_collapsed.size(); }

private:
    QMultiHash<quint64, QList<QUuid>> m_collapsed;
};
