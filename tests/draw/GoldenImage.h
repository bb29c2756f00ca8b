#pragma once

#include <QImage>
#include <QString>

// Compares a rendered picture with a stored one under tests/fixtures/canvas, allowing for small
// differences of antialiasing and font rasterisation. With CORVANTA_UPDATE_GOLDENS=1 in the
// environment it stores the picture instead (then look at it before committing).
namespace GoldenImage {

// Empty when the pictures match; otherwise what differs.
QString compare(const QImage &actual, const QString &name, double maxDifferentFraction = 0.01);

} // namespace GoldenImage
