#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>

// What a picture's own header says, read from its bytes without any image plugin: asking a
// plugin for a size can make it unpack far more than the header (a PNG's text chunks, all of
// them). A JPEG's header is read by libjpeg itself and a TIFF's by libtiff, as their decodes will
// read them. Beside the size it tells how much memory and work a decoder needs for the picture,
// and how many of its bytes carry pixels, so a picture can be weighed before anything decodes it.
struct PictureHeader
{
    // Qt's name of the format (as PictureFormat tells it from the first bytes); empty when the
    // bytes are no picture of those formats or their header is cut short or unreadable.
    QByteArray format;
    // The picture's size in pixels (a GIF's logical screen, a WebP's canvas, the first image of a
    // TIFF); never empty when format is set.
    QSize size;
    // The most memory the format's decoder takes for the picture at its smallest decoded size:
    // its full-size pixels (a TIFF's as Qt's reader allocates them; libtiff's strip beside them
    // is weighed apart, below), or for a sequential JPEG (decoded row by row, scaled by as much
    // as 1/8 while decoding) an eighth of each side, plus a progressive JPEG's coefficient
    // buffers for the whole image.
    qint64 decoderBytes = 0;
    // The bytes that hold pixels: a PNG's image data chunks, the whole file for the other formats.
    qint64 pixelDataBytes = 0;
    // A JPEG's decoder walks all its blocks (8 x 8 samples of a component) once for each scan it
    // decodes: those scans (1 for a JPEG decoded in one pass) and blocks, as libjpeg would find
    // them (for a TIFF of JPEG strips, see jpegStrips). Zero for the other formats.
    int scans = 0;
    qint64 blocks = 0;
    // The bytes libtiff decodes for a TIFF over all its strips or tiles (TiffLayout), or libjpeg
    // for its JPEG strips' frames when that is more; zero for the other formats.
    qint64 decodedBytes = 0;
    // A TIFF's strips or tiles, and the stored bytes libtiff reads for them (each strip's whole,
    // again for every strip that names the same bytes; not counted past TiffLayout's bound on
    // strips). Zero for the other formats.
    qint64 chunks = 0;
    qint64 storedBytes = 0;
    // The strip or tile libtiff holds while it decodes a TIFF: one as it decodes it, and the
    // largest as stored. Zero for the other formats.
    qint64 chunkBytes = 0;
    qint64 largestStoredChunk = 0;
    // A JPEG whose blocks are arithmetic-coded, which is never decoded.
    bool arithmeticCoding = false;
    // A TIFF whose strips or tiles are JPEG pictures (TiffJpegStrips): decoded as JPEGs and
    // weighed as they are, by scans (the most of any strip), blocks (of all strips) and
    // arithmeticCoding; refused when of another kind than those decoded.
    enum class JpegStrips { none, decodable, otherKind };
    JpegStrips jpegStrips = JpegStrips::none;
    // The bytes libjpeg reads for such a TIFF's strips, their tables again for each strip.
    qint64 jpegStripBytes = 0;

    bool isValid() const { return !format.isEmpty(); }

    // How far a TIFF is read (the other formats are read alike either way): its directory's tags
    // alone, which tell its size at the cost of its directory (the window's thread asks no
    // more), or also its strips, as the decode weighs them before decoding: their stored bytes
    // (storedBytes, and the largest in decoderBytes) and JPEG strips' headers (scans, blocks,
    // arithmeticCoding, jpegStripBytes, and a damaged strip), all zero or unset otherwise.
    enum class Tiff { directory, strips };

    static PictureHeader of(QByteArrayView bytes, Tiff tiff = Tiff::strips);
};
