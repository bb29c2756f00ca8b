#include "panels/MiniMapPicture.h"

#include "editor/MindMapViewModel.h"
#include "model/Color.h"

#include <QHash>
#include <QPainter>

#include <cmath>

namespace {

// Blends an opaque colour over a premultiplied pixel with the given coverage.
inline QRgb blend(QRgb dst, QRgb src, int coverage)
{
    if (coverage >= 255)
        return src;
    const int keep = 255 - coverage;
    const auto mix = [&](int shift) {
        const int s = (src >> shift) & 0xFF;
        const int d = (dst >> shift) & 0xFF;
        return ((s * coverage + d * keep + 127) / 255) << shift;
    };
    return QRgb(mix(24) | mix(16) | mix(8) | mix(0));
}

// A round dot of the given diameter in pixels as coverage values, centred on a pixel grid of
// its own; made once per diameter.
struct DotMask
{
    int size = 0;
    QList<uchar> coverage;

    explicit DotMask(double diameter)
    {
        const double radius = diameter / 2;
        size = int(std::ceil(diameter)) + 2;
        coverage.resize(size * size);
        const double centre = size / 2.0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
                coverage[y * size + x] = uchar(std::clamp(radius + 0.5 - d, 0.0, 1.0) * 255);
            }
    }
};

void drawEdges(QImage &image, const MindMapViewModel &editor, const MiniMapGeometry &g, double dpr)
{
    const MindMap &map = editor.mindMap();
    QList<QLineF> lines;
    lines.reserve(map.edges.size());
    for (const Edge &e : map.edges) {
        const qsizetype from = editor.indexOfNode(e.from);
        const qsizetype to = editor.indexOfNode(e.to);
        if (from < 0 || to < 0)
            continue;
        lines.append(QLineF(g.toMiniMap(map.nodes.at(from).position.toQPointF()) * dpr,
            g.toMiniMap(map.nodes.at(to).position.toQPointF()) * dpr));
    }
    QPainter p(&image);
    // Half-point lines at 30% grey: one device pixel at half that strength draws the same ink
    // and needs no antialiasing, which keeps 100,000 lines fast.
    const double width = 0.5 * dpr;
    QColor grey(128, 128, 128);
    grey.setAlphaF(float(0.3 * std::min(1.0, width)));
    p.setPen(QPen(grey, std::max(1.0, width)));
    p.drawLines(lines.constData(), int(lines.size()));
}

void drawDots(QImage &image, const MindMapViewModel &editor, const MiniMapGeometry &g, double dpr)
{
    const DotMask mask(MiniMapPicture::dotDiameter * dpr);
    const QRgb selected = qRgb(0x00, 0x7A, 0xFF);
    QHash<QString, QRgb> colours; // topics share a handful of fill texts
    const int width = image.width();
    const int height = image.height();
    const OrderedIdSet &selection = editor.selectedNodeIDs();
    for (const Node &n : editor.mindMap().nodes) {
        QRgb colour = selected;
        if (!selection.contains(n.id)) {
            auto it = colours.constFind(n.style.fill);
            if (it == colours.cend())
                it = colours.insert(n.style.fill, Color::fromHex(n.style.fill).rgba());
            colour = *it;
        }
        const QPointF c = g.toMiniMap(n.position.toQPointF()) * dpr;
        const int left = int(std::lround(c.x() - mask.size / 2.0));
        const int top = int(std::lround(c.y() - mask.size / 2.0));
        if (left >= width || top >= height || left + mask.size <= 0 || top + mask.size <= 0)
            continue;
        for (int y = std::max(0, -top); y < mask.size && top + y < height; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(top + y));
            for (int x = std::max(0, -left); x < mask.size && left + x < width; ++x) {
                const int cov = mask.coverage[y * mask.size + x];
                if (cov)
                    line[left + x] = blend(line[left + x], colour, cov);
            }
        }
    }
}

} // namespace

namespace MiniMapPicture {

QImage render(const MindMapViewModel &editor, const MiniMapGeometry &geometry, QSizeF size, double devicePixelRatio)
{
    const double dpr = std::max(1.0, devicePixelRatio);
    QImage image(QSize(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr))),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    drawEdges(image, editor, geometry, dpr);
    drawDots(image, editor, geometry, dpr);
    image.setDevicePixelRatio(dpr);
    return image;
}

} // namespace MiniMapPicture
