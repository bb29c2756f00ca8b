#pragma once

#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QSharedData>

#include <algorithm>
#include <iterator>
#include <utility>

// An ordered list of values shared at three levels, so that whole-map undo snapshots cost
// almost nothing: copying the list copies nothing; changing one element copies the small
// array of chunk handles, the one chunk of 64 element pointers that holds it, and that one
// element. Every element an edit did not touch stays shared between the copies.
//
// Reading goes through const references; writing through set(), mutableAt(), append() and
// the removal functions.
template <typename T> class SharedList
{
    struct Box : QSharedData
    {
        explicit Box(T v)
            : value(std::move(v))
        {
        }
        Box(const Box &other)
            : QSharedData(other)
            , value(other.value)
        {
        }
        T value;
    };
    using Ptr = QExplicitlySharedDataPointer<Box>;
    using Chunk = QList<Ptr>;

    static constexpr qsizetype ChunkShift = 6;
    static constexpr qsizetype ChunkSize = qsizetype(1) << ChunkShift;
    static constexpr qsizetype ChunkMask = ChunkSize - 1;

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
        const_iterator(const SharedList *list, qsizetype i)
            : m_list(list)
            , m_i(i)
        {
        }
        reference operator*() const { return m_list->at(m_i); }
        pointer operator->() const { return &m_list->at(m_i); }
        reference operator[](difference_type n) const { return m_list->at(m_i + n); }
        const_iterator &operator++()
        {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int)
        {
            auto c = *this;
            ++m_i;
            return c;
        }
        const_iterator &operator--()
        {
            --m_i;
            return *this;
        }
        const_iterator operator--(int)
        {
            auto c = *this;
            --m_i;
            return c;
        }
        const_iterator &operator+=(difference_type n)
        {
            m_i += n;
            return *this;
        }
        const_iterator &operator-=(difference_type n)
        {
            m_i -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b) { return a.m_i - b.m_i; }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.m_i == b.m_i; }
        friend auto operator<=>(const const_iterator &a, const const_iterator &b) { return a.m_i <=> b.m_i; }

    private:
        const SharedList *m_list = nullptr;
        qsizetype m_i = 0;
    };
    using iterator = const_iterator;

    SharedList() = default;
    SharedList(std::initializer_list<T> values)
    {
        for (const T &v : values)
            append(v);
    }

    qsizetype size() const { return m_size; }
    qsizetype count() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    bool empty() const { return m_size == 0; }

    const T &at(qsizetype i) const
    {
        Q_ASSERT(i >= 0 && i < m_size);
        return m_chunks.at(i >> ChunkShift).at(i & ChunkMask)->value;
    }
    const T &operator[](qsizetype i) const { return at(i); }
    const T &first() const { return at(0); }
    const T &last() const { return at(m_size - 1); }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // Element i for writing: copied first when another list still shares it.
    T &mutableAt(qsizetype i)
    {
        Q_ASSERT(i >= 0 && i < m_size);
        Ptr &p = m_chunks[i >> ChunkShift][i & ChunkMask];
        p.detach();
        return p->value;
    }

    void set(qsizetype i, T value)
    {
        Q_ASSERT(i >= 0 && i < m_size);
        m_chunks[i >> ChunkShift][i & ChunkMask] = Ptr(new Box(std::move(value)));
    }

    void append(T value) { appendPtr(Ptr(new Box(std::move(value)))); }
    void append(const SharedList &other)
    {
        for (qsizetype i = 0; i < other.m_size; ++i)
            appendPtr(other.ptrAt(i));
    }
    void push_back(T value) { append(std::move(value)); }
    void prepend(T value) { insert(0, std::move(value)); }

    void insert(qsizetype i, T value)
    {
        Q_ASSERT(i >= 0 && i <= m_size);
        if (i == m_size) {
            append(std::move(value));
            return;
        }
        QList<Ptr> tail = takeTailFrom(i);
        appendPtr(Ptr(new Box(std::move(value))));
        for (Ptr &p : tail)
            appendPtr(std::move(p));
    }

    void removeAt(qsizetype i)
    {
        Q_ASSERT(i >= 0 && i < m_size);
        QList<Ptr> tail = takeTailFrom(i);
        for (qsizetype k = 1; k < tail.size(); ++k)
            appendPtr(std::move(tail[k]));
    }

    void clear()
    {
        m_chunks.clear();
        m_size = 0;
    }
    void reserve(qsizetype n) { m_chunks.reserve((n + ChunkMask) >> ChunkShift); }

    // Removes every element for which pred(element) is true; the rest keep their order.
    // Elements before the first removed one are not touched.
    template <typename Pred> qsizetype removeIf(Pred pred)
    {
        const qsizetype first = indexWhere(pred);
        if (first < 0)
            return 0;
        const QList<Ptr> tail = takeTailFrom(first);
        qsizetype removed = 0;
        for (const Ptr &p : tail) {
            if (pred(std::as_const(p->value)))
                ++removed;
            else
                appendPtr(p);
        }
        return removed;
    }

    // Index of the first element for which pred is true, or -1.
    template <typename Pred> qsizetype indexWhere(Pred pred) const
    {
        for (qsizetype i = 0; i < m_size; ++i)
            if (pred(at(i)))
                return i;
        return -1;
    }

    // True when element i of this list is the very same object as element j of other.
    bool sharesElement(qsizetype i, const SharedList &other, qsizetype j) const
    {
        return ptrAt(i).data() == other.ptrAt(j).data();
    }

    // True when both lists hold the very same element objects (a cheap "unchanged" test).
    bool sharesStorageWith(const SharedList &other) const
    {
        if (m_size != other.m_size)
            return false;
        for (qsizetype i = 0; i < m_size; ++i)
            if (ptrAt(i).data() != other.ptrAt(i).data())
                return false;
        return true;
    }

    // Calls f(i) for every index below both sizes whose element is not the very same object in
    // other: what an edit of a copy touched. Chunks the two lists share are skipped whole, so
    // comparing a copy with one changed element costs the number of chunks, not of elements.
    template <typename F> void forEachUnsharedIndex(const SharedList &other, F f) const
    {
        const qsizetype common = std::min(m_size, other.m_size);
        const qsizetype chunks = (common + ChunkMask) >> ChunkShift;
        for (qsizetype c = 0; c < chunks; ++c) {
            const Chunk &x = m_chunks.at(c);
            const Chunk &y = other.m_chunks.at(c);
            if (x.constData() == y.constData())
                continue;
            const qsizetype end = std::min(common, (c + 1) << ChunkShift);
            for (qsizetype i = c << ChunkShift; i < end; ++i)
                if (ptrAt(i).data() != other.ptrAt(i).data())
                    f(i);
        }
    }

    QList<T> toList() const
    {
        QList<T> out;
        out.reserve(m_size);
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
        if (a.m_size != b.m_size)
            return false;
        for (qsizetype c = 0; c < a.m_chunks.size(); ++c) {
            const Chunk &x = a.m_chunks.at(c);
            const Chunk &y = b.m_chunks.at(c);
            if (x.constData() == y.constData())
                continue; // one shared chunk
            for (qsizetype k = 0; k < x.size(); ++k) {
                const Box *p = x.at(k).data();
                const Box *q = y.at(k).data();
                if (p != q && !(p->value == q->value))
                    return false;
            }
        }
        return true;
    }

private:
    const Ptr &ptrAt(qsizetype i) const { return m_chunks.at(i >> ChunkShift).at(i & ChunkMask); }

    void appendPtr(Ptr p)
    {
        if ((m_size & ChunkMask) == 0) {
            m_chunks.append(Chunk());
            m_chunks.last().reserve(ChunkSize);
        }
        m_chunks.last().append(std::move(p));
        ++m_size;
    }

    // Cuts the list at index i and returns the elements from i on; chunks before i stay shared.
    QList<Ptr> takeTailFrom(qsizetype i)
    {
        QList<Ptr> tail;
        tail.reserve(m_size - i);
        for (qsizetype k = i; k < m_size; ++k)
            tail.append(ptrAt(k));
        const qsizetype chunk = i >> ChunkShift;
        m_chunks.resize(chunk + 1 - ((i & ChunkMask) == 0 ? 1 : 0));
        if (i & ChunkMask)
            m_chunks.last().resize(i & ChunkMask);
        m_size = i;
        return tail;
    }

    QList<Chunk> m_chunks;
    qsizetype m_size = 0;
};
