#include "interchange/StripRenderer.h"

#include "draw/SoftShadowCache.h"
#include "draw/SymbolPainter.h"
#include "draw/TaperedConnectorView.h"
#include "interchange/StripLayoutCache.h"
#include "model/Color.h"

#include <QImage>
#include <QPainter>

#include <atomic>
#include <cmath>

namespace {

constexpr double kPixelsPerPoint = 2;
constexpr int kDotsPerMeter = 5669; // 144 dpi: two pixels per point
// Antialiasing and the snapping of cached pictures to the pixel grid reach a little further
// than the shapes themselves.
constexpr double kAntialiasPad = 2;

// Everything the connector fills or strokes: the curve lies within its control points' hull,
// the body reaches half its widest width around the curve, the arrow head about 2.6 end widths
// from the tip, and the dashed contour's mitred corners a few points more.
QRectF connectorReach(const TaperedConnector &c, double &pad)
{
    QRectF hull = QRectF(c.startPoint.toQPointF(), c.endPoint.toQPointF()).normalized();
    hull |= QRectF(c.controlPoint1.toQPointF(), c.controlPoint2.toQPointF()).normalized();
    const EdgeStyle::TaperConfig &taper = c.bodyTaper();
    const double scale = std::abs(c.widthScale);
    const double body = std::max(std::abs(taper.startWidth), std::abs(taper.endWidth)) * scale / 2;
    const double head
        = c.style.arrowHead == EdgeStyle::ArrowHead::none ? 0 : 2.7 * std::abs(c.style.taper.endWidth) * scale;
    pad = std::max(body, head) + (c.style.dashed ? 5 : 0);
    return hull;
}

} // namespace

StripRenderer::StripRenderer(MindMap map, const Rect &bounds, QSize pixels, const QList<TopicExtent> &extents,
    std::shared_ptr<ThemeIconCache> icons, const MapLook &look)
    : m_view(std::move(map), bounds)
    , m_pixels(pixels)
    , m_icons(std::move(icons))
    , m_index(reaches(extents, look), pixels, kTileWidth)
{
    static std::atomic<quint64> pictures { 0 };
    m_serial = ++pictures;
}

std::vector<StripRenderer::Reach> StripRenderer::reaches(const QList<TopicExtent> &extents, const MapLook &look)
{
    // The look first: edge widths scale with it, and so do their reaches.
    m_view.setLook(look);
    std::vector<Reach> all;
    const auto &edges = m_view.mindMap().edges;
    for (qsizetype i = 0; i < edges.size(); ++i) {
        // Unshifted, so reaches are measured like topics; painting shifts as the whole picture does.
        const auto connector = m_view.connector(edges.at(i), 0, 0);
        if (!connector)
            continue;
        double pad = 0;
        const QRectF hull = connectorReach(*connector, pad);
        m_edges.push_back(i);
        all.push_back(toPixels(hull, pad));
    }
    all.reserve(all.size() + size_t(extents.size()));
    for (const TopicExtent &extent : extents)
        all.push_back(toPixels(extent.ink, 0));
    return all;
}

StripRenderer::Reach StripRenderer::toPixels(const QRectF &canvasRect, double pad) const
{
    const Rect &b = m_view.bounds();
    const double p = pad * kPixelsPerPoint + kAntialiasPad;
    Reach r { (canvasRect.left() - b.origin.x) * kPixelsPerPoint - p,
        (canvasRect.top() - b.origin.y) * kPixelsPerPoint - p, (canvasRect.right() - b.origin.x) * kPixelsPerPoint + p,
        (canvasRect.bottom() - b.origin.y) * kPixelsPerPoint + p };
    if (!std::isfinite(r.left) || !std::isfinite(r.top) || !std::isfinite(r.right) || !std::isfinite(r.bottom)
        || !std::isfinite(p))
        r = { -INFINITY, -INFINITY, INFINITY, INFINITY };
    return r;
}

bool StripRenderer::render(uchar *bits, qsizetype bytesPerLine, int firstRow, int rows) const
{
    SymbolPainter::ThemeIconScope icons(m_icons);
    std::vector<int> items;
    StripLayoutCache &layouts = StripLayoutCache::forThisThread(m_serial);
    const int edgeCount = int(m_edges.size());
    layouts.startStrip(firstRow, [&](qsizetype topic) { return m_index.box(edgeCount + int(topic)).bottom; });
    // Each tile is the whole picture's transform moved by whole pixels, so edges, glyphs, shadows
    // and cached pictures land on the same pixel phases as in the whole picture. (A device as
    // large as the whole picture, clipped to the tile, would make the rasterizer walk every item
    // from its top in every tile.)
    for (int x = 0; x < m_pixels.width(); x += kTileWidth) {
        const int width = std::min(kTileWidth, m_pixels.width() - x);
        QImage tile(bits + qsizetype(x) * 4, width, rows, bytesPerLine, QImage::Format_ARGB32_Premultiplied);
        if (tile.isNull())
            return false;
        tile.setDotsPerMeterX(kDotsPerMeter);
        tile.setDotsPerMeterY(kDotsPerMeter);
        tile.fill(Qt::transparent);
        QPainter painter(&tile);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(-x, -firstRow);
        painter.scale(kPixelsPerPoint, kPixelsPerPoint);
        paintTile(painter, x, firstRow, x + width, double(firstRow) + rows, items, layouts);
    }
    return true;
}

void StripRenderer::paintTile(QPainter &painter, double x0, double y0, double x1, double y1, std::vector<int> &items,
    StripLayoutCache &layouts) const
{
    // One cache per painting thread: shadows are the same pictures in every band.
    thread_local SoftShadowCache shadows;
    const Rect &b = m_view.bounds();
    painter.fillRect(QRectF(0, 0, b.size.width, b.size.height), Color::fromHex(m_view.mindMap().canvas.background));
    const auto &edges = m_view.mindMap().edges;
    const auto &nodes = m_view.mindMap().nodes;
    const int edgeCount = int(m_edges.size());
    m_index.itemsMeeting(x0, y0, x1, y1, items);
    // The tile in the painter's points: a dashed edge's contour is dashed only where it meets it.
    const QRectF tile(
        x0 / kPixelsPerPoint, y0 / kPixelsPerPoint, (x1 - x0) / kPixelsPerPoint, (y1 - y0) / kPixelsPerPoint);
    for (int item : items) {
        if (item < edgeCount) {
            const Edge &edge = edges.at(m_edges[size_t(item)]);
            const TaperedConnector connector = *m_view.connector(edge, -b.origin.x, -b.origin.y);
            TaperedConnectorView::paint(painter, ConnectorOutline::of(connector, tile), connector.style);
            continue;
        }
        const qsizetype topic = item - edgeCount;
        const Node &node = nodes.at(topic);
        const NodeLayout &layout = layouts.layout(topic, [&] { return ExportCanvasView::layoutOf(node); });
        m_view.paintNodeView(painter, node, -b.origin.x, -b.origin.y, layout, &shadows);
    }
}
