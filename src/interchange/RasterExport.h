#pragma once

#include "model/Geometry.h"
#include "model/MindMap.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class NodeLayoutCache;

// PNG pictures of a map at two pixels per canvas point, drawn with the canvas's painters.
namespace RasterExport {

// The largest picture renderExportBitmap makes whole: a side of at most this many pixels
// and at most kMaxBytes of pixels. PNG and PDF files are rendered in strips and have no such limit.
constexpr qint64 kMaxSide = 32767;
constexpr qint64 kMaxBytes = qint64(1) << 30;

// The area to export: every topic's centre with margin around it, widened to hold every topic's
// full drawing; (0, 0, 1200, 800) for a map without topics. With a layout cache, the topics'
// layouts stay there for the render that follows.
Rect exportBounds(const MindMap &map, double margin, NodeLayoutCache *layouts = nullptr);
// The same from each topic's full drawing (NodeView::topicVisualBounds), in node order.
Rect exportBounds(const MindMap &map, double margin, const QList<QRectF> &topicBounds);

// The picture of bounds, width and height doubled, made whole; nothing when it can't be made,
// with the reason in *error (an empty area, a picture too large, memory). Topics are laid out
// through layouts when given.
std::optional<QImage> renderExportBitmap(
    const MindMap &map, const Rect &bounds, QString *error = nullptr, NodeLayoutCache *layouts = nullptr);

// The same picture encoded as PNG bytes, rendered in strips (see PictureExportJob): only the
// format limits its size.
std::optional<QByteArray> exportPNG(const MindMap &map, const Rect &bounds, QString *error = nullptr);

} // namespace RasterExport
