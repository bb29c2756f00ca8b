#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRectF>

class QPainter;

// Keeps the soft shadow of rounded boxes as pictures (corners, edge strips, inside) per device
// scale and quarter-pixel position, so a box's shadow costs a few image copies. Painting the
// shadow's translucent wide strokes instead makes Qt's raster engine hand each large fill to its
// thread pool, which costs far more than the fill itself. Owned by whoever paints the boxes (the
// canvas, or one export for its render).
class SoftShadowCache
{
public:
    // Paints what SoftShadow::paint draws for the rounded box (box, radius). With interiorHidden
    // the shadow under the box (which an opaque box fill covers) is left out. Falls back to
    // SoftShadow::paint where pictures don't fit: other devices than bitmaps and screens,
    // rotation, painter opacity or composition, boxes too small to cut.
    void paintRoundedBox(QPainter &painter, const QRectF &box, double radius, const QColor &color, double blurRadius,
        QPointF offset, bool interiorHidden);

    void clear();
    qsizetype size() const { return m_entries.size(); }
    // How many sets of pictures were rendered so far (cache misses).
    qint64 renderedCount() const { return m_rendered; }

    struct Key
    {
        double scaleX = 1;
        double scaleY = 1;
        double radius = 0;
        double blurRadius = 0;
        QRgb color = 0;
        // Quarter pixels between each side of the shadow's shape and the pixel grid outside it.
        int left = 0, top = 0, right = 0, bottom = 0;

        friend bool operator==(const Key &, const Key &) = default;
    };

private:
    // Device pixels: the shadow reaches `outer` beyond the shape and varies along an edge only
    // within `inner` inside it.
    struct Pictures
    {
        int outerX = 0, outerY = 0, innerX = 0, innerY = 0;
        QImage corners; // the whole shadow of the smallest box that has every corner and one middle pixel
        QImage horizontalEdges; // the middle column repeated: top and bottom edges
        QImage verticalEdges; // the middle row repeated: left and right edges
        QImage inside; // the uniform middle pixel repeated
    };

    const Pictures &pictures(const Key &key);
    static Pictures render(const Key &key);

    QHash<Key, Pictures> m_entries;
    qint64 m_bytes = 0;
    qint64 m_rendered = 0;
};

size_t qHash(const SoftShadowCache::Key &key, size_t seed = 0);
