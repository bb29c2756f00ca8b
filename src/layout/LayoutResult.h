#pragma once

#include "model/Geometry.h"

#include <QHash>
#include <QList>
#include <QUuid>

#include <optional>

// The points a layout computes: topic id to the topic's new centre.
//
// Entries are kept in a list, in the order the algorithm first placed each id (so iterating
// is deterministic and cheap). Lookups go from id to slot by a hash and from slot to list
// position by a list: a layout hands over the slot hash its walk already built (SlotPoints)
// instead of hashing every id once more. Placing an id again replaces its point and keeps its
// place in the order. Two results are equal when they map the same ids to exactly the same
// points, whatever the order.
class LayoutResult
{
public:
    struct Entry
    {
        QUuid id;
        Point point;

        friend bool operator==(const Entry &, const Entry &) = default;
    };

    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }
    bool contains(const QUuid &id) const { return find(id) != nullptr; }
    std::optional<Point> value(const QUuid &id) const;

    // Sets the point of id: appended when id is new, replaced in place otherwise.
    void insert(const QUuid &id, Point point);
    void reserve(qsizetype n);
    // Moves every point by (dx, dy).
    void translate(double dx, double dy);

    const QList<Entry> &entries() const { return m_entries; }
    QList<Entry>::const_iterator begin() const { return m_entries.cbegin(); }
    QList<Entry>::const_iterator end() const { return m_entries.cend(); }

    friend bool operator==(const LayoutResult &a, const LayoutResult &b);

private:
    friend class SlotPoints;

    // The entry of id, or nullptr when it has none.
    const Entry *find(const QUuid &id) const;

    QList<Entry> m_entries;
    QHash<QUuid, qsizetype> m_slots; // id -> slot; may hold ids without an entry
    QList<qsizetype> m_entryOfSlot; // slot -> position in m_entries, -1 for none
};
