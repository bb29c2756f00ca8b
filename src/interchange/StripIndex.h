#pragma once

#include <QSize>

#include <vector>

// Which of a picture's items (edges and topics, by what their ink can reach, in picture pixels)
// meet a tile of one strip: a grid of cells over the picture, each listing the items that meet
// it, so finding a tile's items costs in proportion to what is near the tile, not to the whole
// map. An item too large for the grid (or with no finite reach) is kept in one list that every
// query checks.
class StripIndex
{
public:
    struct Box
    {
        double left, top, right, bottom;
        bool meets(double x0, double y0, double x1, double y1) const
        {
            return !(right <= x0 || left >= x1 || bottom <= y0 || top >= y1);
        }
    };

    // Cells are at least this many rows high, so a strip of a few rows meets one row of cells.
    static constexpr int kCellHeight = 256;

    // boxes are numbered by their place in the list; the picture is pixels large; cells are at
    // least cellWidth columns wide (the width of the tiles the queries ask for).
    StripIndex(std::vector<Box> boxes, QSize pixels, int cellWidth);

    // The numbers of the items whose box meets [x0, x1) x [y0, y1), in increasing order, into out.
    void itemsMeeting(double x0, double y0, double x1, double y1, std::vector<int> &out) const;

    int itemCount() const { return int(m_boxes.size()); }
    const Box &box(int item) const { return m_boxes[size_t(item)]; }

private:
    struct CellRange
    {
        int left, top, right, bottom; // inclusive
        qint64 count() const { return qint64(right - left + 1) * (bottom - top + 1); }
    };
    CellRange cellsOf(double x0, double y0, double x1, double y1) const;

    std::vector<Box> m_boxes;
    int m_columns = 1;
    int m_rows = 1;
    double m_cellWidth = 1;
    double m_cellHeight = kCellHeight;
    // Cell c (row-major) lists m_cellItems[m_cellStart[c] .. m_cellStart[c + 1]).
    std::vector<qsizetype> m_cellStart;
    std::vector<int> m_cellItems;
    std::vector<int> m_everywhere; // items checked by every query
};
