#pragma once

#include "draw/JpegDecoder.h"

#include <QByteArrayView>
#include <QRect>

#include <optional>

struct tiff;

// The JPEG pictures a TIFF's strips or tiles hold (compression 7), as libtiff hands them to
// libjpeg: each strip's bytes after the JPEGTables tag's tables. libtiff's own JPEG codec
// accepts progressive and arithmetic-coded strips (up to 100 scans each) and cannot be stopped
// inside a strip, so such TIFFs are weighed as JPEG files are, strip by strip, and decoded
// strip by strip by JpegDecoder (TiffJpegDecoder), never by libtiff.
//
// Only the kinds libtiff's codec writes and Qt's reader shows are decoded: 8-bit samples of a
// pixel together, grey (black is zero), RGB, RGB with alpha (as image programs write a picture
// with transparency), YCbCr or CMYK. Old-style JPEG (compression 6), planes apart and other
// colours are refused.
class TiffJpegStrips
{
public:
    // Each strip or tile costs libjpeg a setup of its own, whatever its blocks: it is counted as
    // at least this many blocks of work.
    static constexpr qint64 kLeastBlocks = 1024;
    // libjpeg reads every byte of a strip and of the tables before it, strip by strip: strips
    // sharing their bytes, or tables read again for each of thousands of strips, would make a
    // few KiB cost minutes. The bytes read over all strips are held to this; an ordinary TIFF
    // reads each stored byte once, its tables (some hundred bytes) once a strip.
    static constexpr qint64 kMostReadBytes = qint64(64) << 20;

    struct Weight
    {
        // One of the kinds decoded here.
        bool decodable = false;
        // A strip libjpeg refuses, one lying past the end of the bytes, or one whose frame is
        // larger than its place (roomFor), which libtiff refuses too: a frame is decoded whole.
        bool damaged = false;
        // A strip whose blocks are arithmetic-coded.
        bool arithmetic = false;
        // The most scans of any strip, and the blocks of all of them, each at least kLeastBlocks
        // (a decode walks at most the one times the other). The weighing stops at the first
        // strip that puts the picture past JpegDecoder's bounds, kMostReadBytes or TiffLayout's
        // bound on decoded bytes.
        int mostScans = 0;
        qint64 blocks = 0;
        // The bytes libjpeg writes for all the frames at their own size, each whole (a tile's
        // past the picture's edge too), as JpegDecoder writes them.
        qint64 decodedBytes = 0;
        // The bytes libjpeg reads for the strips, the tables again for each.
        qint64 readBytes = 0;
    };

    // Nothing when the TIFF's strips are not JPEG pictures. The TIFF (and the bytes it reads)
    // must outlive what this gives.
    static std::optional<TiffJpegStrips> of(tiff *opened, QByteArrayView bytes);

    // Reads every strip's header as libjpeg would (the tables and each distinct strip once) and
    // counts every strip as the decode reads and walks it. It costs up to a libjpeg session a
    // strip: it runs where the picture decodes, never on the window's thread.
    Weight weigh() const;

    // The kind of alpha of RGB with alpha (its ExtraSamples tag): premultiplied (associated), not
    // (unassociated), or not said (unspecified, also when the tag is missing).
    enum class Alpha { none, associated, unassociated, unspecified };

    bool decodable() const { return m_decodable; }
    JpegDecoder::Components components() const { return m_components; }
    Alpha alpha() const { return m_alpha; }
    QSize size() const { return m_size; }
    // The tables libjpeg reads before each strip; empty when there are none.
    QByteArrayView tables() const { return m_tables; }
    qint64 count() const { return m_count; }
    // The stored bytes of the strip or tile; nothing when they lie past the end of the file.
    std::optional<QByteArrayView> bytesOf(qint64 index) const;
    // Where the strip or tile lies in the picture: a tile whole, even past the picture's edge.
    QRect placeOf(qint64 index) const;
    // The most a strip's or tile's frame may hold: a tile's size; a strip's width by its rows
    // rounded up to the frame's rows of blocks, the last strip's too (its JPEG may hold more rows
    // than the picture has left, which libtiff lets pass, but never more than a strip's).
    QSize roomFor(const JpegDecoder::Header &frame) const;
    // Whether the strip or tile lies at the picture's bottom (a last strip's JPEG may hold more
    // rows than the picture has left, which libtiff lets pass).
    bool isLastRow(qint64 index) const;

private:
    explicit TiffJpegStrips(tiff *opened, QByteArrayView bytes);

    tiff *m_tiff = nullptr;
    QByteArrayView m_bytes;
    QSize m_size;
    bool m_decodable = false;
    JpegDecoder::Components m_components = JpegDecoder::Components::asMarked;
    Alpha m_alpha = Alpha::none;
    QByteArrayView m_tables;
    qint64 m_count = 0;
    bool m_tiled = false;
    // A strip's rows, or a tile's extent.
    QSize m_chunk;
};
