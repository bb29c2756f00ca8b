#include "canvas/SpatialGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Cells per side above which an item moves up a level.
constexpr double maxCellsPerSide = 4;

qint32 cellIndex(double v, double size)
{
    const double c = std::floor(v / size);
    return qint32(
        std::clamp(c, double(std::numeric_limits<qint32>::min() / 2), double(std::numeric_limits<qint32>::max() / 2)));
}

quint64 cellKey(qint32 x, qint32 y)
{
    return (quint64(quint32(x)) << 32) | quint32(y);
}

bool finite(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

bool touches(const QRectF &a, const QRectF &b)
{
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
    m_fine = {};
    m_coarse = {};
    m_huge.clear();
    m_seen.clear();
}

void SpatialGrid::reserve(qsizetype rows)
{
    m_bounds.reserve(rows);
    m_level.reserve(rows);
    m_fine.byCell.reserve(rows);
}

void SpatialGrid::set(qsizetype row, const QRectF &bounds)
{
    if (row < m_bounds.size())
        remove(row);
    else {
        m_bounds.resize(row + 1);
        m_level.resize(row + 1, none);
    }
    const QRectF r = bounds.normalized();
    if (!finite(r))
        return;
    const Level level = levelFor(r);
    m_bounds[row] = r;
    m_level[row] = level;
    if (level == huge) {
        m_huge.append(row);
        return;
    }
    Cells &c = cells(level);
    forEachCell(r, cellSize(level), [&](quint64 key) {
        c.byCell[key].append(row);
        ++c.entries;
    });
}

void SpatialGrid::remove(qsizetype row)
{
    if (row < 0 || row >= m_bounds.size() || m_level[row] == none)
        return;
    const Level level = m_level[row];
    if (level == huge) {
        m_huge.removeOne(row);
    } else {
        Cells &c = cells(level);
        forEachCell(m_bounds[row], cellSize(level), [&](quint64 key) {
            auto it = c.byCell.find(key);
            if (it == c.byCell.end())
                return;
            if (it->removeOne(row))
                --c.entries;
            if (it->isEmpty())
                c.byCell.erase(it);
        });
    }
    m_bounds[row] = QRectF();
    m_level[row] = none;
}

void SpatialGrid::renumber(const QList<qsizetype> &newRowOfOld, qsizetype rowCount)
{
    // Rows without a new place, or one past the new end, are dropped.
    const auto newRow = [&](qsizetype old) {
        const qsizetype row = old < newRowOfOld.size() ? newRowOfOld[old] : -1;
        return row < rowCount ? row : -1;
    };
    for (qsizetype old = 0; old < m_bounds.size(); ++old) {
        if (newRow(old) < 0)
            remove(old);
    }
    for (Cells *c : { &m_fine, &m_coarse }) {
        for (auto it = c->byCell.begin(); it != c->byCell.end(); ++it) {
            for (qsizetype &row : it.value())
                row = newRow(row);
        }
    }
    for (qsizetype &row : m_huge)
        row = newRow(row);
    QList<QRectF> bounds(rowCount);
    QList<Level> level(rowCount, none);
    for (qsizetype old = 0; old < m_bounds.size(); ++old) {
        const qsizetype row = newRow(old);
        if (row >= 0) {
            bounds[row] = m_bounds[old];
            level[row] = m_level[old];
        }
    }
    m_bounds = std::move(bounds);
    m_level = std::move(level);
    m_seen.clear();
}

QRectF SpatialGrid::bounds(qsizetype row) const
{
    return row >= 0 && row < m_bounds.size() ? m_bounds[row] : QRectF();
}

bool SpatialGrid::take(qsizetype row, QList<qsizetype> &out) const
{
    if (m_seen[row] == m_queryStamp)
        return false;
    m_seen[row] = m_queryStamp;
    out.append(row);
    return true;
}

void SpatialGrid::collect(const Cells &c, Level level, const QRectF &rect, QList<qsizetype> &out) const
{
    if (c.byCell.isEmpty())
        return;
    const double size = cellSize(level);
    const double cellsAcross = (std::floor(rect.right() / size) - std::floor(rect.left() / size) + 1)
        * (std::floor(rect.bottom() / size) - std::floor(rect.top() / size) + 1);
    const auto visit = [&](const QList<qsizetype> &rows) {
        for (qsizetype row : rows) {
            if (m_seen[row] != m_queryStamp && touches(m_bounds[row], rect))
                take(row, out);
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
    if (m_seen.size() != m_bounds.size())
        m_seen.resize(m_bounds.size(), 0);
    if (++m_queryStamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_queryStamp = 1;
    }
    collect(m_fine, fine, r, out);
    collect(m_coarse, coarse, r, out);
    for (qsizetype row : m_huge) {
        if (touches(m_bounds[row], r))
            take(row, out);
    }
    std::sort(out.begin(), out.end());
    return out;
}
