/*
 * Draws a rounded box's soft shadow from cached pictures on raster devices, and with
 * SoftShadow::paint elsewhere. paintRoundedBox snaps the box's device rectangle to whole pixels
 * plus a quarter-pixel phase per side and builds a Key from that, the scale, radius, blur and
 * colour. pictures returns the matching set; on a miss, render builds it by combining SoftShadow's
 * layers and cutting the result into corners, edge strips and an inside tile. The shadow is then
 * put together from four corner copies and tiled strips in device pixels.
 */
#include "draw/SoftShadowCache.h"

#include "draw/DevicePixels.h"

#include "draw/SoftShadow.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace {

// Side of the repeated strips and the inside tile; also the most rows drawn at once, which keeps
// every image draw below the size at which Qt splits a fill across threads.
constexpr int kTile = 64;
constexpr int kPhases = 4; // quarter pixels
// When a new set would push the total past 32 MiB, the whole cache is emptied first (see
// pictures).
constexpr qint64 kMaxBytes = qint64(32) << 20;

// Builds an image of the given size by repeating source's unit rectangle in both directions, so a
// one-pixel-wide unit gives that column copied across. Pixels are read and written as QRgb, so
// source has to be a 32-bit format, as the corners picture is.
QImage repeated(const QImage &source, const QRect &unit, QSize size)
{
    QImage out(size, source.format());
    for (int y = 0; y < size.height(); ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(source.constScanLine(unit.top() + y % unit.height()));
        QRgb *to = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            to[x] = from[unit.left() + x % unit.width()];
    }
    return out;
}

// Draws part of image at a device pixel, in bands of at most kTile rows.
void blit(QPainter &painter, const QImage &image, const QRect &source, QPoint at)
{
    for (int y = 0; y < source.height(); y += kTile) {
        const int rows = std::min(kTile, source.height() - y);
        painter.drawImage(at + QPoint(0, y), image, QRect(source.left(), source.top() + y, source.width(), rows));
    }
}

// Covers the device rectangle area with copies of image's source part.
void tile(QPainter &painter, const QImage &image, const QRect &source, const QRect &area)
{
    // Copies step by the source size, and the last copy in each row and column is cut to the area:
    // an area 150 wide with a 64-wide source takes copies 64, 64 and 22 wide.
    for (int y = area.top(); y <= area.bottom(); y += source.height()) {
        for (int x = area.left(); x <= area.right(); x += source.width()) {
            const QSize part(
                std::min(source.width(), area.right() + 1 - x), std::min(source.height(), area.bottom() + 1 - y));
            blit(painter, image, QRect(source.topLeft(), part), QPoint(x, y));
        }
    }
}

// Rounds a fraction of a pixel to quarters: 0.3 gives 1 and 0.9 gives 4, which the caller turns
// into a whole pixel.
int quarters(double fraction)
{
    return int(std::lround(fraction * kPhases));
}

} // namespace

size_t qHash(const SoftShadowCache::Key &key, size_t seed)
{
    return qHashMulti(
        seed, key.scaleX, key.scaleY, key.radius, key.blurRadius, key.color, key.left, key.top, key.right, key.bottom);
}

void SoftShadowCache::clear()
{
    m_entries.clear();
    m_bytes = 0;
}

SoftShadowCache::Pictures SoftShadowCache::render(const Key &key)
{
    Pictures p;
    // Margins in device pixels: blur 4 at scale 2 gives an outer margin of 8 + 2 = 10. With radius
    // 6, the inner margin is 20 + 2 = 22, covering the corner's rounding plus the inner half of
    // the widest ring stroke.
    p.outerX = int(std::ceil(key.blurRadius * key.scaleX)) + 2;
    p.outerY = int(std::ceil(key.blurRadius * key.scaleY)) + 2;
    p.innerX = int(std::ceil((key.radius + key.blurRadius) * key.scaleX)) + 2;
    p.innerY = int(std::ceil((key.radius + key.blurRadius) * key.scaleY)) + 2;
    const int midX = p.outerX + p.innerX;
    const int midY = p.outerY + p.innerY;
    // The shape spans 2 * inner + 1 pixels, less its phases, with outer on each side. At outer 10
    // and inner 22 the picture is 65 pixels wide, and column midX = 32 is its single middle
    // column.
    const int w = 2 * midX + 1;
    const int h = 2 * midY + 1;
    // Sides are pulled in by their quarter-pixel phases to match where the box falls between
    // pixels. The rectangle is then divided by the scale because the painter below scales back up.
    const double left = p.outerX + double(key.left) / kPhases;
    const double top = p.outerY + double(key.top) / kPhases;
    const double right = w - p.outerX - double(key.right) / kPhases;
    const double bottom = h - p.outerY - double(key.bottom) / kPhases;
    QPainterPath shape;
    shape.addRoundedRect(
        QRectF(left / key.scaleX, top / key.scaleY, (right - left) / key.scaleX, (bottom - top) / key.scaleY),
        key.radius, key.radius);
    // Each layer is drawn as an opaque coverage mask and the layers are stacked here: Qt fills
    // opaque colours on the painting thread, but would hand translucent ones to its thread pool.
    const QColor color = QColor::fromRgba(key.color);
    const double layerAlpha = SoftShadow::layerColor(color).alpha() / 255.0;
    // Per pixel, this is the product of (1 - layerAlpha * coverage) over the layers, which is what
    // source-over stacking leaves showing. A pixel under all 4 layers at layerAlpha 0.1 keeps
    // 0.9^4 = 0.6561, so its shadow alpha is 0.3439.
    std::vector<double> clear(size_t(w) * h, 1.0); // how much of what lies below shows through
    QImage mask(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int layer = 0; layer < SoftShadow::kLayers; ++layer) {
        mask.fill(Qt::transparent);
        {
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(key.scaleX, key.scaleY);
            // Painting in opaque black makes the mask's alpha just the layer's antialiased
            // coverage, from 0 to 255.
            SoftShadow::paintLayer(painter, shape, Qt::black, key.blurRadius, layer);
        }
        for (int y = 0; y < h; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
            for (int x = 0; x < w; ++x)
                clear[size_t(y) * w + x] *= 1 - layerAlpha * qAlpha(line[x]) / 255.0;
        }
    }
    p.corners = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(p.corners.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double alpha = 1 - clear[size_t(y) * w + x];
            // Each channel is premultiplied by the combined alpha, as Format_ARGB32_Premultiplied
            // expects.
            const auto channel = [alpha](int value) { return int(std::lround(value * alpha)); };
            line[x] = qRgba(channel(color.red()), channel(color.green()), channel(color.blue()), channel(255));
        }
    }
    p.horizontalEdges = repeated(p.corners, QRect(midX, 0, 1, h), QSize(kTile, h));
    p.verticalEdges = repeated(p.corners, QRect(0, midY, w, 1), QSize(w, kTile));
    p.inside = repeated(p.corners, QRect(midX, midY, 1, 1), QSize(kTile, kTile));
    return p;
}

// Looks the key up, and on a miss renders the set, counts the miss and stores it. The returned
// reference points into m_entries, which the next miss may clear.
const SoftShadowCache::Pictures &SoftShadowCache::pictures(const Key &key)
{
    const auto it = m_entries.constFind(key);
    if (it != m_entries.cend())
        return *it;
    ++m_rendered;
    Pictures p = render(key);
    const qint64 bytes = p.corners.sizeInBytes() + p.horizontalEdges.sizeInBytes() + p.verticalEdges.sizeInBytes()
        + p.inside.sizeInBytes();
    // Nothing is evicted by age: going over the limit clears every entry before the new set is
    // stored, so a set larger than the limit is still kept.
    if (m_bytes + bytes > kMaxBytes)
        clear();
    m_bytes += bytes;
    return *m_entries.insert(key, std::move(p));
}

void SoftShadowCache::paintRoundedBox(QPainter &painter, const QRectF &box, double radius, const QColor &color,
    double blurRadius, QPointF offset, bool interiorHidden)
{
    const auto vector = [&] {
        QPainterPath shape;
        shape.addRoundedRect(box, radius, radius);
        SoftShadow::paint(painter, shape, color, blurRadius, offset);
    };
    if (color.alpha() == 0)
        return;
    const QTransform toDevice = painter.deviceTransform();
    const QPaintEngine *engine = painter.paintEngine();
    // Pictures are used only on the raster engine, with a device transform of translation and
    // positive scale, full opacity and source-over. Anything else, including a mirrored or rotated
    // view, takes the vector path.
    if (!engine || engine->type() != QPaintEngine::Raster || toDevice.type() > QTransform::TxScale
        || !(toDevice.m11() > 0) || !(toDevice.m22() > 0) || painter.opacity() != 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        vector();
        return;
    }
    const QRectF shape = toDevice.mapRect(box.translated(offset));
    // A shape that is not finite, or that lies beyond a million device pixels, takes the vector
    // path; this keeps the floor and ceil below within int range.
    if (!std::isfinite(shape.left()) || !std::isfinite(shape.right()) || !std::isfinite(shape.top())
        || !std::isfinite(shape.bottom()) || std::abs(shape.left()) > 1e6 || std::abs(shape.right()) > 1e6
        || std::abs(shape.top()) > 1e6 || std::abs(shape.bottom()) > 1e6) {
        vector();
        return;
    }
    // The shape's sides snapped to quarter pixels: whole pixels outside it plus a phase each.
    int x0 = int(std::floor(shape.left()));
    int y0 = int(std::floor(shape.top()));
    int x1 = int(std::ceil(shape.right()));
    int y1 = int(std::ceil(shape.bottom()));
    // A left side at 10.3 gives x0 = 10 with left phase 1. At 10.9 the phase rounds to 4, which
    // the lines below turn into x0 = 11 with phase 0.
    Key key { toDevice.m11(), toDevice.m22(), radius, blurRadius, color.rgba(), quarters(shape.left() - x0),
        quarters(shape.top() - y0), quarters(x1 - shape.right()), quarters(y1 - shape.bottom()) };
    if (key.left == kPhases)
        ++x0, key.left = 0;
    if (key.top == kPhases)
        ++y0, key.top = 0;
    if (key.right == kPhases)
        --x1, key.right = 0;
    if (key.bottom == kPhases)
        --y1, key.bottom = 0;
    const int innerX = int(std::ceil((radius + blurRadius) * key.scaleX)) + 2;
    const int innerY = int(std::ceil((radius + blurRadius) * key.scaleY)) + 2;
    // These inner margins equal render's; a box narrower than two of them would make the corner
    // pictures overlap.
    if (x1 - x0 < 2 * innerX || y1 - y0 < 2 * innerY) {
        vector(); // small on the device, so few pixels to fill
        return;
    }
    // The inside lies under the box only while the offset stays within the blur.
    interiorHidden = interiorHidden && std::abs(offset.x()) <= blurRadius && std::abs(offset.y()) <= blurRadius;
    const Pictures &p = pictures(key);
    const int cornerW = p.outerX + p.innerX;
    const int cornerH = p.outerY + p.innerY;
    // Column midX and row midY hold the middle pixel the strips repeat, so the right and bottom
    // corners start one past it.
    const int farX = cornerW + 1; // where the right corners start in the pictures
    const int farY = cornerH + 1;
    const QRect middleColumns(x0 + p.innerX, 0, x1 - x0 - 2 * p.innerX, 1);
    const QRect middleRows(0, y0 + p.innerY, 1, y1 - y0 - 2 * p.innerY);

    painter.save();
    paintInDevicePixels(painter);
    // Each corner is placed so that its picture's shape edge lands on x0, x1, y0 or y1. The right
    // corners' source starts inner pixels left of the shape's right edge, hence x1 - innerX.
    blit(painter, p.corners, QRect(0, 0, cornerW, cornerH), QPoint(x0 - p.outerX, y0 - p.outerY));
    blit(painter, p.corners, QRect(farX, 0, cornerW, cornerH), QPoint(x1 - p.innerX, y0 - p.outerY));
    blit(painter, p.corners, QRect(0, farY, cornerW, cornerH), QPoint(x0 - p.outerX, y1 - p.innerY));
    blit(painter, p.corners, QRect(farX, farY, cornerW, cornerH), QPoint(x1 - p.innerX, y1 - p.innerY));
    if (middleColumns.width() > 0) {
        tile(painter, p.horizontalEdges, QRect(0, 0, kTile, cornerH),
            QRect(middleColumns.left(), y0 - p.outerY, middleColumns.width(), cornerH));
        tile(painter, p.horizontalEdges, QRect(0, farY, kTile, cornerH),
            QRect(middleColumns.left(), y1 - p.innerY, middleColumns.width(), cornerH));
    }
    if (middleRows.height() > 0) {
        tile(painter, p.verticalEdges, QRect(0, 0, cornerW, kTile),
            QRect(x0 - p.outerX, middleRows.top(), cornerW, middleRows.height()));
        tile(painter, p.verticalEdges, QRect(farX, 0, cornerW, kTile),
            QRect(x1 - p.innerX, middleRows.top(), cornerW, middleRows.height()));
    }
    if (!interiorHidden && middleColumns.width() > 0 && middleRows.height() > 0) {
        tile(painter, p.inside, QRect(0, 0, kTile, kTile),
            QRect(middleColumns.left(), middleRows.top(), middleColumns.width(), middleRows.height()));
    }
    painter.restore();
}
