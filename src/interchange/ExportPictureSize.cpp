#include "interchange/ExportPictureSize.h"

#include "interchange/PdfPage.h"

#include <cmath>

namespace {

constexpr double kPixelsPerPoint = 2;
// PNG's largest side; PDF's largest integer, which an image's width and height are.
constexpr double kMaxPixelSide = 2147483647;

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
    if (pw > kMaxPixelSide || ph > kMaxPixelSide) {
        return refuse(error,
            QStringLiteral("The picture would be %1 × %2 pixels, larger than %3 allows "
                           "(2,147,483,647 pixels a side).")
                .arg(number(pw), number(ph),
                    format == ExportFormat::pdf ? QStringLiteral("PDF") : QStringLiteral("PNG")));
    }
    // A page larger than readers open is scaled to fit (PdfPage); a smaller one has no room to.
    if (format == ExportFormat::pdf && (w < PdfPage::kMinSide || h < PdfPage::kMinSide))
        return refuse(
            error, QStringLiteral("The area to export is too small for a PDF page (at least 3 points a side)."));
    return QSize(int(pw), int(ph));
}
