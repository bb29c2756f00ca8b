/*
 * Builds the messages shown to the user for each way a picture is turned down. Each is a
 * translated sentence with the picture's size, and where it matters the count that tipped it,
 * filled in. All of them sit under the "PictureDecoder" translation context rather than this
 * namespace's name, so their translations are found under that context.
 */
#include "draw/PictureRefusal.h"

#include <QCoreApplication>

namespace PictureRefusal {

// Each .arg fills the lowest placeholder still left, so the width lands in %1 and the height in
// %2: a 5000 by 3000 picture reads "(5000 × 3000 pixels)".
QString tooLarge(QSize size)
{
    return QCoreApplication::translate("PictureDecoder", "The picture is too large to decode (%1 × %2 pixels).")
        .arg(size.width())
        .arg(size.height());
}

QString tooMuchWork(int scans, QSize size)
{
    // A baseline JPEG is one scan: its blocks alone can be too many.
    if (scans == 1)
        return QCoreApplication::translate(
            "PictureDecoder", "The picture takes too long to decode (one scan of %1 × %2 pixels).")
            .arg(size.width())
            .arg(size.height());
    // Every count other than 1, zero included, takes this wording, with the scans in %1 and the
    // size after them.
    return QCoreApplication::translate(
        "PictureDecoder", "The picture takes too long to decode (%1 scans of %2 × %3 pixels).")
        .arg(scans)
        .arg(size.width())
        .arg(size.height());
}

// The figure is in decimal megabytes, cut down by integer division: 2,500,000 bytes shows as 2 MB,
// and anything under 1,000,000 shows as 0.
QString tooManySamples(qint64 decodedBytes, QSize size)
{
    return QCoreApplication::translate(
        "PictureDecoder", "The picture takes too long to decode (%1 MB of samples for %2 × %3 pixels).")
        .arg(decodedBytes / 1000000)
        .arg(size.width())
        .arg(size.height());
}

QString tooManyStrips(qint64 strips, QSize size)
{
    return QCoreApplication::translate(
        "PictureDecoder", "The picture takes too long to decode (%1 strips or tiles for %2 × %3 pixels).")
        .arg(strips)
        .arg(size.width())
        .arg(size.height());
}

// The stored bytes are rounded down to decimal megabytes, as the samples are in tooManySamples.
QString tooManyStoredBytes(qint64 storedBytes, QSize size)
{
    return QCoreApplication::translate(
        "PictureDecoder", "The picture takes too long to decode (%1 MB of strips to read for %2 × %3 pixels).")
        .arg(storedBytes / 1000000)
        .arg(size.width())
        .arg(size.height());
}

QString quitting()
{
    return QCoreApplication::translate("PictureDecoder", "The application is quitting.");
}

QString noThread()
{
    return QCoreApplication::translate(
        "PictureDecoder", "The picture could not be read: the system has no thread or memory to spare.");
}

QString arithmeticCoding()
{
    return QCoreApplication::translate("PictureDecoder",
        "The picture is a JPEG with arithmetic coding, which cameras and browsers do not write; it is not decoded.");
}

QString jpegStripsOfOtherKind()
{
    return QCoreApplication::translate("PictureDecoder",
        "The picture is a TIFF of JPEG strips of a kind that is not decoded (old-style JPEG, planes apart, or "
        "colours other than grey, RGB with or without alpha, YCbCr and CMYK).");
}

// Only the size is shown here; the byte count libjpeg would read is not part of the message.
QString jpegStripsReadTooOften(QSize size)
{
    return QCoreApplication::translate("PictureDecoder",
        "The picture takes too long to decode (its JPEG strips read the same bytes over and over for %1 × %2 "
        "pixels).")
        .arg(size.width())
        .arg(size.height());
}

} // namespace PictureRefusal
