#pragma once

#include "draw/JpegDecoder.h"

#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <optional>

// A TIFF whose strips or tiles are JPEG pictures (TiffJpegStrips), decoded strip by strip by
// JpegDecoder as libtiff's codec would decode them for Qt's reader: the same colours (libjpeg
// turning YCbCr into RGB, the other components taken as stored, CMYK as libtiff turns it into
// RGB, unassociated alpha premultiplied as libtiff premultiplies it), the same picture format
// (grey as Format_Grayscale8, RGB and YCbCr as Format_RGB32, CMYK and RGB with an alpha of no
// said kind as Format_ARGB32, RGB with associated or unassociated alpha as
// Format_ARGB32_Premultiplied), scaled smoothly and then turned as its orientation tag says, as
// Qt's reader does. Unlike libtiff's codec, each strip is held to JpegDecoder's bounds and ends
// at its next row of blocks once the job is stopped, and a picture drawn smaller has its strips
// decoded smaller by libjpeg first, as a JPEG file has.
namespace TiffJpegDecoder {

// job.tables and job.components are the TIFF's own; job.scaledSize and job.autoTransform apply
// to the whole picture, job.mostImageBytes to it and to each strip.
std::optional<QImage> decode(QByteArrayView bytes, const JpegDecoder::Job &job, QString *error = nullptr);

} // namespace TiffJpegDecoder
