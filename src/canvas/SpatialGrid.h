#pragma once

#include <QHash>
#include <QList>
#include <QRectF>

// A spatial index of rectangles by row (a position in one of the map's lists), so that what is
// visible and what is under the pointer cost what is there, not the size of the map. Small items
// sit in fine cells, larger ones in coarse cells, and the few that span more in one list. The
// cells hold slots that keep their number while rows shift, so an insertion or a deletion
// renumbers two flat arrays instead of every entry of every cell.
class SpatialGrid
{
public:
    static constexpr double fineCell = 256;
    static constexpr double coarseCell = 4096;

    void clear();
    // Forgets every row's bounds but keeps the rows and their slots.
    void unindexAll();
    void reserve(qsizetype rows);
    // Sets (or replaces) the bounds of row; a rectangle that is not finite is not indexed.
    void set(qsizetype row, const QRectF &bounds);
    void remove(qsizetype row);
    // Moves every row to newRowOfOld[row] (one entry per row now held), dropping the rows mapped
    // to -1; afterwards the grid holds rowCount rows. Costs one pass over the indexed entries.
    void renumber(const QList<qsizetype> &newRowOfOld, qsizetype rowCount);
    // A row's slot: a number that stays with the row's item while rows shift, so that others can
    // key their own tables by it. Assigned on the row's first set (or here); -1 past the end.
    qsizetype ensureSlot(qsizetype row);
    qsizetype slotOf(qsizetype row) const { return row >= 0 && row < m_slotOfRow.size() ? m_slotOfRow[row] : -1; }
    qsizetype rowOfSlot(qsizetype slot) const { return slot >= 0 && slot < m_rowOfSlot.size() ? m_rowOfSlot[slot] : -1; }
    // The bounds of row; an empty rectangle when it is not indexed.
    QRectF bounds(qsizetype row) const;
    qsizetype rowCount() const { return m_slotOfRow.size(); }

    // Rows whose bounds intersect rect (or, for a point, contain it), each once, ascending.
    QList<qsizetype> query(const QRectF &rect) const;
    QList<qsizetype> queryPoint(QPointF p) const { return query(QRectF(p, QSizeF(0, 0))); }

private:
    enum Level : quint8 { none, fine, coarse, huge };
    struct Cells
    {
        QHash<quint64, QList<qsizetype>> byCell;
        qsizetype entries = 0;
    };

    static Level levelFor(const QRectF &r);
    static double cellSize(Level level) { return level == fine ? fineCell : coarseCell; }
    Cells &cells(Level level) { return level == fine ? m_fine : m_coarse; }
    template <typename F> static void forEachCell(const QRectF &r, double size, F f);
    void collect(const Cells &cells, Level level, const QRectF &rect, QList<qsizetype> &out) const;
    bool take(qsizetype slot, QList<qsizetype> &out) const;
    void unindex(qsizetype slot); // takes the slot's bounds out of the cells

    // By slot:
    QList<QRectF> m_bounds;
    QList<Level> m_level;
    QList<qsizetype> m_rowOfSlot; // -1 for a free slot
    QList<qsizetype> m_freeSlots;
    QList<qsizetype> m_slotOfRow; // -1 for a row never set
    Cells m_fine;
    Cells m_coarse;
    QList<qsizetype> m_huge;
    // Marks slots already reported by the running query, without clearing between queries.
    mutable QList<quint32> m_seen;
    mutable quint32 m_queryStamp = 0;
};
