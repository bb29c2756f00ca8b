#pragma once

#include "interchange/ExportCanvasView.h"
#include "interchange/TopicExtent.h"

#include <QList>
#include <QSize>

#include <memory>
#include <vector>

class ThemeIconCache;

// Draws bands of rows of a map's export picture, each exactly as the whole picture would have
// those rows, drawing into a band only the edges and topics whose reach meets it. Safe to use
// from several threads at once.
class StripRenderer
{
public:
    // The picture of bounds at two pixels per point, pixels large (the bounds' doubled size,
    // rounded). extents are the map's topic extents in node order. Theme icons come from icons
    // (prepared on the application's thread; null for the bundled drawings only).
    StripRenderer(MindMap map, const Rect &bounds, QSize pixels, const QList<TopicExtent> &extents,
        std::shared_ptr<ThemeIconCache> icons);

    // Paints rows [firstRow, firstRow + rows) of the picture into bits, rows of pixels().width()
    // ARGB32 premultiplied pixels, bytesPerLine apart. False when a band can't be painted.
    bool render(uchar *bits, qsizetype bytesPerLine, int firstRow, int rows) const;

    QSize pixels() const { return m_pixels; }

    // Columns painted at once: wider pictures are painted in tiles, so coordinates on a tile
    // stay well within the range the raster painter handles.
    static constexpr int kTileWidth = 8192;

private:
    // An item's reach in picture pixels; NaN or infinite reaches meet every band.
    struct Reach
    {
        double left, top, right, bottom;
        bool meets(double x0, double y0, double x1, double y1) const
        {
            return !(right <= x0 || left >= x1 || bottom <= y0 || top >= y1);
        }
    };

    Reach toPixels(const QRectF &canvasRect, double pad) const;
    void paintTile(QPainter &painter, double x0, double y0, double x1, double y1) const;

    ExportCanvasView m_view;
    QSize m_pixels;
    std::shared_ptr<ThemeIconCache> m_icons;
    std::vector<qsizetype> m_edges; // the edges that draw, in map order
    std::vector<Reach> m_edgeReach;
    std::vector<Reach> m_topicReach; // in node order
};
