#pragma once

#include <QSize>
#include <QString>

// Why a picture was not decoded, in the words the user is shown, whichever decoder turned it down.
namespace PictureRefusal {

QString tooLarge(QSize size);
QString tooMuchWork(int scans, QSize size);
// For a picture whose samples alone, as its decoder unpacks them, come to too many bytes.
QString tooManySamples(qint64 decodedBytes, QSize size);
QString quitting();
// For a picture no thread could be started to decode (the system is out of threads or memory).
QString noThread();
QString arithmeticCoding();

} // namespace PictureRefusal
