#pragma once

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QUuid>

#include <initializer_list>

// A set of ids that remembers insertion order, so "the first id the set yields" is the
// first one added and every walk over a selection is deterministic.
class OrderedIdSet
{
public:
    using const_iterator = QList<QUuid>::const_iterator;

    OrderedIdSet() = default;
    OrderedIdSet(std::initializer_list<QUuid> ids)
    {
        for (const QUuid &id : ids)
            insert(id);
    }
    static OrderedIdSet fromList(const QList<QUuid> &ids)
    {
        OrderedIdSet s;
        for (const QUuid &id : ids)
            s.insert(id);
        return s;
    }

    // Adds id at the end unless it is already present; true when it was added.
    bool insert(const QUuid &id)
    {
        if (m_members.contains(id))
            return false;
        m_members.insert(id);
        m_order.append(id);
        return true;
    }
    bool remove(const QUuid &id)
    {
        if (!m_members.remove(id))
            return false;
        m_order.removeOne(id);
        return true;
    }
    void clear()
    {
        m_members.clear();
        m_order.clear();
    }

    bool contains(const QUuid &id) const { return m_members.contains(id); }
    qsizetype size() const { return m_order.size(); }
    bool isEmpty() const { return m_order.isEmpty(); }
    // The first id added, or a null id for an empty set.
    QUuid first() const { return m_order.isEmpty() ? QUuid() : m_order.first(); }
    const QList<QUuid> &toList() const { return m_order; }
    const QSet<QUuid> &toSet() const { return m_members; }

    const_iterator begin() const { return m_order.cbegin(); }
    const_iterator end() const { return m_order.cend(); }

    // Same ids in the same order.
    friend bool operator==(const OrderedIdSet &a, const OrderedIdSet &b) { return a.m_order == b.m_order; }

private:
    QList<QUuid> m_order;
    QSet<QUuid> m_members;
};

Q_DECLARE_METATYPE(OrderedIdSet)
