#include "interchange/StripIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// The grid's own size stays small whatever the picture's: a few MiB of cell starts at most.
constexpr qint64 kMaxCells = qint64(1) << 20;
// An item listed in more cells than this (a long edge across a large picture) is checked by
// every query instead, and so are the items past the listing budget: cells hold at most a few
// dozen entries an item on average.
constexpr qint64 kMaxCellsPerItem = 1024;
constexpr qint64 kEntriesPerItem = 32;

bool isFinite(const StripIndex::Box &b)
{
    return std::isfinite(b.left) && std::isfinite(b.top) && std::isfinite(b.right) && std::isfinite(b.bottom);
}

int cellFloor(double v, double cell, int cells)
{
    return int(std::clamp(std::floor(v / cell), 0.0, double(cells - 1)));
}

int cellLast(double v, double cell, int cells)
{
    return int(std::clamp(std::ceil(v / cell) - 1, 0.0, double(cells - 1)));
}

} // namespace

StripIndex::StripIndex(std::vector<Box> boxes, QSize pixels, int cellWidth)
    : m_boxes(std::move(boxes))
    , m_cellWidth(std::max(1, cellWidth))
{
    const double width = std::max(1, pixels.width());
    const double height = std::max(1, pixels.height());
    m_columns = int(std::ceil(width / m_cellWidth));
    while (m_columns > kMaxCells) {
        m_cellWidth *= 2;
        m_columns = int(std::ceil(width / m_cellWidth));
    }
    m_rows = int(std::ceil(height / m_cellHeight));
    while (qint64(m_columns) * m_rows > kMaxCells) {
        m_cellHeight *= 2;
        m_rows = int(std::ceil(height / m_cellHeight));
    }

    const qint64 cells = qint64(m_columns) * m_rows;
    const qint64 budget = kEntriesPerItem * qint64(m_boxes.size()) + cells;
    std::vector<qsizetype> counts(size_t(cells) + 1, 0);
    std::vector<bool> gridded(m_boxes.size(), false);
    qint64 entries = 0;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const Box &b = m_boxes[i];
        if (!isFinite(b)) {
            m_everywhere.push_back(int(i));
            continue;
        }
        if (!b.meets(0, 0, width, height))
            continue; // never in the picture
        const CellRange r = cellsOf(b.left, b.top, b.right, b.bottom);
        if (r.count() > kMaxCellsPerItem || entries + r.count() > budget) {
            m_everywhere.push_back(int(i));
            continue;
        }
        gridded[i] = true;
        entries += r.count();
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                ++counts[size_t(qint64(y) * m_columns + x) + 1];
    }
    for (size_t c = 1; c < counts.size(); ++c)
        counts[c] += counts[c - 1];
    m_cellStart = counts;
    m_cellItems.resize(size_t(entries));
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        if (!gridded[i])
            continue;
        const Box &b = m_boxes[i];
        const CellRange r = cellsOf(b.left, b.top, b.right, b.bottom);
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                m_cellItems[size_t(counts[size_t(qint64(y) * m_columns + x)]++)] = int(i);
    }
}

StripIndex::CellRange StripIndex::cellsOf(double x0, double y0, double x1, double y1) const
{
    CellRange r { cellFloor(x0, m_cellWidth, m_columns), cellFloor(y0, m_cellHeight, m_rows),
        cellLast(x1, m_cellWidth, m_columns), cellLast(y1, m_cellHeight, m_rows) };
    r.right = std::max(r.left, r.right);
    r.bottom = std::max(r.top, r.bottom);
    return r;
}

void StripIndex::itemsMeeting(double x0, double y0, double x1, double y1, std::vector<int> &out) const
{
    out.clear();
    const CellRange r = cellsOf(x0, y0, x1, y1);
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
            const size_t cell = size_t(qint64(y) * m_columns + x);
            for (qsizetype k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
                const int item = m_cellItems[size_t(k)];
                if (m_boxes[size_t(item)].meets(x0, y0, x1, y1))
                    out.push_back(item);
            }
        }
    }
    for (int item : m_everywhere) {
        if (m_boxes[size_t(item)].meets(x0, y0, x1, y1))
            out.push_back(item);
    }
    // An item listed in several of the cells comes once, and all come in drawing order.
    if (r.count() > 1 || !m_everywhere.empty()) {
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
}
