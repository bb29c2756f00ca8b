/*
 * Builds a one-page PDF by hand. begin records the page layout and writes the header. Each
 * addStrip writes one image object at once and appends a drawing operator for it to the page's
 * content. finish writes the content stream, page, page tree, catalogue, info object and
 * cross-reference table. Every byte goes through write, which keeps the running offset the table
 * needs and stops all output after the first error, so calls run begin, addStrip per strip, then
 * finish.
 */
#include "interchange/PdfStripWriter.h"

#include <QIODevice>
#include <QRgb>

#include <vector>
#include <zlib.h>

namespace {

constexpr int kCompressionLevel = 2;

// The text as a PDF text string: UTF-16BE with a byte order mark, in hexadecimal.
QByteArray textString(const QString &text)
{
    // Each UTF-16 code unit is stored high byte first, so a character outside the BMP arrives as
    // its two surrogate units and stays valid.
    QByteArray utf16 = "\xFE\xFF";
    for (QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    // The hexadecimal form needs no escaping of parentheses or backslashes.
    return '<' + utf16.toHex() + '>';
}

} // namespace

PdfStripWriter::PdfStripWriter(QIODevice *out)
    : m_out(out)
{
}

QByteArray PdfStripWriter::number(double value)
{
    // Keeps four decimals, then drops trailing zeros and a bare point: 12.5000 gives 12.5 and
    // 3.0000 gives 3. A tiny negative such as -0.00001 reaches "-0" and is returned as 0.
    QByteArray text = QByteArray::number(value, 'f', 4);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

bool PdfStripWriter::write(const QByteArray &bytes)
{
    // Only the first failure's message is kept, and later writes fail without touching the device.
    if (!m_error.isEmpty())
        return false;
    if (m_out->write(bytes) != bytes.size()) {
        m_error = QStringLiteral("Could not write the PDF: %1").arg(m_out->errorString());
        return false;
    }
    // The offset grows only by fully written bytes, which keeps the cross-reference offsets exact.
    m_offset += bytes.size();
    return true;
}

int PdfStripWriter::beginObject()
{
    // Objects are numbered from 1 in the order they are begun, and each stores the offset where
    // its text starts. Each object must therefore be begun just before it is written.
    m_objectOffsets.append(m_offset);
    return int(m_objectOffsets.size());
}

bool PdfStripWriter::begin(double width, double height, int pixelWidth, int pixelHeight, const QString &title)
{
    m_page = PdfPage::fit(width, height);
    m_pixelWidth = pixelWidth;
    m_pixelHeight = pixelHeight;
    m_title = title;
    // The second line's high bytes mark the file as binary for transfer programs.
    return write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

QByteArray PdfStripWriter::compressRows(const uchar *bits, qsizetype bytesPerLine, int width, int rows)
{
    // Each row: the PNG "Up" filter byte, then R, G, B less the row above's.
    const qsizetype rowSize = 1 + qsizetype(width) * 3;
    // above starts as zeros, so the first row's differences are its own samples.
    std::vector<uchar> above(size_t(rowSize), 0);
    std::vector<uchar> samples(static_cast<size_t>(rowSize));
    std::vector<uchar> filtered(static_cast<size_t>(rowSize));
    z_stream z {};
    if (deflateInit(&z, kCompressionLevel) != Z_OK)
        return {};
    QByteArray out;
    std::vector<uchar> chunk(1 << 16);
    // Keeps calling deflate while input remains or a chunk came back full. On Z_FINISH it
    // continues until deflate stops returning Z_OK. Only Z_STREAM_ERROR counts as failure.
    const auto deflateAll = [&](int flush) {
        int status = Z_OK;
        do {
            z.next_out = chunk.data();
            z.avail_out = uInt(chunk.size());
            status = deflate(&z, flush);
            out.append(reinterpret_cast<const char *>(chunk.data()), qsizetype(chunk.size() - z.avail_out));
        } while (status == Z_OK && (z.avail_in > 0 || z.avail_out == 0 || flush == Z_FINISH));
        return status != Z_STREAM_ERROR;
    };
    bool ok = true;
    for (int y = 0; y < rows && ok; ++y) {
        // Pixels are read as QRgb words, so channel order follows the integer rather than memory
        // byte order. Alpha is dropped, leaving the premultiplied colour.
        const auto *pixels = reinterpret_cast<const QRgb *>(bits + qsizetype(y) * bytesPerLine);
        uchar *sample = samples.data() + 1;
        for (int x = 0; x < width; ++x, sample += 3) {
            sample[0] = uchar(qRed(pixels[x]));
            sample[1] = uchar(qGreen(pixels[x]));
            sample[2] = uchar(qBlue(pixels[x]));
        }
        filtered[0] = 2;
        for (size_t i = 1; i < size_t(rowSize); ++i)
            filtered[i] = uchar(samples[i] - above[i]);
        // After the swap, above holds this row's raw samples for the next row. Index 0 of samples
        // is never read.
        above.swap(samples);
        z.next_in = filtered.data();
        z.avail_in = uInt(rowSize);
        // filtered is reused for every row, so each row must be fully consumed first; deflateAll
        // loops until avail_in reaches 0.
        ok = deflateAll(Z_NO_FLUSH);
    }
    ok = ok && deflateAll(Z_FINISH);
    deflateEnd(&z);
    // An empty result, including a failed deflateInit, is taken by addStrip as memory run out.
    return ok ? out : QByteArray();
}

bool PdfStripWriter::addStrip(int firstRow, int rows, const QByteArray &compressed)
{
    if (compressed.isEmpty()) {
        m_error = QStringLiteral("Not enough memory to compress the picture.");
        return false;
    }
    const int object = beginObject();
    m_images.append(object);
    // Predictor 15 tells readers that each row starts with its own PNG filter byte. Colors and
    // Columns match compressRows' RGB rows of the picture's width.
    QByteArray head = QByteArray::number(object) + " 0 obj\n<< /Type /XObject /Subtype /Image /Width "
        + QByteArray::number(m_pixelWidth) + " /Height " + QByteArray::number(rows)
        + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors 3 "
          "/BitsPerComponent 8 /Columns "
        + QByteArray::number(m_pixelWidth) + " >> /Length " + QByteArray::number(compressed.size()) + " >>\nstream\n";
    if (!write(head) || !write(compressed) || !write("\nendstream\nendobj\n"))
        return false;
    // The picture fills its place on the page; its rows are stretched alike, top row at the top.
    const double unitsPerRow = m_page.pictureHeight / m_pixelHeight;
    const double top = m_page.pictureY + m_page.pictureHeight - firstRow * unitsPerRow;
    const double height = rows * unitsPerRow;
    // The cm matrix stretches the image's unit square to the strip's size at its lower-left
    // corner. q and Q keep each strip's matrix from reaching the next.
    m_content += "q " + number(m_page.pictureWidth) + " 0 0 " + number(height) + ' ' + number(m_page.pictureX) + ' '
        + number(top - height) + " cm /I" + QByteArray::number(object) + " Do Q\n";
    return true;
}

bool PdfStripWriter::finish()
{
    const int content = beginObject();
    if (!write(QByteArray::number(content) + " 0 obj\n<< /Length " + QByteArray::number(m_content.size())
            + " >>\nstream\n" + m_content + "endstream\nendobj\n"))
        return false;
    QByteArray images;
    for (int object : std::as_const(m_images))
        images += " /I" + QByteArray::number(object) + ' ' + QByteArray::number(object) + " 0 R";
    const int page = beginObject();
    // The page tree is begun straight after the page, so the page can name it before it exists.
    const int pages = page + 1;
    const QByteArray mediaBox = "[0 0 " + number(m_page.width) + ' ' + number(m_page.height) + ']';
    if (!write(QByteArray::number(page) + " 0 obj\n<< /Type /Page /Parent " + QByteArray::number(pages)
            + " 0 R /MediaBox " + mediaBox + " /Resources << /XObject <<" + images + " >> >> /Contents "
            + QByteArray::number(content) + " 0 R >>\nendobj\n"))
        return false;
    beginObject();
    if (!write(QByteArray::number(pages) + " 0 obj\n<< /Type /Pages /Kids [" + QByteArray::number(page)
            + " 0 R] /Count 1 >>\nendobj\n"))
        return false;
    const int catalog = beginObject();
    if (!write(QByteArray::number(catalog) + " 0 obj\n<< /Type /Catalog /Pages " + QByteArray::number(pages)
            + " 0 R >>\nendobj\n"))
        return false;
    const int info = beginObject();
    if (!write(QByteArray::number(info) + " 0 obj\n<< /Title " + textString(m_title)
            + " /Creator (Corvanta) /Producer (Corvanta) >>\nendobj\n"))
        return false;
    const qint64 xref = m_offset;
    // Entry 0 is the required free-list head. Then comes one fixed-width in-use entry per object,
    // in number order.
    QByteArray table = "xref\n0 " + QByteArray::number(m_objectOffsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qint64 offset : std::as_const(m_objectOffsets))
        table += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    table += "trailer\n<< /Size " + QByteArray::number(m_objectOffsets.size() + 1) + " /Root "
        + QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return write(table);
}
