#include "LayoutResult.h"

std::optional<Point> LayoutResult::value(const QUuid &id) const
{
    const auto it = m_index.constFind(id);
    if (it == m_index.cend())
        return std::nullopt;
    return m_entries.at(*it).point;
}

void LayoutResult::insert(const QUuid &id, Point point)
{
    const auto it = m_index.constFind(id);
    if (it != m_index.cend()) {
        m_entries[*it].point = point;
        return;
    }
    m_index.insert(id, m_entries.size());
    m_entries.append({ id, point });
}

void LayoutResult::reserve(qsizetype n)
{
    m_entries.reserve(n);
    m_index.reserve(n);
}

void LayoutResult::translate(double dx, double dy)
{
    for (Entry &e : m_entries)
        e.point = Point(e.point.x + dx, e.point.y + dy);
}

bool operator==(const LayoutResult &a, const LayoutResult &b)
{
    if (a.size() != b.size())
        return false;
    for (const LayoutResult::Entry &e : a.m_entries) {
        const auto it = b.m_index.constFind(e.id);
        if (it == b.m_index.cend() || !(b.m_entries.at(*it).point == e.point))
            return false;
    }
    return true;
}
