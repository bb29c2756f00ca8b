/*
 * Builds a PNG in memory with libpng for one colour type, bit depth, interlacing and transparency
 * setting. libpng's output goes through append into the array that written returns. Any libpng
 * error goes through onError back to written's setjmp point, which frees libpng's structures and
 * returns an empty array. Pixel rows come from a fixed byte pattern of byte position and row,
 * written again for each interlace pass.
 */
#include "PngKinds.h"

#include <csetjmp>
#include <png.h>
#include <vector>

namespace PngKinds {

namespace {

void append(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void onError(png_structp png, png_const_charp)
{
    // Jumps back to the setjmp in written instead of returning, because libpng's error callback
    // must not return.
    png_longjmp(png, 1);
}

int samplesOf(int colourType)
{
    // Grey and palette indices are one sample each, so types 0 and 3 fall to the last case.
    return colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
}

} // namespace

QByteArray written(const Kind &kind, QSize size)
{
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, nullptr);
    png_infop info = png_create_info_struct(png);
    // Capped at 8 bits, so a 16-bit depth still gives 256 entries; only the palette case reads
    // these arrays.
    const int entries = 1 << std::min(kind.depth, 8);
    std::vector<png_color> palette(size_t(entries), png_color {});
    std::vector<png_byte> alpha(size_t(entries), 0);
    // Rounded up to whole bytes: 10 RGB pixels at 16 bits take (10·3·16 + 7)/8 = 60 bytes, and 10
    // grey pixels at 1 bit take 2.
    const qsizetype rowBytes = (qsizetype(size.width()) * samplesOf(kind.colourType) * kind.depth + 7) / 8;
    // Every buffer is built before setjmp, so a jump back from libpng skips no destructor.
    std::vector<png_byte> row(size_t(rowBytes), 0);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, append, nullptr);
    png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), kind.depth, kind.colourType,
        kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < entries; ++i) {
            // For example, entry 2 of 4 gets red 170, green 14 and blue 253, with alpha 74.
            palette[size_t(i)] = png_color { png_byte(i * 255 / (entries - 1)), png_byte(i * 7), png_byte(255 - i) };
            alpha[size_t(i)] = png_byte(i * 37);
        }
        png_set_PLTE(png, info, palette.data(), entries);
        if (kind.transparency)
            png_set_tRNS(png, info, alpha.data(), entries, nullptr);
    } else if (kind.transparency) {
        png_color_16 colour {};
        // Each channel is 1: pixels of that exact value are marked transparent.
        colour.gray = colour.red = colour.green = colour.blue = 1;
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    // Returns 7 passes for Adam7 and 1 otherwise; each pass gets every full row, and libpng keeps
    // that pass's pixels.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < size.height(); ++y) {
            for (qsizetype i = 0; i < rowBytes; ++i)
                row[size_t(i)] = png_byte((i * 29 + y * 13 + (i * y) % 11) & 0xff);
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace PngKinds
