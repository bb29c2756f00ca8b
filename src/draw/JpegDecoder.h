#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

// JPEG pictures weighed and decoded by libjpeg itself, so what a picture is weighed by is what
// its decoder will read: a reading of our own could take other bytes for the header than
// libjpeg does (stuffing, fill bytes), and a picture would decode far larger than weighed.
//
// A JPEG stored in several scans (progressive, or not every component in its first scan) costs
// a pass over all its blocks for each scan, however few bytes a scan holds: such a picture is
// decoded only within kMostScans scans and kMostBlockScans blocks over all scans. A real
// progressive photo has about ten scans, so one of 48 megapixels (1.1 million blocks) passes
// with room to spare, while a picture of a thousand empty scans is refused, whatever its size
// claims. The bounds are checked on the header and held again while libjpeg decodes, scan by
// scan, where a decode also ends as soon as it is asked to stop.
namespace JpegDecoder {

// libjpeg-turbo's own tools accept no more scans than this.
constexpr int kMostScans = 500;
// Some 0.3 to 0.5 s of libjpeg walking blocks that hold no data.
constexpr qint64 kMostBlockScans = qint64(1) << 25;

// What libjpeg reads before the first scan's data, and the scans it would find after it.
struct Header
{
    QSize size;
    int components = 0;
    // The largest vertical sampling factor: rows of blocks are decoded that many at a time.
    int mostVerticalSampling = 1;
    // Whether the picture is decoded from buffers holding every block (it has several scans).
    bool multiScan = false;
    // The blocks of every component, as those buffers hold them.
    qint64 blocks = 0;
    // The scans up to the picture's end, found as libjpeg finds them.
    int scans = 0;
};

// The header as libjpeg reads it; nothing when libjpeg refuses it.
std::optional<Header> header(QByteArrayView bytes);

// Whether decoding scans of a picture of blocks stays within the bounds (always, when the
// picture is decoded in one pass: multiScan false).
bool workAffordable(bool multiScan, int scans, qint64 blocks);

struct Job
{
    // Decoded scaled down by libjpeg to at least this size, then smoothly to exactly it; the
    // picture's own size when not valid.
    QSize scaledSize;
    // Turned as its Exif orientation says.
    bool autoTransform = false;
    // The most memory libjpeg's buffers and the decoded picture may take.
    qint64 mostBytes = 0;
    // Asked between every row of blocks read and every row written; true ends the decode there.
    std::function<bool()> stopped;
};

// The decoded picture (grey as Format_Grayscale8, colour and CMYK as Format_RGB32), or nothing
// with the reason in *error.
std::optional<QImage> decode(QByteArrayView bytes, const Job &job, QString *error = nullptr);

} // namespace JpegDecoder
