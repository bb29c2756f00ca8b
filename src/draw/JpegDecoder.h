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
// Every scan costs a pass over the picture's blocks, however few bytes it holds: a picture is
// decoded only within kMostScans scans and kMostBlockScans blocks over all its scans, a picture
// of one scan (baseline) by its blocks alone. A real progressive photo has about ten scans, so
// one of 50 megapixels in 4:4:4 (2.4 million blocks, 24 million over its scans) passes, and a
// baseline one by far, while a picture of a thousand empty scans, or of one scan of
// 44000 x 44000, is refused, whatever its bytes. The bounds are checked on the header and held
// again while libjpeg decodes, scan by scan, where a decode also ends as soon as it is asked to
// stop.
//
// Arithmetic-coded pictures are not decoded: cameras, browsers and image editors do not write
// them, and each block of theirs costs libjpeg several times a Huffman-coded one (five times and
// more with a restart at every block), so the bounds would have to be theirs alone.
namespace JpegDecoder {

// libjpeg-turbo's own tools accept no more scans than this.
constexpr int kMostScans = 500;
// About a second of libjpeg at worst (one scan of grey restarting at every block), about what a
// real 48-megapixel progressive photo takes to decode at a topic's size.
constexpr qint64 kMostBlockScans = qint64(1) << 25;
// The most memory libjpeg's own buffers may take for one picture: a progressive photo keeps
// every coefficient of the picture (128 bytes a block), 288 MiB for 50 megapixels in 4:4:4.
constexpr qint64 kMostBytes = qint64(384) << 20;

// How a picture's components are stored when its container says so, whatever the picture's own
// markers say: a TIFF's photometric interpretation, which libtiff holds libjpeg to. `cmyk` is
// ink as a TIFF stores it (255 is full ink), not the inverted CMYK of Adobe's JPEG files; `rgba`
// is red, green, blue and an alpha sample, which libtiff hands over as stored.
enum class Components { asMarked, grey, rgb, ycbcr, cmyk, rgba };

// What libjpeg reads before the first scan's data, and the scans it would find after it.
struct Header
{
    QSize size;
    int components = 0;
    // The largest vertical sampling factor: rows of blocks are decoded that many at a time.
    int mostVerticalSampling = 1;
    // Whether the picture is decoded from buffers holding every block (it has several scans).
    bool multiScan = false;
    // Whether its blocks are arithmetic-coded (never decoded).
    bool arithmetic = false;
    // The blocks of every component, whole sampling units across and down, as libjpeg walks them.
    qint64 blocks = 0;
    // The scans libjpeg decodes: up to the picture's end, found as libjpeg finds them, or only
    // the first when the picture is decoded in one pass.
    int scans = 0;
};

// The header as libjpeg reads it; nothing when libjpeg refuses it. tables: an abbreviated stream
// of tables only that libjpeg reads first, as libtiff hands it a TIFF's JPEGTables before each
// strip (the picture's own SOI then resets what SOI resets).
std::optional<Header> header(QByteArrayView bytes, QByteArrayView tables = {});

// Whether libjpeg reads the tables as header() reads them before a picture. What they define
// never changes a header, so pictures that share them may have their headers read without them
// once the tables have been read.
bool tablesReadable(QByteArrayView tables);

// Whether decoding scans of a picture of blocks stays within the bounds.
bool workAffordable(int scans, qint64 blocks);

// The eighths of each side libjpeg scales a picture of size by to give at least the requested
// size (8 when none is requested, or a larger one).
int eighthsFor(QSize size, QSize requested);

struct Job
{
    // Decoded scaled down by libjpeg to at least this size, then smoothly to exactly it; the
    // picture's own size when not valid.
    QSize scaledSize;
    // When scaledSize is not valid, the eighths of each side libjpeg decodes the picture to (as
    // libjpeg rounds them up), with no smoothing after: 8 is the picture's own size.
    int eighths = 8;
    // Turned as its Exif orientation says.
    bool autoTransform = false;
    // The most memory the decoded picture may take (as libjpeg writes it, before any smoothing).
    qint64 mostImageBytes = 0;
    // The most memory libjpeg's own buffers may take.
    qint64 mostBufferBytes = kMostBytes;
    // Asked between every row of blocks read and every row written; true ends the decode there.
    std::function<bool()> stopped;
    // Read before the picture, as header() reads them.
    QByteArrayView tables;
    Components components = Components::asMarked;
};

// The decoded picture (grey as Format_Grayscale8, colour and CMYK as Format_RGB32, RGB with alpha
// as Format_ARGB32 holding the samples as stored, whatever the container says the alpha is), or
// nothing with the reason in *error. Components the container names are held to their count
// (libjpeg refuses a picture of other components as damaged).
std::optional<QImage> decode(QByteArrayView bytes, const Job &job, QString *error = nullptr);

} // namespace JpegDecoder
