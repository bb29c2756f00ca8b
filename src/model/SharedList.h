#pragma once

#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QSharedData>

#include <algorithm>
#include <iterator>
#include <utility>

// An ordered list of values that is shared twice over: copying the list copies nothing
// (the pointer array is implicitly shared), and changing one element copies only the
// pointer array (one pointer per element) and that one element. Whole-map undo snapshots
// therefore share every topic that an edit did not touch.
//
// Reading goes through const references; writing through set(), mutableAt() or append().
template <typename T>
class SharedList
{
    struct Box : QSharedData
    {
        explicit Box(T v) : value(std::move(v)) {}
        Box(const Box &other) : QSharedData(other), value(other.value) {}
        T value;
    };
    using Ptr = QExplicitlySharedDataPointer<Box>;

public:
    using value_type = T;
    using size_type = qsizetype;

    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = qsizetype;
        using pointer = const T *;
        using reference = const T &;

        const_iterator() = default;
        explicit const_iterator(typename QList<Ptr>::const_iterator it) : m_it(it) {}
        reference operator*() const { return (*m_it)->value; }
        pointer operator->() const { return &(*m_it)->value; }
        reference operator[](difference_type n) const { return m_it[n]->value; }
        const_iterator &operator++() { ++m_it; return *this; }
        const_iterator operator++(int) { auto c = *this; ++m_it; return c; }
        const_iterator &operator--() { --m_it; return *this; }
        const_iterator operator--(int) { auto c = *this; --m_it; return c; }
        const_iterator &operator+=(difference_type n) { m_it += n; return *this; }
        const_iterator &operator-=(difference_type n) { m_it -= n; return *this; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b) { return a.m_it - b.m_it; }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.m_it == b.m_it; }
        friend auto operator<=>(const const_iterator &a, const const_iterator &b) { return a.m_it <=> b.m_it; }

    private:
        typename QList<Ptr>::const_iterator m_it;
    };
    using iterator = const_iterator;

    SharedList() = default;
    SharedList(std::initializer_list<T> values)
    {
        m_items.reserve(qsizetype(values.size()));
        for (const T &v : values)
            append(v);
    }

    qsizetype size() const { return m_items.size(); }
    qsizetype count() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    bool empty() const { return m_items.isEmpty(); }

    const T &at(qsizetype i) const { return m_items.at(i)->value; }
    const T &operator[](qsizetype i) const { return m_items.at(i)->value; }
    const T &first() const { return m_items.first()->value; }
    const T &last() const { return m_items.last()->value; }

    const_iterator begin() const { return const_iterator(m_items.cbegin()); }
    const_iterator end() const { return const_iterator(m_items.cend()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // Element i for writing: copied first when another list still shares it.
    T &mutableAt(qsizetype i)
    {
        Ptr &p = m_items[i];
        p.detach();
        return p->value;
    }

    void set(qsizetype i, T value) { m_items[i] = Ptr(new Box(std::move(value))); }
    void append(T value) { m_items.append(Ptr(new Box(std::move(value)))); }
    void append(const SharedList &other) { m_items.append(other.m_items); }
    void push_back(T value) { append(std::move(value)); }
    void prepend(T value) { m_items.prepend(Ptr(new Box(std::move(value)))); }
    void insert(qsizetype i, T value) { m_items.insert(i, Ptr(new Box(std::move(value)))); }
    void removeAt(qsizetype i) { m_items.removeAt(i); }
    void clear() { m_items.clear(); }
    void reserve(qsizetype n) { m_items.reserve(n); }

    // Removes every element for which pred(element) is true; the rest keep their order.
    template <typename Pred>
    qsizetype removeIf(Pred pred)
    {
        return m_items.removeIf([&](const Ptr &p) { return pred(std::as_const(p->value)); });
    }

    // Index of the first element for which pred is true, or -1.
    template <typename Pred>
    qsizetype indexWhere(Pred pred) const
    {
        for (qsizetype i = 0; i < m_items.size(); ++i)
            if (pred(m_items.at(i)->value))
                return i;
        return -1;
    }

    // True when both lists hold the very same element objects (a cheap "unchanged" test).
    bool sharesStorageWith(const SharedList &other) const
    {
        if (m_items.size() != other.m_items.size())
            return false;
        for (qsizetype i = 0; i < m_items.size(); ++i)
            if (m_items.at(i).data() != other.m_items.at(i).data())
                return false;
        return true;
    }

    QList<T> toList() const
    {
        QList<T> out;
        out.reserve(size());
        for (const T &v : *this)
            out.append(v);
        return out;
    }
    static SharedList fromList(const QList<T> &values)
    {
        SharedList out;
        out.reserve(values.size());
        for (const T &v : values)
            out.append(v);
        return out;
    }

    friend bool operator==(const SharedList &a, const SharedList &b)
    {
        if (a.m_items.size() != b.m_items.size())
            return false;
        for (qsizetype i = 0; i < a.m_items.size(); ++i) {
            const Box *x = a.m_items.at(i).data();
            const Box *y = b.m_items.at(i).data();
            if (x != y && !(x->value == y->value))
                return false;
        }
        return true;
    }

private:
    QList<Ptr> m_items;
};
