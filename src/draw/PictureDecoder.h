#pragma once

#include "draw/PictureHeader.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The one way a topic's picture is decoded, wherever it is drawn or embedded. A picture is
// weighed by its header first and refused, before any decoder sees it, when decoding it would
// take more memory than:
//   - Qt's image allocation limit (QImageReader::allocationLimit(), 256 MiB if there is none),
//     or for a JPEG, whose decoder's own buffers dwarf the scaled picture, JpegDecoder's bound;
//     for a TIFF, the strip libtiff holds beside the picture within TiffLayout's bounds,
//   - and, above 16 MiB, 4096 bytes for each byte of its pixel data,
// or, for a JPEG, more work than JpegDecoder's bounds allow (or arithmetic coding), or, for a
// TIFF, more bytes of samples over all its strips than TiffLayout's bound, so a few bytes that
// claim a huge picture (a tiny GIF with a huge screen, a progressive JPEG whose every block is
// empty, a thousand empty scans, a TIFF of 65,535 samples a pixel) never cost seconds and
// gigabytes. A TIFF is weighed by libtiff itself, which Qt's reader decodes it with (reading each
// strip or tile through our device, so a stop ends it before the next one); one whose strips are
// JPEG pictures is weighed and decoded strip by strip as JPEGs are (TiffJpegDecoder), never by
// libtiff's own codec, which no stop reaches inside a strip. A JPEG is weighed and decoded by
// libjpeg itself (JpegDecoder), which holds the same bounds while it decodes. A PNG
// reaches its decoder without its text, profile and other metadata chunks, so what a picture
// says about itself never costs more than its pixels, and one whose image data is cut short or
// fails its checksum, which libpng refuses only after inflating it, is refused before. Once the
// application quits, every decode still running ends at once: a JPEG's at its next row of
// blocks, the others' at their next read of the picture's bytes (Qt's WebP reader takes them
// whole first, so a WebP's decode, bounded by its memory, runs on to its end), so quitting never
// waits for a costly one; a decode so cut short is refused, never handed on as far as it got.
namespace PictureDecoder {

// How a picture is decoded: at scaledSize (smoothly, by the decoder itself where it can) or at
// its own size when that is not valid; turned as its Exif orientation says when autoTransform.
struct Request
{
    QSize scaledSize;
    bool autoTransform = false;
};

// Whether the picture the header describes may be decoded.
bool affordable(const PictureHeader &header);

// The picture's size when it is one of PictureFormat's formats and affordable; empty otherwise.
// A TIFF is weighed here by its directory alone, as the window's thread asks for sizes while it
// lays topics out: its strips are weighed by decode(), which may still refuse it.
QSize size(QByteArrayView bytes);

// The decoded picture, or nothing with the reason in *error.
std::optional<QImage> decode(const QByteArray &bytes, const Request &request, QString *error = nullptr);

// Ends every decode now running at its next row or read, and any later one at once (the
// application is going; the post routine and the application's aboutToQuit call it).
void stopAll();

} // namespace PictureDecoder
