#include "PdfExport.h"

#include "RasterExport.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace PdfExport {

std::optional<QByteArray> exportPDF(const MindMap &map, const Rect &bounds, QString *error, NodeLayoutCache *layouts)
{
    const std::optional<QImage> rendered = RasterExport::renderExportBitmap(map, bounds, error, layouts);
    if (!rendered)
        return std::nullopt;
    // The PDF writer keeps page sizes in whole points: a side under half a point would give an
    // empty page that no reader shows.
    if (qRound(bounds.size.width) < 1 || qRound(bounds.size.height) < 1) {
        if (error)
            *error = QStringLiteral("The area to export is too small for a PDF page.");
        return std::nullopt;
    }
    // Opaque pixels need no soft mask; the background covers the whole picture.
    const QImage image = rendered->convertToFormat(QImage::Format_RGB32);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Corvanta"));
        writer.setTitle(map.title);
        writer.setPageSize(QPageSize(
            QSizeF(bounds.size.width, bounds.size.height), QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        const int resolution = writer.resolution();
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error)
                *error = QStringLiteral("Could not create the PDF.");
            return std::nullopt;
        }
        // Without this hint the PDF engine stores colour images as JPEG.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        const double unitsPerPoint = resolution / 72.0;
        painter.drawImage(QRectF(0, 0, bounds.size.width * unitsPerPoint, bounds.size.height * unitsPerPoint), image);
        painter.end();
    }
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("Could not create the PDF.");
        return std::nullopt;
    }
    return bytes;
}

} // namespace PdfExport
