#include "interchange/ExportPictureSize.h"

#include "interchange/PdfStripWriter.h"

#include <cmath>

namespace {

constexpr double kPixelsPerPoint = 2;
constexpr double kMaxPngSide = 2147483647;

QString number(double value)
{
    return QString::number(value, 'g', 15);
}

std::optional<QSize> refuse(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return std::nullopt;
}

} // namespace

std::optional<QSize> exportPictureSize(ExportFormat format, const Rect &bounds, QString *error)
{
    const double w = bounds.size.width;
    const double h = bounds.size.height;
    const double pw = std::round(w * kPixelsPerPoint);
    const double ph = std::round(h * kPixelsPerPoint);
    if (!std::isfinite(pw) || !std::isfinite(ph))
        return refuse(error, QStringLiteral("The area to export has no finite size."));
    if (!(pw > 0) || !(ph > 0))
        return refuse(error, QStringLiteral("The area to export is empty."));
    if (format == ExportFormat::pdf) {
        if (w > PdfStripWriter::kMaxPageSide || h > PdfStripWriter::kMaxPageSide)
            return refuse(error,
                QStringLiteral("The page would be %1 × %2 points, larger than PDF readers open "
                               "(14,400 points a side). Export it as PNG instead.")
                    .arg(number(w), number(h)));
        if (w < PdfStripWriter::kMinPageSide || h < PdfStripWriter::kMinPageSide)
            return refuse(
                error, QStringLiteral("The area to export is too small for a PDF page (at least 3 points a side)."));
    } else if (pw > kMaxPngSide || ph > kMaxPngSide) {
        return refuse(error,
            QStringLiteral("The picture would be %1 × %2 pixels, larger than PNG allows "
                           "(2,147,483,647 pixels a side).")
                .arg(number(pw), number(ph)));
    }
    return QSize(int(pw), int(ph));
}
