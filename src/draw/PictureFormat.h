#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class QImageReader;

// The raster formats a topic's picture may be decoded from: PNG, which the map stores, and the
// JPEG, GIF, BMP, WebP and TIFF that other tools or a dropped file may bring, each only where an
// image plugin of this installation decodes it. The format is told from
// the bytes' first few, before any image plugin sees them, and a reader is held to that one
// format: a plugin chosen by content or by file name could read other files (an SVG's linked
// image), or block on a pipe it names.
class PictureFormat
{
public:
    // Qt's name of the format the bytes start as ("png", "jpeg", "gif", "bmp", "webp", "tiff");
    // empty when they start as none of them, or as one that no plugin here decodes.
    static QByteArray of(QByteArrayView head);
    // Holds reader to the format its device's bytes start as (the device open for reading, at
    // its start). False when they are none of the formats: nothing is to be read through it then.
    static bool confine(QImageReader &reader);
    // The refusal shown for a picture of any other kind.
    static QString refusal();
    // The media types of the formats that decode here, for drops and choosers.
    static QList<QByteArray> mimeTypes();
    // The formats' file name patterns, for file choosers.
    static QString fileNamePatterns();
};
