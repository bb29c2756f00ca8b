#pragma once

#include <QSize>
#include <QString>

// Why a picture was not decoded, in the words the user is shown, whichever decoder turned it down.
namespace PictureRefusal {

QString tooLarge(QSize size);
QString tooMuchWork(int scans, QSize size);
// For a picture whose samples alone, as its decoder unpacks them, come to too many bytes.
QString tooManySamples(qint64 decodedBytes, QSize size);
// For a TIFF of more strips or tiles than are ever loaded.
QString tooManyStrips(qint64 strips, QSize size);
// For a TIFF whose strips, as stored, come to too many bytes to read (strips naming the same
// bytes of the file are read again for each).
QString tooManyStoredBytes(qint64 storedBytes, QSize size);
QString quitting();
// For a picture no thread could be started to decode (the system is out of threads or memory).
QString noThread();
QString arithmeticCoding();
// For a TIFF of JPEG strips of a kind no decoder here takes (TiffJpegStrips).
QString jpegStripsOfOtherKind();
// For a TIFF whose JPEG strips libjpeg would read too many bytes for (TiffJpegStrips).
QString jpegStripsReadTooOften(QSize size);

} // namespace PictureRefusal
