/*
 * Indexes row rectangles by size: in a fine hash grid, a coarse hash grid, or a plain list for
 * huge ones. Rows map to stable slots through m_slotOfRow and m_rowOfSlot, and every per-item
 * datum (bounds, level, cell entries, seen stamp) is kept by slot. set gets a slot from
 * ensureSlot, takes the old bounds out and inserts the new ones at their level. renumber rewrites
 * only the row–slot maps. query gathers slots from each level, skips repeats with a stamp, and
 * returns the rows sorted.
 */
#include "canvas/SpatialGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Cells per side above which an item moves up a level.
constexpr double maxCellsPerSide = 4;

qint32 cellIndex(double v, double size)
{
    // Clamping to half the qint32 range keeps huge coordinates in a valid cell, and keeps the ++x
    // and ++y loops in forEachCell from overflowing past their bound.
    const double c = std::floor(v / size);
    return qint32(
        std::clamp(c, double(std::numeric_limits<qint32>::min() / 2), double(std::numeric_limits<qint32>::max() / 2)));
}

quint64 cellKey(qint32 x, qint32 y)
{
    // Signed x goes in the high 32 bits and y in the low ones through unsigned casts, so negative
    // indices get distinct keys; e.g. (−1, 2) becomes 0xFFFFFFFF00000002.
    return (quint64(quint32(x)) << 32) | quint32(y);
}

bool finite(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

bool touches(const QRectF &a, const QRectF &b)
{
    // Closed on both axes, so rectangles that only share an edge match, and so does a zero-size
    // point query lying on an edge.
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

} // namespace

template <typename F> void SpatialGrid::forEachCell(const QRectF &r, double size, F f)
{
    const qint32 x0 = cellIndex(r.left(), size), x1 = cellIndex(r.right(), size);
    const qint32 y0 = cellIndex(r.top(), size), y1 = cellIndex(r.bottom(), size);
    for (qint32 x = x0; x <= x1; ++x)
        for (qint32 y = y0; y <= y1; ++y)
            f(cellKey(x, y));
}

SpatialGrid::Level SpatialGrid::levelFor(const QRectF &r)
{
    const double extent = std::max(r.width(), r.height());
    // E.g. a longest side of 1024 stays fine (at most five cells a side once misaligned), up to
    // 16384 goes coarse, and anything larger joins the list that every query scans.
    if (extent <= fineCell * maxCellsPerSide)
        return fine;
    if (extent <= coarseCell * maxCellsPerSide)
        return coarse;
    return huge;
}

void SpatialGrid::clear()
{
    m_bounds.clear();
    m_level.clear();
    m_rowOfSlot.clear();
    m_freeSlots.clear();
    m_slotOfRow.clear();
    m_fine = {};
    m_coarse = {};
    m_huge.clear();
    m_seen.clear();
}

void SpatialGrid::unindexAll()
{
    // The slots and the row maps stay, so slot numbers keyed on elsewhere remain valid.
    std::fill(m_bounds.begin(), m_bounds.end(), QRectF());
    std::fill(m_level.begin(), m_level.end(), none);
    m_fine = {};
    m_coarse = {};
    m_huge.clear();
}

void SpatialGrid::reserve(qsizetype rows)
{
    m_bounds.reserve(rows);
    m_level.reserve(rows);
    m_rowOfSlot.reserve(rows);
    m_slotOfRow.reserve(rows);
    m_fine.byCell.reserve(rows);
}

qsizetype SpatialGrid::ensureSlot(qsizetype row)
{
    if (row < 0)
        return -1;
    // Rows added by growing start with -1, meaning no slot.
    if (row >= m_slotOfRow.size())
        m_slotOfRow.resize(row + 1, -1);
    qsizetype slot = m_slotOfRow[row];
    if (slot >= 0)
        return slot;
    // Freed slots are reused before new ones, so the per-slot arrays grow only when none are free.
    if (!m_freeSlots.isEmpty()) {
        slot = m_freeSlots.takeLast();
    } else {
        slot = m_bounds.size();
        m_bounds.append(QRectF());
        m_level.append(none);
        m_rowOfSlot.append(-1);
    }
    m_slotOfRow[row] = slot;
    m_rowOfSlot[slot] = row;
    return slot;
}

void SpatialGrid::set(qsizetype row, const QRectF &bounds)
{
    const qsizetype slot = ensureSlot(row);
    if (slot < 0)
        return;
    // The old entry goes first, while its stored bounds still name its cells. A non-finite
    // rectangle then leaves the slot assigned but unindexed.
    unindex(slot);
    const QRectF r = bounds.normalized();
    if (!finite(r))
        return;
    const Level level = levelFor(r);
    m_bounds[slot] = r;
    m_level[slot] = level;
    if (level == huge) {
        m_huge.append(slot);
        return;
    }
    Cells &c = cells(level);
    forEachCell(r, cellSize(level), [&](quint64 key) {
        c.byCell[key].append(slot);
        // entries counts cell memberships, so an item spanning 2×3 cells adds 6.
        ++c.entries;
    });
}

void SpatialGrid::unindex(qsizetype slot)
{
    const Level level = m_level[slot];
    if (level == none)
        return;
    if (level == huge) {
        m_huge.removeOne(slot);
    } else {
        Cells &c = cells(level);
        forEachCell(m_bounds[slot], cellSize(level), [&](quint64 key) {
            auto it = c.byCell.find(key);
            if (it == c.byCell.end())
                return;
            // Emptied cells are erased, so byCell.size() counts only occupied cells, which collect
            // compares against.
            if (it->removeOne(slot))
                --c.entries;
            if (it->isEmpty())
                c.byCell.erase(it);
        });
    }
    m_bounds[slot] = QRectF();
    m_level[slot] = none;
}

void SpatialGrid::remove(qsizetype row)
{
    // Only unindexes; the row keeps its slot, unlike a row dropped by renumber, whose slot is
    // freed.
    if (const qsizetype slot = slotOf(row); slot >= 0)
        unindex(slot);
}

void SpatialGrid::renumber(const QList<qsizetype> &newRowOfOld, qsizetype rowCount)
{
    // Rows that no old row maps to stay at -1.
    QList<qsizetype> slotOfRow(rowCount, -1);
    for (qsizetype old = 0; old < m_slotOfRow.size(); ++old) {
        const qsizetype slot = m_slotOfRow[old];
        // Old rows past the end of newRowOfOld count as mapped to -1.
        const qsizetype row = old < newRowOfOld.size() ? newRowOfOld[old] : -1;
        if (row >= 0 && row < rowCount) {
            slotOfRow[row] = slot;
        } else if (slot >= 0) {
            // Rows without a new place, or one past the new end, are dropped.
            unindex(slot);
            m_rowOfSlot[slot] = -1;
            m_freeSlots.append(slot);
        }
    }
    m_slotOfRow = std::move(slotOfRow);
    // Rebuilt after the new map is complete; freed slots were already set to -1 above.
    for (qsizetype row = 0; row < m_slotOfRow.size(); ++row)
        if (const qsizetype slot = m_slotOfRow[row]; slot >= 0)
            m_rowOfSlot[slot] = row;
}

QRectF SpatialGrid::bounds(qsizetype row) const
{
    const qsizetype slot = slotOf(row);
    return slot >= 0 ? m_bounds[slot] : QRectF();
}

bool SpatialGrid::take(qsizetype slot, QList<qsizetype> &out) const
{
    if (m_seen[slot] == m_queryStamp)
        return false;
    m_seen[slot] = m_queryStamp;
    out.append(m_rowOfSlot[slot]);
    return true;
}

void SpatialGrid::collect(const Cells &c, Level level, const QRectF &rect, QList<qsizetype> &out) const
{
    if (c.byCell.isEmpty())
        return;
    const double size = cellSize(level);
    // The number of cells rect spans at this level; e.g. 0..1000 by 0..300 at 256 gives 4 × 2 = 8.
    const double cellsAcross = (std::floor(rect.right() / size) - std::floor(rect.left() / size) + 1)
        * (std::floor(rect.bottom() / size) - std::floor(rect.top() / size) + 1);
    const auto visit = [&](const QList<qsizetype> &cellSlots) {
        for (qsizetype slot : cellSlots) {
            // Testing the stamp first skips the bounds test for a slot already taken from another
            // cell.
            if (m_seen[slot] != m_queryStamp && touches(m_bounds[slot], rect))
                take(slot, out);
        }
    };
    if (cellsAcross > double(c.byCell.size())) {
        // A rectangle wider than the indexed area: walking the filled cells is cheaper.
        for (auto it = c.byCell.cbegin(); it != c.byCell.cend(); ++it)
            visit(*it);
        return;
    }
    forEachCell(rect, size, [&](quint64 key) {
        const auto it = c.byCell.constFind(key);
        if (it != c.byCell.cend())
            visit(*it);
    });
}

QList<qsizetype> SpatialGrid::query(const QRectF &rect) const
{
    QList<qsizetype> out;
    const QRectF r = rect.normalized();
    if (!finite(r))
        return out;
    // Grown lazily because ensureSlot appends slots. New entries are 0, which never equals a live
    // stamp.
    if (m_seen.size() != m_bounds.size())
        m_seen.resize(m_bounds.size(), 0);
    // On wrap-around every zero entry would look already seen, so the marks are cleared and the
    // count restarts at 1.
    if (++m_queryStamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_queryStamp = 1;
    }
    collect(m_fine, fine, r, out);
    collect(m_coarse, coarse, r, out);
    // Huge items are few, so each is tested directly on every query.
    for (qsizetype slot : m_huge) {
        if (touches(m_bounds[slot], r))
            take(slot, out);
    }
    // Cells come in hash order, so the rows are sorted to give the ascending result.
    std::sort(out.begin(), out.end());
    return out;
}
