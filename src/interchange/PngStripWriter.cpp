#include "interchange/PngStripWriter.h"

#include <QIODevice>

#include <csetjmp>
#include <png.h>

namespace {

// Compression the export and its benchmark share: rows filtered against the row above (a flat
// background becomes zeros) and compressed at a low zlib level: nearly
// as small as the highest level for pictures like these, at a third of the time.
constexpr int kCompressionLevel = 2;
constexpr int kFilters = PNG_FILTER_UP;

} // namespace

struct PngStripWriter::Libpng
{
    QIODevice *out = nullptr;
    QString error;
    png_structp png = nullptr;
    png_infop info = nullptr;
    bool started = false;
};

namespace {

void writeData(png_structp png, png_bytep data, size_t length)
{
    auto *state = static_cast<QIODevice **>(png_get_io_ptr(png));
    QIODevice *out = state[0];
    if (out->write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length))
        png_error(png, "write failed");
}

void flushData(png_structp)
{
}

void onError(png_structp png, png_const_charp message)
{
    auto *error = static_cast<QString *>(png_get_error_ptr(png));
    if (error->isEmpty())
        *error = QString::fromUtf8(message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp)
{
}

} // namespace

PngStripWriter::PngStripWriter(QIODevice *out)
    : m_png(new Libpng)
{
    m_png->out = out;
}

PngStripWriter::~PngStripWriter()
{
    if (m_png->png)
        png_destroy_write_struct(&m_png->png, &m_png->info);
    delete m_png;
}

QString PngStripWriter::errorString() const
{
    if (m_png->error.isEmpty())
        return {};
    if (m_png->error == QLatin1String("write failed"))
        return QStringLiteral("Could not write the picture: %1").arg(m_png->out->errorString());
    return QStringLiteral("Could not encode the picture as PNG: %1").arg(m_png->error);
}

bool PngStripWriter::begin(int width, int height, int dotsPerMeter)
{
    m_png->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &m_png->error, onError, onWarning);
    if (m_png->png)
        m_png->info = png_create_info_struct(m_png->png);
    if (!m_png->png || !m_png->info) {
        m_png->error = QStringLiteral("not enough memory");
        return false;
    }
    png_structp png = m_png->png;
    png_infop info = m_png->info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &m_png->out, writeData, flushData);
    // libpng's default limit (a million pixels a side) is its own, not the format's.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, png_uint_32(dotsPerMeter), png_uint_32(dotsPerMeter), PNG_RESOLUTION_METER);
    png_set_compression_level(png, kCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilters);
    png_write_info(png, info);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png); // ARGB32 lies in memory as B, G, R, A
#else
    png_set_swap_alpha(png); // and as A, R, G, B
#endif
    m_png->started = true;
    return true;
}

bool PngStripWriter::writeRows(const uchar *rows, qsizetype bytesPerLine, int count)
{
    if (!m_png->started || !m_png->error.isEmpty())
        return false;
    png_structp png = m_png->png;
    if (setjmp(png_jmpbuf(png)))
        return false;
    for (int i = 0; i < count; ++i)
        png_write_row(png, rows + qsizetype(i) * bytesPerLine);
    return true;
}

bool PngStripWriter::finish()
{
    if (!m_png->started || !m_png->error.isEmpty())
        return false;
    png_structp png = m_png->png;
    png_infop info = m_png->info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_end(png, info);
    return true;
}
