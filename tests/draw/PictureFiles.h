#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

// Reads back exported pictures the way other programs do: PNG through libpng row by row (so
// pictures of any size are checked without holding them), PDF through poppler's command-line
// tools.
namespace PictureFiles {

struct PngCheck
{
    QSize size;
    QString error; // empty when every row decoded and every checksum held
    QRgb topLeft = 0; // the first pixel, as ARGB
    QRgb bottomRight = 0; // the last pixel, as ARGB
};

// Decodes the whole file.
PngCheck checkPng(const QString &path);

struct PdfInfo
{
    int pages = 0;
    QSizeF pageSize; // points
    QString title;
    QString complaints; // what pdfinfo wrote on its error output
};

std::optional<PdfInfo> pdfInfo(const QString &path);

// The first page rendered at dpi (only the area of the rendered page's pixels when given), or a
// null image when pdftoppm fails.
QImage renderPdf(const QString &path, double dpi, const QRect &area = {});

} // namespace PictureFiles
