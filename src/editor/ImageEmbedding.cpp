#include "editor/ImageEmbedding.h"

#include "draw/PictureDecoder.h"
#include "model/BoundedFile.h"

#include <QBuffer>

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

// The largest picture file read: its bytes are held while it decodes.
constexpr qint64 kMostFileBytes = qint64(256) << 20;

// Decodes the picture, scaled down while decoding where the format allows.
std::optional<QImage> read(const QByteArray &bytes, QString *error, int maxSide)
{
    PictureDecoder::Request request;
    request.autoTransform = true;
    // The strips of a TIFF are weighed once, by the decode.
    const QSize size = PictureHeader::of(bytes, PictureHeader::Tiff::directory).size;
    if (std::max(size.width(), size.height()) > maxSide)
        request.scaledSize = size.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const std::optional<QImage> image = PictureDecoder::decode(bytes, request, error);
    if (!image)
        return std::nullopt;
    return downscaled(*image, maxSide);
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
    // A pipe or a device would block the reader or never end; the file is judged by what was
    // opened, so one swapped for a pipe after a look at its name is refused too.
    const QString path = url.toLocalFile();
    const BoundedFile::Reading file = BoundedFile::readRegular(path, kMostFileBytes);
    switch (file.failure) {
    case BoundedFile::Reading::Failure::none:
        return read(file.bytes, error, maxSide);
    case BoundedFile::Reading::Failure::notRegular:
        return fail(QStringLiteral("%1 is not a regular file.").arg(path));
    case BoundedFile::Reading::Failure::tooLarge:
        return fail(QStringLiteral("%1 is too large to use as a picture.").arg(path));
    case BoundedFile::Reading::Failure::unreadable:
        break;
    }
    return fail(QStringLiteral("%1 could not be read: %2").arg(path, file.systemError));
}

std::optional<QImage> readData(const QByteArray &bytes, QString *error, int maxSide)
{
    return read(bytes, error, maxSide);
}

} // namespace ImageEmbedding
