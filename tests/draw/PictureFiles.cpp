/*
 * Test helpers that inspect produced picture and PDF files. checkPng decodes a PNG with libpng and
 * keeps its size, its top-left and bottom-right pixels, or an error text. pdfInfo runs the pdfinfo
 * tool and parses the page count, the size of the first page and the title from its output.
 * renderPdf runs pdftoppm to rasterise a page, or a part of one, into a temporary PNG and loads
 * it.
 */
#include "PictureFiles.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csetjmp>
#include <cstdio>
#include <png.h>
#include <vector>

namespace PictureFiles {

namespace {

// Stores libpng's message in the QString passed as the error pointer, then jumps back to the
// setjmp in readRows, which frees the reader and returns false.
void onError(png_structp png, png_const_charp message)
{
    *static_cast<QString *>(png_get_error_ptr(png)) = QString::fromUtf8(message);
    png_longjmp(png, 1);
}

// Warnings are ignored; only errors stop the read.
void onWarning(png_structp, png_const_charp)
{
}

// Reads every row of an open PNG file into one reused row buffer; false on any error.
bool readRows(FILE *file, PngCheck &check, QString *error)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, error, onError, onWarning);
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row;
    // Every libpng error, including the format check below, resumes here with a nonzero result.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Raises libpng's width and height limits to the largest 31-bit value, so large pictures are
    // read rather than rejected.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_init_io(png, file);
    png_read_info(png, info);
    check.size = QSize(int(png_get_image_width(png, info)), int(png_get_image_height(png, info)));
    // Only 8-bit RGBA is accepted, so argb can read four bytes per pixel.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB_ALPHA || png_get_bit_depth(png, info) != 8)
        png_error(png, "not 8-bit RGBA");
    row.resize(png_get_rowbytes(png, info));
    const auto argb = [&](qsizetype x) {
        return qRgba(row[size_t(x * 4)], row[size_t(x * 4 + 1)], row[size_t(x * 4 + 2)], row[size_t(x * 4 + 3)]);
    };
    // Rows are read one after another into the same buffer; after the loop it holds the last row,
    // which is why bottomRight is taken after the loop.
    for (int y = 0; y < check.size.height(); ++y) {
        png_read_row(png, row.data(), nullptr);
        if (y == 0)
            check.topLeft = argb(0);
    }
    check.bottomRight = argb(check.size.width() - 1);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

PngCheck checkPng(const QString &path)
{
    PngCheck check;
    FILE *file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file) {
        check.error = QStringLiteral("cannot open");
        return check;
    }
    QString error;
    // The error is the libpng message if there was one, otherwise "unreadable".
    if (!readRows(file, check, &error))
        check.error = error.isEmpty() ? QStringLiteral("unreadable") : error;
    std::fclose(file);
    return check;
}

std::optional<PdfInfo> pdfInfo(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), { path });
    // Waits up to 60 seconds; a timeout, a crash or a nonzero exit yields no result.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    PdfInfo info;
    // Whatever the tool printed on standard error is kept as complaints, so tests can require a
    // file that reads without warnings.
    info.complaints = QString::fromUtf8(process.readAllStandardError()).trimmed();
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const auto pages
        = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(out);
    const auto size = QRegularExpression(
        QStringLiteral("^Page size:\\s+([0-9.]+) x ([0-9.]+) pts"), QRegularExpression::MultilineOption)
                          .match(out);
    const auto title
        = QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption).match(out);
    // Page count and page size are required; a missing Title line only leaves the title empty.
    if (!pages.hasMatch() || !size.hasMatch())
        return std::nullopt;
    info.pages = pages.captured(1).toInt();
    info.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    info.title = title.captured(1);
    return info;
}

QImage renderPdf(const QString &path, double dpi, const QRect &area)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    // The resolution is written with 17 significant digits, so the tool receives it without
    // rounding; -singlefile names the output stem.png.
    QStringList arguments { QStringLiteral("-r"), QString::number(dpi, 'g', 17), QStringLiteral("-png"),
        QStringLiteral("-singlefile") };
    // A null area renders the whole page; otherwise only the given pixel rectangle is rendered.
    if (!area.isNull()) {
        arguments += { QStringLiteral("-x"), QString::number(area.x()), QStringLiteral("-y"), QString::number(area.y()),
            QStringLiteral("-W"), QString::number(area.width()), QStringLiteral("-H"), QString::number(area.height()) };
    }
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), arguments + QStringList { path, stem });
    // Returns a null image when the tool fails or times out; the temporary folder is removed only
    // after the PNG has been loaded.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png"));
}

} // namespace PictureFiles
