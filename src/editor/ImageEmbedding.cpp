#include "editor/ImageEmbedding.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace ImageEmbedding {

QImage downscaled(const QImage &image, int maxSide)
{
    const int w = image.width();
    const int h = image.height();
    if (w <= 0 || h <= 0)
        return image;
    const int m = std::max(w, h);
    if (m <= maxSide)
        return image;
    const double s = double(maxSide) / double(m);
    const QSize target(std::max(1, qRound(w * s)), std::max(1, qRound(h * s)));
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<QString> encode(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!downscaled(image).save(&buffer, "PNG") || png.isEmpty())
        return std::nullopt;
    return QString::fromLatin1(png.toBase64());
}

std::optional<QImage> readLocalFile(const QUrl &url, QString *error, int maxSide)
{
    auto fail = [&](const QString &reason) -> std::optional<QImage> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    if (!url.isLocalFile())
        return fail(QStringLiteral("Only local image files can be used."));
    // A pipe or a device would block the reader or never end.
    if (!QFileInfo(url.toLocalFile()).isFile())
        return fail(QStringLiteral("%1 is not a regular file.").arg(url.toLocalFile()));
    QImageReader reader(url.toLocalFile());
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && std::max(size.width(), size.height()) > maxSide
        && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const double s = double(maxSide) / double(std::max(size.width(), size.height()));
        reader.setScaledSize(QSize(std::max(1, qRound(size.width() * s)), std::max(1, qRound(size.height() * s))));
    }
    QImage image = reader.read();
    if (image.isNull())
        return fail(reader.errorString());
    return downscaled(image, maxSide);
}

} // namespace ImageEmbedding
