#pragma once

#include <QByteArrayView>
#include <QImage>

// The way a photo was held, as its Exif data say it (orientation 1 to 8), and the picture turned
// upright by it. Only that one field of the first directory is read; nothing else of the Exif
// data is unpacked.
namespace ExifOrientation {

// The orientation an APP1 segment's data ("Exif", two zero bytes, then TIFF) give; 1 (as
// stored) when they give none.
int of(QByteArrayView app1);

// The picture turned and mirrored as orientation says.
QImage applied(const QImage &image, int orientation);

} // namespace ExifOrientation
