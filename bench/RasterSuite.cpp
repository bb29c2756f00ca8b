#include "Suites.h"

#include "interchange/ExportPictureSize.h"
#include "interchange/PdfStripWriter.h"
#include "interchange/PictureExportJob.h"
#include "interchange/PngStripWriter.h"
#include "interchange/RasterExport.h"
#include "interchange/StripPlan.h"
#include "layout/LayoutFactory.h"
#include "model/AtomicFileWriter.h"

#include <QDir>

#include <malloc.h>

namespace {

// The map squeezed into a 2000 x 1500 point area: a picture of about 4000 x 3000 pixels
// however many topics there are, so the figures show what topics add to the encoding.
MindMap squeezed(MindMap map, double width = 2000, double height = 1500)
{
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const Node &n : map.nodes) {
        minX = std::min(minX, n.position.x);
        maxX = std::max(maxX, n.position.x);
        minY = std::min(minY, n.position.y);
        maxY = std::max(maxY, n.position.y);
    }
    const double sx = width / std::max(1.0, maxX - minX);
    const double sy = height / std::max(1.0, maxY - minY);
    for (qsizetype i = 0; i < map.nodes.size(); ++i) {
        Point &p = map.nodes.mutableAt(i).position;
        p = Point((p.x - minX) * sx, (p.y - minY) * sy);
    }
    return map;
}

MindMap largeTreeLayout(MindMap map)
{
    const LayoutResult points = makeLayout(MindMap::Layout::tree)->layout(map.nodes, map.edges, Size(1200, 800));
    for (qsizetype i = 0; i < map.nodes.size(); ++i) {
        if (const auto p = points.value(map.nodes.at(i).id))
            map.nodes.mutableAt(i).position = *p;
    }
    return map;
}

// The map laid out as a horizontal tree, then fitted into the area of a large real outline
// (Freeplane's 1,516-topic documentation map as a tree: 6737 x 14360 points, 387 megapixels).
MindMap largeTree(MindMap map)
{
    return squeezed(largeTreeLayout(std::move(map)), 6737 - 160, 14360 - 160);
}

// A chain of `depth` topics laid out as a horizontal tree: a picture millions of pixels wide and a
// few hundred high, whose strips are single rows that every topic crosses.
MindMap deepChain(int depth)
{
    return largeTreeLayout(MapGenerator::generate(MapGenerator::Shape::chain, depth));
}

// The bare work of an export: the same encoder writing a picture of background of the same size
// to a file, on one thread.
void encodeBlank(ExportFormat format, const Rect &bounds, const QString &path)
{
    const QSize pixels = *exportPictureSize(format, bounds);
    const StripPlan plan = StripPlan::make(pixels.width(), pixels.height(), 1);
    QByteArray strip(plan.rowBytes() * (plan.stripRows + 1), Qt::Uninitialized);
    auto *rows = reinterpret_cast<QRgb *>(strip.data());
    std::fill(rows, rows + strip.size() / 4, qRgb(0xFA, 0xF8, 0xF2));
    const auto *bits = reinterpret_cast<const uchar *>(strip.constData());
    AtomicFileWriter file(path);
    file.open();
    if (format == ExportFormat::png) {
        PngStripWriter writer(&file);
        writer.begin(plan.width, plan.height, 5669);
        for (int s = 0; s < plan.stripCount(); ++s)
            writer.writeRows(bits, plan.rowBytes(), plan.rowCount(s));
        writer.finish();
    } else {
        PdfStripWriter writer(&file);
        writer.begin(bounds.size.width, bounds.size.height, plan.width, plan.height, QString());
        for (int s = 0; s < plan.stripCount(); ++s) {
            const int rows = std::min(plan.rowCount(s) + 1, plan.height - plan.firstRow(s));
            writer.addStrip(
                plan.firstRow(s), rows, PdfStripWriter::compressRows(bits, plan.rowBytes(), plan.width, rows));
        }
        writer.finish();
    }
    file.commit();
}

QString mib(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 0);
}

void benchPicture(const SuiteContext &ctx, const MindMap &map, ExportFormat format, const QString &area, int runs)
{
    const Rect bounds = RasterExport::exportBounds(map, PictureExportJob::kMargin);
    QString refusal;
    const std::optional<QSize> size = exportPictureSize(format, bounds, &refusal);
    if (!size) {
        Figure f(QStringLiteral("export %1 (%2)").arg(displayName(format), area), ctx.shape, ctx.topics);
        f.note = QStringLiteral("refused: ") + refusal;
        ctx.report.add(f);
        return;
    }
    const QSize pixels = *size;
    const QString path = QDir(ctx.scratchDir).filePath(QStringLiteral("picture.") + fileExtension(format));
    const PictureExportJob job(format, map);
    const auto exportOnce = [&] { (void)job.writeFile(path); };
    const auto bareOnce = [&] { encodeBlank(format, bounds, path); };

    Figure f(QStringLiteral("export %1 (%2)").arg(displayName(format), area), ctx.shape, ctx.topics);
    f.timing = measure(runs, exportOnce);
    f.baselineName = QStringLiteral("encode blank %1x%2 px").arg(pixels.width()).arg(pixels.height());
    f.baseline = measure(runs, bareOnce);
    double cpuMs = 0;
    const qint64 peak = peakResidentGrowth([&] { cpuMs = processCpuMs(exportOnce); });
    const qint64 barePeak = peakResidentGrowth(bareOnce);
    f.note = QStringLiteral("peak +%1 MiB (bare +%2 MiB), cpu %3 ms")
                 .arg(mib(peak), mib(barePeak), QString::number(cpuMs, 'f', 0));
    if (ctx.topics == 10000 && area == QLatin1String("squeezed"))
        f.note += QStringLiteral("; goal: under 1.5 s, within 2x bare, peak under 256 MiB");
    else if (area.contains(QLatin1String("deep chain")))
        f.note += QStringLiteral("; goal: within 2x bare, peak under 256 MiB");
    else
        f.note += QStringLiteral("; goal: peak under 256 MiB");
    ctx.report.add(f);
}

// A fan of 1,000 dashed edges from one root, squeezed into the fixed area, against the same fan
// solid: every strip the root's band crosses meets hundreds of edges, and each dashes only the
// part of its contour that meets the strip.
void benchDashedFan(const SuiteContext &ctx)
{
    MindMap solid = squeezed(MapGenerator::generate(MapGenerator::Shape::fan, 1000));
    MindMap dashed = solid;
    for (qsizetype i = 0; i < solid.edges.size(); ++i) {
        solid.edges.mutableAt(i).style.dashed = false;
        dashed.edges.mutableAt(i).style.dashed = true;
    }
    const QString path = QDir(ctx.scratchDir).filePath(QStringLiteral("fan.png"));
    const PictureExportJob dashedJob(ExportFormat::png, dashed);
    const PictureExportJob solidJob(ExportFormat::png, solid);
    Figure f(QStringLiteral("export PNG (dashed edges)"), QStringLiteral("fan"), 1000);
    f.timing = measure(ctx.runs, [&] { (void)dashedJob.writeFile(path); });
    f.baselineName = QStringLiteral("the same fan with solid edges");
    f.baseline = measure(ctx.runs, [&] { (void)solidJob.writeFile(path); });
    f.note = QStringLiteral("goal: within 2x solid");
    ctx.report.add(f);
}

} // namespace

// PNG and PDF export, each against encoding a blank picture of the same size with the same
// encoder, with the growth of resident memory at its peak: the map squeezed into a fixed area at
// every size, and at 1,000 topics also as a large tree (a picture of hundreds of megapixels, which
// only strips keep in bounded memory) and as a fan of dashed edges against the same fan solid.
void benchRasterExport(const SuiteContext &ctx)
{
    const MindMap compact = squeezed(ctx.map);
    for (ExportFormat format : { ExportFormat::png, ExportFormat::pdf })
        benchPicture(ctx, compact, format, QStringLiteral("squeezed"), ctx.runs);
    if (ctx.topics == 1000) {
        benchDashedFan(ctx);
        const MindMap tree = largeTree(ctx.map);
        for (ExportFormat format : { ExportFormat::png, ExportFormat::pdf })
            benchPicture(ctx, tree, format, QStringLiteral("large tree"), 1);
        // A PDF page holds at most 14,400 points a side, so the PDF takes the chain fitted into
        // a page nearly that wide (its topics reach past their centres), overlapping by dozens.
        const MindMap chain = deepChain(5000);
        const SuiteContext chainCtx { ctx.report, chain, QStringLiteral("chain"), 5000, 1, ctx.scratchDir };
        benchPicture(chainCtx, chain, ExportFormat::png, QStringLiteral("deep chain"), 1);
        benchPicture(chainCtx, squeezed(chain, 14000, 0), ExportFormat::pdf,
            QStringLiteral("deep chain, widest page"), 1);
    }
}
