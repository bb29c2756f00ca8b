/*
 * Decides from a libtiff-opened TIFF's directory whether its strips or tiles are JPEG pictures of
 * a kind decoded here. It records the picture's size, the strip or tile extent, the components,
 * the alpha kind, the strip count and the JPEGTables bytes. An instance comes only from of(), as
 * the constructor is private. weigh() then walks every strip: bytesOf slices its bytes,
 * StripHeaders reads each distinct header once, roomFor bounds its frame, and scans, blocks and
 * bytes are summed until a bound is crossed. The TIFF handle and the file bytes are views, neither
 * owned.
 */
#include "draw/TiffJpegStrips.h"

#include "draw/TiffLayout.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <utility>

#include <tiffio.h>

namespace {

// No JPEG picture is wider or taller: a strip or tile past it can hold none.
constexpr qint64 kMostJpegSide = 65535;

// The components as libtiff's codec hands them to libjpeg for a TIFF of 8-bit samples of a pixel
// together; nothing for the kinds not decoded here.
std::optional<JpegDecoder::Components> componentsOf(TIFF *tiff)
{
    uint16_t planar = PLANARCONFIG_CONTIG;
    uint16_t bits = 1;
    uint16_t samples = 1;
    uint16_t photometric = 0;
    uint16_t inks = INKSET_CMYK;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_INKSET, &inks);
    // Photometric has no default, so a TIFF without the tag is refused, as are separate planes and
    // any sample size but 8.
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) || planar != PLANARCONFIG_CONTIG || bits != 8)
        return std::nullopt;
    using C = JpegDecoder::Components;
    if (photometric == PHOTOMETRIC_MINISBLACK && samples == 1)
        return C::grey;
    if (photometric == PHOTOMETRIC_RGB && samples == 3)
        return C::rgb;
    if (photometric == PHOTOMETRIC_RGB && samples == 4)
        return C::rgba;
    if (photometric == PHOTOMETRIC_YCBCR && samples == 3)
        return C::ycbcr;
    // The ink set matters only here: four separated samples count as CMYK only when marked as CMYK
    // inks.
    if (photometric == PHOTOMETRIC_SEPARATED && samples == 4 && inks == INKSET_CMYK)
        return C::cmyk;
    return std::nullopt;
}

// What the extra sample of RGB with alpha is, as libtiff reads the tag: a TIFF without it has its
// fourth sample taken as unspecified.
TiffJpegStrips::Alpha alphaOf(TIFF *tiff)
{
    uint16_t count = 0;
    const uint16_t *kinds = nullptr;
    // Only the first extra sample's kind decides; a missing tag, a zero count or a null list all
    // read as unspecified.
    if (!TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) || count == 0 || !kinds)
        return TiffJpegStrips::Alpha::unspecified;
    if (kinds[0] == EXTRASAMPLE_ASSOCALPHA)
        return TiffJpegStrips::Alpha::associated;
    if (kinds[0] == EXTRASAMPLE_UNASSALPHA)
        return TiffJpegStrips::Alpha::unassociated;
    return TiffJpegStrips::Alpha::unspecified;
}

// The headers of a TIFF's JPEG strips as libjpeg reads them, each read once: the tables at the
// first strip (what they define changes no header), and each distinct strip, told by its offset
// and length, however many strips name it.
class StripHeaders
{
public:
    StripHeaders(QByteArrayView file, QByteArrayView tables)
        : m_file(file)
        , m_tables(tables)
    {
    }

    // Unreadable tables make every strip headerless; they are checked once, on the first call.
    std::optional<JpegDecoder::Header> of(QByteArrayView strip)
    {
        if (!m_tablesReadable)
            m_tablesReadable = JpegDecoder::tablesReadable(m_tables);
        if (!*m_tablesReadable)
            return std::nullopt;
        // The key is the strip's offset within the file and its length, so the strip must be a
        // slice of m_file. A thousand strips naming the same 500 bytes at offset 8 cost one header
        // read, and a failed read is kept too.
        const std::pair<qsizetype, qsizetype> place(strip.data() - m_file.data(), strip.size());
        auto known = m_read.constFind(place);
        if (known == m_read.cend())
            known = m_read.insert(place, JpegDecoder::header(strip));
        return *known;
    }

private:
    QByteArrayView m_file;
    QByteArrayView m_tables;
    std::optional<bool> m_tablesReadable;
    QHash<std::pair<qsizetype, qsizetype>, std::optional<JpegDecoder::Header>> m_read;
};

} // namespace

TiffJpegStrips::TiffJpegStrips(TIFF *opened, QByteArrayView bytes)
    : m_tiff(opened)
    , m_bytes(bytes)
{
}

std::optional<TiffJpegStrips> TiffJpegStrips::of(TIFF *opened, QByteArrayView bytes)
{
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(opened, TIFFTAG_COMPRESSION, &compression);
    if (compression != COMPRESSION_JPEG && compression != COMPRESSION_OJPEG)
        return std::nullopt;
    TiffJpegStrips strips(opened, bytes);
    const std::optional<JpegDecoder::Components> components = componentsOf(opened);
    uint32_t width = 0;
    uint32_t height = 0;
    TIFFGetField(opened, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(opened, TIFFTAG_IMAGELENGTH, &height);
    // Sizes beyond int are clamped rather than wrapped.
    strips.m_size = QSize(int(std::min<uint32_t>(width, INT_MAX)), int(std::min<uint32_t>(height, INT_MAX)));
    strips.m_tiled = TIFFIsTiled(opened);
    uint32_t across = width;
    uint32_t down = height;
    if (strips.m_tiled) {
        TIFFGetField(opened, TIFFTAG_TILEWIDTH, &across);
        TIFFGetField(opened, TIFFTAG_TILELENGTH, &down);
    } else {
        TIFFGetFieldDefaulted(opened, TIFFTAG_ROWSPERSTRIP, &down);
        // Held to the height, so a single strip whose RowsPerStrip is larger, or left to its
        // default, gets the picture's real height.
        down = std::min(down, height);
    }
    // A strip or tile larger than any JPEG picture decodes to nothing that fits it.
    const bool fits = across > 0 && down > 0 && across <= kMostJpegSide && down <= kMostJpegSide;
    strips.m_chunk = fits ? QSize(int(across), int(down)) : QSize();
    // Old-style JPEG passes the compression check, so of() still gives a value, but it is never
    // decodable. Kinds outside the list keep asMarked.
    strips.m_decodable = compression == COMPRESSION_JPEG && components.has_value();
    strips.m_components = components.value_or(JpegDecoder::Components::asMarked);
    // Other kinds keep Alpha::none.
    if (strips.m_components == JpegDecoder::Components::rgba)
        strips.m_alpha = alphaOf(opened);
    strips.m_count = strips.m_tiled ? TIFFNumberOfTiles(opened) : TIFFNumberOfStrips(opened);
    uint32_t tablesBytes = 0;
    const void *tables = nullptr;
    // The view points into libtiff's own memory and stays valid only while the TIFF is open; it is
    // left empty unless decodable.
    if (strips.m_decodable && TIFFGetField(opened, TIFFTAG_JPEGTABLES, &tablesBytes, &tables) && tables)
        strips.m_tables = QByteArrayView(static_cast<const char *>(tables), qsizetype(tablesBytes));
    return strips;
}

TiffJpegStrips::Weight TiffJpegStrips::weigh() const
{
    Weight weight;
    weight.decodable = m_decodable;
    if (!m_decodable)
        return weight; // refused whatever it holds
    if (!m_chunk.isValid()) {
        weight.damaged = true;
        return weight;
    }
    const qint64 pixelBytes = m_components == JpegDecoder::Components::grey ? 1 : 4;
    StripHeaders headers(m_bytes, m_tables);
    for (qint64 i = 0; i < m_count; ++i) {
        const std::optional<QByteArrayView> strip = bytesOf(i);
        if (strip) {
            // Each strip reads its bytes plus the tables again. For example, strips of 700 bytes
            // with 300-byte tables add 1000 each, so the walk stops near the 67,109th strip,
            // without marking damage.
            weight.readBytes += strip->size() + m_tables.size();
            if (weight.readBytes > kMostReadBytes)
                return weight; // reading its header alone may cost as much
        }
        const std::optional<JpegDecoder::Header> header
            = strip ? headers.of(*strip) : std::optional<JpegDecoder::Header>();
        // Either bytes past the file's end or a header libjpeg refuses.
        if (!header) {
            weight.damaged = true;
            return weight;
        }
        const QSize room = roomFor(*header);
        if (header->size.width() > room.width() || header->size.height() > room.height()) {
            weight.damaged = true;
            return weight;
        }
        if (header->arithmetic) {
            weight.arithmetic = true;
            return weight;
        }
        weight.mostScans = std::max(weight.mostScans, header->scans);
        // A strip of 16 blocks still counts 1024, for its setup.
        weight.blocks += std::max(header->blocks, kLeastBlocks);
        // Counted at the frame's own size, not its room; grey writes one byte a pixel, the other
        // kinds four.
        weight.decodedBytes += qint64(header->size.width()) * header->size.height() * pixelBytes;
        if (!JpegDecoder::workAffordable(weight.mostScans, weight.blocks)
            || !TiffLayout::workAffordable(weight.decodedBytes))
            return weight;
    }
    return weight;
}

std::optional<QByteArrayView> TiffJpegStrips::bytesOf(qint64 index) const
{
    if (index < 0 || index >= m_count)
        return std::nullopt;
    int failed = 0;
    const uint64_t at = TIFFGetStrileOffsetWithErr(m_tiff, uint32_t(index), &failed);
    const uint64_t count = failed ? 0 : TIFFGetStrileByteCountWithErr(m_tiff, uint32_t(index), &failed);
    const auto size = uint64_t(m_bytes.size());
    // at is checked against size first, so size - at cannot wrap.
    if (failed || at > size || count > size - at)
        return std::nullopt;
    return m_bytes.sliced(qsizetype(at), qsizetype(count));
}

QRect TiffJpegStrips::placeOf(qint64 index) const
{
    if (!m_chunk.isValid())
        return {};
    if (!m_tiled) {
        // The last strip is cut to the rows left: a height of 100 with 16 rows a strip gives index
        // 6 a top of 96 and a height of 4.
        const qint64 top = index * m_chunk.height();
        return QRect(0, int(top), m_size.width(), int(std::min<qint64>(m_chunk.height(), m_size.height() - top)));
    }
    // Tiles across are rounded up: width 1000 with 256-wide tiles gives 4, so index 5 lies at
    // (256, 256).
    const qint64 across = (qint64(m_size.width()) + m_chunk.width() - 1) / m_chunk.width();
    return QRect(int(index % across * m_chunk.width()), int(index / across * m_chunk.height()), m_chunk.width(),
        m_chunk.height());
}

QSize TiffJpegStrips::roomFor(const JpegDecoder::Header &frame) const
{
    if (m_tiled)
        return m_chunk;
    // A row of blocks is 8 rows times the largest vertical sampling: sampling 2 gives 16, so a
    // 20-row strip has room for 32 rows, at the full picture width.
    const int rowsOfBlocks = 8 * std::max(frame.mostVerticalSampling, 1);
    return QSize(m_size.width(), (m_chunk.height() + rowsOfBlocks - 1) / rowsOfBlocks * rowsOfBlocks);
}

bool TiffJpegStrips::isLastRow(qint64 index) const
{
    // Tiles never count, only the final strip.
    return !m_tiled && index == m_count - 1;
}
