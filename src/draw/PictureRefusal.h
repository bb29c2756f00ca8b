#pragma once

#include <QSize>
#include <QString>

// Why a picture was not decoded, in the words the user is shown, whichever decoder turned it down.
namespace PictureRefusal {

QString tooLarge(QSize size);
QString tooMuchWork(int scans, QSize size);
QString quitting();
QString arithmeticCoding();

} // namespace PictureRefusal
