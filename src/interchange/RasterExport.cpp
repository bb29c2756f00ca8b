/*
 * Finds the area of a map to export and draws it whole at two pixels per canvas point. The
 * list-based exportBounds boxes the topic centres with a margin, then widens that box to every
 * topic's drawn frame. The layout-cache overload gets those frames from NodeView, so the render
 * that follows can reuse the layouts. renderExportBitmap checks the doubled size before it
 * allocates an image. exportPNG never makes an image: a PictureExportJob writes PNG into a byte
 * buffer.
 */
#include "interchange/RasterExport.h"

#include "interchange/ExportCanvasView.h"
#include "interchange/PictureExportJob.h"

#include "draw/NodeView.h"

#include <QBuffer>
#include <QPainter>

#include <cmath>
#include <limits>

namespace RasterExport {

namespace {

constexpr double kPixelsPerPoint = 2;
constexpr int kDotsPerMeter = 5669; // 144 dpi: two pixels per point

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

Rect exportBounds(const MindMap &map, double margin, NodeLayoutCache *layouts)
{
    QList<QRectF> frames;
    frames.reserve(map.nodes.size());
    for (const Node &node : map.nodes)
        frames.append(NodeView::topicVisualBounds(node, {}, layouts));
    return exportBounds(map, margin, frames);
}

Rect exportBounds(const MindMap &map, double margin, const QList<QRectF> &topicBounds)
{
    // With no topics, any topicBounds passed in are ignored.
    if (map.nodes.isEmpty())
        return Rect(0, 0, 1200, 800);
    // Starting from infinities lets the first node set every extreme; the node list is known to be
    // non-empty here.
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    for (const Node &node : map.nodes) {
        minX = std::min(minX, node.position.x);
        minY = std::min(minY, node.position.y);
        maxX = std::max(maxX, node.position.x);
        maxY = std::max(maxY, node.position.y);
    }
    // Example: nodes at (0, 0) and (100, 50) with margin 20 give (-20, -20, 140, 90) before the
    // widening.
    QRectF area(minX - margin, minY - margin, maxX - minX + 2 * margin, maxY - minY + 2 * margin);
    // A topic wider than the margin would otherwise be cut at the picture's edge.
    for (const QRectF &frame : topicBounds) {
        if (!area.contains(frame))
            area |= frame;
    }
    return Rect(area);
}

std::optional<QImage> renderExportBitmap(
    const MindMap &map, const Rect &bounds, QString *error, NodeLayoutCache *layouts)
{
    const double w = bounds.size.width;
    const double h = bounds.size.height;
    // Example: 100.3 × 50 points round to 201 × 100 pixels.
    const double pw = std::round(w * kPixelsPerPoint);
    const double ph = std::round(h * kPixelsPerPoint);
    if (!std::isfinite(pw) || !std::isfinite(ph)) {
        setError(error, QStringLiteral("The area to export has no finite size."));
        return std::nullopt;
    }
    // Rounding can reach zero: a width of 0.2 points gives round(0.4) = 0.
    if (!(pw > 0) || !(ph > 0)) {
        setError(error, QStringLiteral("The area to export is empty."));
        return std::nullopt;
    }
    // Checked in double, so nothing overflows before the int casts. Example: 20000 × 20000 has
    // both sides within kMaxSide but needs 1.6e9 bytes, over 2^30, so it is refused.
    if (pw > kMaxSide || ph > kMaxSide || pw * ph * 4 > double(kMaxBytes)) {
        setError(error,
            QStringLiteral("The picture would be %1 × %2 pixels, too large to export "
                           "(at most 32767 pixels a side and 1 GiB).")
                .arg(pw, 0, 'g', 15)
                .arg(ph, 0, 'g', 15));
        return std::nullopt;
    }
    QImage image(int(pw), int(ph), QImage::Format_ARGB32_Premultiplied);
    // The size already passed the checks, so a null image means the allocation failed.
    if (image.isNull()) {
        setError(error, QStringLiteral("Not enough memory to render the picture."));
        return std::nullopt;
    }
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    // QImage leaves new pixels unset, so they are cleared first; areas without ink stay
    // transparent.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(kPixelsPerPoint, kPixelsPerPoint);
        ExportCanvasView(map, bounds, layouts).paint(painter);
    }
    return image;
}

std::optional<QByteArray> exportPNG(const MindMap &map, const Rect &bounds, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const PictureExportJob::Result result = PictureExportJob(ExportFormat::png, map, bounds).write(&buffer);
    if (!result.ok()) {
        setError(error, result.error);
        return std::nullopt;
    }
    return bytes;
}

} // namespace RasterExport
