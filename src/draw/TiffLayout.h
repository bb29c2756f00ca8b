#pragma once

#include "draw/TiffJpegStrips.h"

#include <QByteArrayView>
#include <QSize>

#include <memory>
#include <optional>

struct tiff;

// The first image of a TIFF as libtiff itself reads it: Qt's TIFF reader decodes through libtiff,
// so its figures are what the decode will allocate and inflate, and a reading of our own could
// take other tags than libtiff does. libtiff's work grows with the samples of a pixel, not only
// with the pixels: a TIFF claiming 65,535 samples a pixel makes every row a strip of 65,535 bytes
// a pixel, allocated and inflated once a row from one small Deflate stream. Such a picture is
// decoded only within kMostDecodedBytes over all its strips or tiles, each counted as at least
// kLeastChunkBytes (each is read, set up and inflated on its own); ordinary TIFFs up to 50
// megapixels, 16-bit RGBA or CMYK with alpha, stay well within it. libtiff also reads every
// strip's stored bytes whole, and strips may all name the same bytes of the file: what it reads
// is held to kMostStoredBytes. A TIFF of more strips or tiles than kMostChunks, which the work
// bound refuses whatever they hold, is refused by their count before libtiff loads their offsets
// and byte counts (loading six million took up to 1.5 s).
//
// While it decodes, libtiff holds one strip or tile beside the picture Qt's reader allocates:
// decoded (what TIFFStripSize64 says) and as stored. Qt's allocation limit is for that picture
// alone; the strip has bounds of its own, so a picture stored as one strip draws like the same
// picture in many. Decoded, a strip is held to kMostChunkBytes: the largest picture Qt's limit
// lets draw (128 MiB of pixels: 33 megapixels at 8 bits, 16 at 16 bits) stored as one strip of
// five samples a pixel, CMYK with alpha; a strip larger still belongs to a picture of more
// samples than colours and alpha, the shape of a small Deflate stream claiming hundreds of MiB. As
// stored it is held to kMostStoredChunkBytes, which such a strip comes near only uncompressed or
// as LZW-coded noise (some 40% more bytes than its samples); those bytes are the file's own.
class TiffLayout
{
public:
    static constexpr qint64 kMostDecodedBytes = qint64(512) << 20;
    static constexpr qint64 kLeastChunkBytes = 1024;
    static constexpr qint64 kMostChunks = kMostDecodedBytes / kLeastChunkBytes;
    static constexpr qint64 kMostStoredBytes = kMostDecodedBytes;
    static constexpr qint64 kMostChunkBytes = qint64(160) << 20;
    static constexpr qint64 kMostStoredChunkBytes = qint64(256) << 20;

    QSize size;
    int samplesPerPixel = 0;
    int bitsPerSample = 0;
    bool tiled = false;
    // One strip or tile as libtiff decodes it (TIFFStripSize64 or TIFFTileSize64): the buffer
    // libtiff allocates for it when a decode reads whole strips or tiles.
    qint64 chunkBytes = 0;
    // The strips or tiles of the image, every sample plane's.
    qint64 chunks = 0;
    // The bytes libtiff reads for all the strips or tiles: each one's stored bytes (up to the
    // file's end), read again for every strip that names them. Zero when the strips are past
    // kMostChunks, whose byte counts are never loaded.
    qint64 storedBytes = 0;
    // The stored bytes of the largest strip or tile, which libtiff holds whole while it decodes it.
    qint64 largestStoredChunk = 0;
    // For strips or tiles that are JPEG pictures, what libjpeg would take for them; read from
    // the directory, only whether they are of a kind decoded.
    std::optional<TiffJpegStrips::Weight> jpeg;

    // How far of() reads: the directory's tags alone (the size, the samples and the strips'
    // count and kind: all the window's thread spends on a TIFF), or also every strip's stored
    // byte count and, for JPEG strips, their headers, which the decode weighs first.
    enum class Reading { directory, strips };

    // Nothing when libtiff does not open the bytes or finds no image in them (or, reading the
    // strips, cannot load their offsets and byte counts).
    static std::optional<TiffLayout> of(QByteArrayView bytes, Reading reading);

    struct Closer
    {
        void operator()(tiff *opened) const;
    };
    // libtiff reading the bytes as of() reads them; nothing when it does not open them. The
    // bytes must outlive it. Reading the directory alone, tag values larger than its tags need
    // (JPEG tables, a colour profile) are left unread.
    static std::unique_ptr<tiff, Closer> open(QByteArrayView bytes, Reading reading = Reading::strips);

    // The bytes libtiff decodes for the whole image: every strip or tile, at least
    // kLeastChunkBytes each.
    qint64 decodedBytes() const;

    // Keeps libtiff from printing what it finds wrong while Qt's reader decodes with it (libtiff's
    // own handlers print every complaint to the standard error: a damaged TIFF, or one stopped
    // on quitting, printed a line a strip). Called before a TIFF is decoded.
    static void quietDecoding();

    // Whether decoding that many bytes stays within the bound.
    static bool workAffordable(qint64 decodedBytes) { return decodedBytes <= kMostDecodedBytes; }
    // Whether reading that many stored bytes of strips stays within the bound.
    static bool readAffordable(qint64 storedBytes) { return storedBytes <= kMostStoredBytes; }
    // Whether that many strips or tiles may be loaded at all.
    static bool chunksAffordable(qint64 chunks) { return chunks <= kMostChunks; }
    // Whether libtiff may hold a strip or tile of that many bytes decoded and as stored.
    static bool chunkAffordable(qint64 chunkBytes, qint64 storedChunkBytes)
    {
        return chunkBytes <= kMostChunkBytes && storedChunkBytes <= kMostStoredChunkBytes;
    }
};
