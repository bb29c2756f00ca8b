#include "editor/ImageEmbedding.h"

#include "draw/PictureFormat.h"

#include <QBuffer>
#include <QFile>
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

namespace {

// Decodes through the reader, scaled down while decoding where the format allows.
std::optional<QImage> read(QImageReader &reader, QString *error, int maxSide)
{
    if (!PictureFormat::confine(reader)) {
        if (error)
            *error = PictureFormat::refusal();
        return std::nullopt;
    }
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && std::max(size.width(), size.height()) > maxSide
        && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const double s = double(maxSide) / double(std::max(size.width(), size.height()));
        reader.setScaledSize(QSize(std::max(1, qRound(size.width() * s)), std::max(1, qRound(size.height() * s))));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString();
        return std::nullopt;
    }
    return downscaled(image, maxSide);
}

} // namespace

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
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 could not be read: %2").arg(url.toLocalFile(), file.errorString()));
    QImageReader reader(&file);
    return read(reader, error, maxSide);
}

std::optional<QImage> readData(const QByteArray &bytes, QString *error, int maxSide)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return read(reader, error, maxSide);
}

} // namespace ImageEmbedding
