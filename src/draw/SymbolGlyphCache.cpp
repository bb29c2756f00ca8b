/*
 * Caches symbols as small images. paint maps the target square to device pixels and snaps its
 * corner to a whole pixel plus a quarter-pixel phase. It then looks up an image keyed by name,
 * weight, colour, device scale, square width and phase. On a miss, render draws the vector glyph
 * through paintVector into a transparent image offset by that phase, and paint copies that image
 * at the whole pixel. All entries share one byte budget, and going over it empties the whole cache
 * rather than dropping single images.
 */
#include "draw/SymbolGlyphCache.h"

#include "draw/DevicePixels.h"

#include "draw/SymbolGlyphs.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

// Each axis snaps to one of four sub-pixel offsets, so one symbol at one size and colour needs at
// most 16 images.
constexpr int kPhases = 4; // quarter pixels
constexpr qint64 kMaxBytes = qint64(8) << 20;
constexpr double kMaxDevicePixels = 256; // larger symbols are rare; draw them as vectors

} // namespace

// Hashes every field that the defaulted operator== compares, so equal keys always hash equal.
size_t qHash(const SymbolGlyphCache::Key &key, size_t seed)
{
    return qHashMulti(seed, key.name, key.bold, key.color, key.scaleX, key.scaleY, key.side, key.phaseX, key.phaseY);
}

void SymbolGlyphCache::paintVector(
    QPainter &painter, const QString &symbolName, const QRectF &square, const QColor &color, bool bold)
{
    const SymbolGlyph &glyph = SymbolGlyph::forName(symbolName);
    // Maps design units onto the square, using its width only: a 16-pixel square gives a scale of
    // 16 / 24 ≈ 0.667.
    const double scale = square.width() / 24.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(square.topLeft());
    painter.scale(scale, scale);
    if (!glyph.fills.isEmpty())
        painter.fillPath(glyph.fills, color);
    if (!glyph.strokes.isEmpty()) {
        QPen pen(color, bold ? 2.8 : 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.strokePath(glyph.strokes, pen);
    }
    painter.restore();
}

QImage SymbolGlyphCache::render(const Key &key)
{
    const double left = double(key.phaseX) / kPhases;
    const double top = double(key.phaseY) / kPhases;
    // Leaves room for the phase offset plus the scaled side, rounded up, and one spare pixel:
    // phaseX 3, side 16 and scaleX 2 give ceil(0.75 + 32) + 1 = 34 columns.
    const QSize size(int(std::ceil(left + key.side * key.scaleX)) + 1, int(std::ceil(top + key.side * key.scaleY)) + 1);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(left, top);
    painter.scale(key.scaleX, key.scaleY);
    paintVector(painter, key.name, QRectF(0, 0, key.side, key.side), QColor::fromRgba(key.color), key.bold);
    return image;
}

void SymbolGlyphCache::clear()
{
    m_entries.clear();
    m_bytes = 0;
}

bool SymbolGlyphCache::paint(
    QPainter &painter, const QString &symbolName, const QRectF &square, const QColor &color, bool bold)
{
    const QTransform toDevice = painter.deviceTransform();
    const QPaintEngine *engine = painter.paintEngine();
    // The negated comparisons also reject NaN scales. A mirrored or rotated transform returns
    // false so that the caller draws vectors instead.
    if (!engine || engine->type() != QPaintEngine::Raster || toDevice.type() > QTransform::TxScale
        || !(toDevice.m11() > 0) || !(toDevice.m22() > 0)
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QRectF device = toDevice.mapRect(square);
    // The size and position limits keep floor and the int casts below in range, and NaN fails each
    // test.
    if (!(device.width() <= kMaxDevicePixels) || !(device.height() <= kMaxDevicePixels)
        || !(std::abs(device.left()) < 1e6) || !(std::abs(device.top()) < 1e6))
        return false;
    int x = int(std::floor(device.left()));
    int y = int(std::floor(device.top()));
    // Phase example: a device left of 10.9 gives x 10 and lround(3.6) = 4, which the next lines
    // turn into x 11 with phase 0.
    Key key { symbolName, bold, color.rgba(), toDevice.m11(), toDevice.m22(), square.width(),
        int(std::lround((device.left() - x) * kPhases)), int(std::lround((device.top() - y) * kPhases)) };
    if (key.phaseX == kPhases)
        ++x, key.phaseX = 0;
    if (key.phaseY == kPhases)
        ++y, key.phaseY = 0;
    auto it = m_entries.constFind(key);
    if (it == m_entries.cend()) {
        QImage image = render(key);
        // Over the budget, the whole cache is dropped and the new image is then counted alone.
        if (m_bytes + image.sizeInBytes() > kMaxBytes)
            clear();
        m_bytes += image.sizeInBytes();
        it = m_entries.insert(key, std::move(image));
    }
    // The image lands on whole device pixels, and save and restore hand the caller back its
    // painter state after paintInDevicePixels.
    painter.save();
    paintInDevicePixels(painter);
    painter.drawImage(QPoint(x, y), *it);
    painter.restore();
    return true;
}
