#include "Suites.h"

#include "interchange/RasterExport.h"

#include <QBuffer>
#include <QImage>

// PNG export of a map squeezed into a 2000 x 1500 point area (so the picture stays allocatable),
// against encoding a plain picture of the same size.
void benchRasterExport(const SuiteContext &ctx)
{
    MindMap map = ctx.map;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const Node &n : map.nodes) {
        minX = std::min(minX, n.position.x);
        maxX = std::max(maxX, n.position.x);
        minY = std::min(minY, n.position.y);
        maxY = std::max(maxY, n.position.y);
    }
    const double sx = 2000 / std::max(1.0, maxX - minX);
    const double sy = 1500 / std::max(1.0, maxY - minY);
    for (qsizetype i = 0; i < map.nodes.size(); ++i) {
        Point &p = map.nodes.mutableAt(i).position;
        p = Point((p.x - minX) * sx, (p.y - minY) * sy);
    }
    const Rect bounds = RasterExport::exportBounds(map, 80);

    Figure f(QStringLiteral("export PNG"), ctx.shape, ctx.topics);
    f.timing = measure(ctx.runs, [&] { (void)RasterExport::exportPNG(map, bounds); });
    f.baselineName = QStringLiteral("encode a blank picture of that size");
    f.baseline = measure(ctx.runs, [&] {
        QImage image(int(bounds.size.width * 2), int(bounds.size.height * 2), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    });
    ctx.report.add(f);
}
