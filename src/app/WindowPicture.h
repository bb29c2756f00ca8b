#pragma once

#include <QString>

class QWidget;

// A picture of a window as it is drawn, written as a PNG file in one step: the software centre's
// screenshot is made by the program itself, on the offscreen platform too.
namespace WindowPicture {

// Renders window and writes it to path; on failure leaves path as it was, returns false and
// says why in error.
bool save(QWidget *window, const QString &path, QString *error);

} // namespace WindowPicture
