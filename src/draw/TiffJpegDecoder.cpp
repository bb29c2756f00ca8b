#include "draw/TiffJpegDecoder.h"

#include "draw/ExifOrientation.h"
#include "draw/PictureRefusal.h"
#include "draw/TiffJpegStrips.h"
#include "draw/TiffLayout.h"

#include <QCoreApplication>

#include <cstring>

#include <tiffio.h>

namespace {

std::optional<QImage> failed(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

QString damaged(const char *what)
{
    return QCoreApplication::translate("PictureDecoder", "The picture is damaged: %1")
        .arg(QCoreApplication::translate("PictureDecoder", what));
}

QImage::Format formatOf(JpegDecoder::Components components, TiffJpegStrips::Alpha alpha)
{
    using C = JpegDecoder::Components;
    // Qt's reader takes four samples a pixel for colour with alpha, premultiplied when the TIFF
    // names its alpha.
    if (components == C::rgba)
        return alpha == TiffJpegStrips::Alpha::unspecified ? QImage::Format_ARGB32
                                                           : QImage::Format_ARGB32_Premultiplied;
    return components == C::grey ? QImage::Format_Grayscale8
        : components == C::cmyk  ? QImage::Format_ARGB32
                                 : QImage::Format_RGB32;
}

// A strip in the picture's format as libtiff's RGBA reading gives it to Qt's reader: RGB with
// alpha (decoded as stored, Format_ARGB32) premultiplied by libtiff's own rounding when its alpha
// is unassociated, taken as stored otherwise, whatever format the picture is said to be.
QImage inFormat(QImage strip, QImage::Format format, TiffJpegStrips::Alpha alpha)
{
    if (strip.format() != QImage::Format_ARGB32)
        return strip.convertToFormat(format);
    if (alpha == TiffJpegStrips::Alpha::unassociated)
        for (int y = 0; y < strip.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(strip.scanLine(y));
            for (int x = 0; x < strip.width(); ++x) {
                const int a = qAlpha(row[x]);
                const auto times = [a](int v) { return (v * a + 127) / 255; };
                row[x] = qRgba(times(qRed(row[x])), times(qGreen(row[x])), times(qBlue(row[x])), a);
            }
        }
    strip.reinterpretAsFormat(format);
    return strip;
}

// Whether a strip's picture fits its place: as wide and as tall, or for the last strip taller
// (libtiff lets its rows past the picture's end pass).
bool fits(const QImage &strip, QRect place, bool lastRow)
{
    return strip.width() == place.width()
        && (strip.height() == place.height() || (lastRow && strip.height() > place.height()));
}

// The eighths of each side libjpeg decodes every strip to: the fewest that give at least the
// size asked for, when every place then starts on a whole pixel (libtiff writes JPEG strips and
// tiles of whole rows of blocks, so an ordinary TIFF's always do); else the picture's own size.
int eighthsFor(const TiffJpegStrips &strips, QSize requested)
{
    const int eighths = JpegDecoder::eighthsFor(strips.size(), requested);
    for (qint64 i = 0; i < strips.count() && eighths < 8; ++i) {
        const QRect place = strips.placeOf(i);
        if (qint64(place.left()) * eighths % 8 != 0 || qint64(place.top()) * eighths % 8 != 0)
            return 8;
    }
    return eighths;
}

// A side decoded at eighths of itself, rounded up as libjpeg rounds it.
int scaled(int side, int eighths)
{
    return int((qint64(side) * eighths + 7) / 8);
}

QRect scaled(QRect place, int eighths)
{
    return QRect(int(qint64(place.left()) * eighths / 8), int(qint64(place.top()) * eighths / 8),
        scaled(place.width(), eighths), scaled(place.height(), eighths));
}

// Copies what of the strip lies within the picture into its place.
void place(const QImage &strip, QRect where, QImage &picture)
{
    const QRect shown = where.intersected(picture.rect());
    const int bytesPerPixel = picture.depth() / 8;
    const auto rowBytes = size_t(shown.width()) * size_t(bytesPerPixel);
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        std::memcpy(picture.scanLine(y) + qsizetype(shown.left()) * bytesPerPixel, strip.constScanLine(y - where.top()),
            rowBytes);
}

} // namespace

namespace TiffJpegDecoder {

std::optional<QImage> decode(QByteArrayView bytes, const JpegDecoder::Job &job, QString *error)
{
    const auto opened = TiffLayout::open(bytes);
    const std::optional<TiffJpegStrips> strips
        = opened ? TiffJpegStrips::of(opened.get(), bytes) : std::optional<TiffJpegStrips>();
    if (!strips)
        return failed(error, damaged(QT_TRANSLATE_NOOP("PictureDecoder", "libtiff does not read it.")));
    if (!strips->decodable())
        return failed(error, PictureRefusal::jpegStripsOfOtherKind());
    const QImage::Format format = formatOf(strips->components(), strips->alpha());
    const QSize size = strips->size();
    // Drawn smaller, every strip is decoded smaller by libjpeg, as a JPEG file is.
    const int eighths = eighthsFor(*strips, job.scaledSize);
    const QSize decodedSize(scaled(size.width(), eighths), scaled(size.height(), eighths));
    if (qint64(decodedSize.width()) * decodedSize.height() * (format == QImage::Format_Grayscale8 ? 1 : 4)
        > job.mostImageBytes)
        return failed(error, PictureRefusal::tooLarge(size));
    QImage picture(decodedSize, format);
    if (picture.isNull())
        return failed(error, PictureRefusal::tooLarge(size));
    JpegDecoder::Job stripJob;
    stripJob.eighths = eighths;
    stripJob.mostImageBytes = job.mostImageBytes;
    stripJob.mostBufferBytes = job.mostBufferBytes;
    stripJob.stopped = job.stopped;
    stripJob.tables = strips->tables();
    stripJob.components = strips->components();
    for (qint64 i = 0; i < strips->count(); ++i) {
        if (job.stopped && job.stopped())
            return failed(error, PictureRefusal::quitting());
        const std::optional<QByteArrayView> stored = strips->bytesOf(i);
        if (!stored)
            return failed(error, damaged(QT_TRANSLATE_NOOP("PictureDecoder", "a strip lies past its end.")));
        const std::optional<QImage> strip = JpegDecoder::decode(*stored, stripJob, error);
        if (!strip)
            return std::nullopt;
        const QRect where = scaled(strips->placeOf(i), eighths);
        if (!fits(*strip, where, strips->isLastRow(i)))
            return failed(error, damaged(QT_TRANSLATE_NOOP("PictureDecoder", "a JPEG strip does not fit its place.")));
        place(inFormat(*strip, format, strips->alpha()), where, picture);
    }
    if (job.scaledSize.isValid() && !job.scaledSize.isEmpty() && picture.size() != job.scaledSize)
        picture = picture.scaled(job.scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (job.autoTransform) {
        uint16_t orientation = ORIENTATION_TOPLEFT;
        TIFFGetFieldDefaulted(opened.get(), TIFFTAG_ORIENTATION, &orientation);
        picture = ExifOrientation::applied(picture, orientation);
    }
    return picture;
}

} // namespace TiffJpegDecoder
