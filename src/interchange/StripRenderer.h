#pragma once

#include "interchange/ExportCanvasView.h"
#include "interchange/StripIndex.h"
#include "interchange/TopicExtent.h"

#include <QList>
#include <QSize>

#include <memory>
#include <vector>

class StripLayoutCache;
class ThemeIconCache;

// Draws bands of rows of a map's export picture, each exactly as the whole picture would have
// those rows, drawing into each tile of a band only the edges and topics whose reach meets it
// (found through an index, so a band's work follows what meets it, however wide the picture).
// Safe to use from several threads at once.
class StripRenderer
{
public:
    // The picture of bounds at two pixels per point, pixels large (the bounds' doubled size,
    // rounded). extents are the map's topic extents in node order. Theme icons come from icons
    // (prepared on the application's thread; null for the bundled drawings only). look gives the
    // topics' corner radius and the edges' widths.
    StripRenderer(MindMap map, const Rect &bounds, QSize pixels, const QList<TopicExtent> &extents,
        std::shared_ptr<ThemeIconCache> icons, const MapLook &look = {});

    // Paints rows [firstRow, firstRow + rows) of the picture into bits, rows of pixels().width()
    // ARGB32 premultiplied pixels, bytesPerLine apart. False when a band can't be painted.
    bool render(uchar *bits, qsizetype bytesPerLine, int firstRow, int rows) const;

    QSize pixels() const { return m_pixels; }

    // Columns painted at once: wider pictures are painted in tiles, so coordinates on a tile
    // stay well within the range the raster painter handles.
    static constexpr int kTileWidth = 8192;

private:
    using Reach = StripIndex::Box; // NaN or infinite reaches meet every band

    Reach toPixels(const QRectF &canvasRect, double pad) const;
    void paintTile(QPainter &painter, double x0, double y0, double x1, double y1, std::vector<int> &items,
        StripLayoutCache &layouts) const;
    std::vector<Reach> reaches(const QList<TopicExtent> &extents, const MapLook &look);

    ExportCanvasView m_view;
    QSize m_pixels;
    std::shared_ptr<ThemeIconCache> m_icons;
    std::vector<qsizetype> m_edges; // the edges that draw, in map order
    // Items are numbered as they are drawn: the edges of m_edges, then the topics in node order.
    StripIndex m_index;
    quint64 m_serial; // tells this picture's topic layouts from another's in a thread's cache
};
