/*
 * Loads the stored PNG for name and compares it with the actual picture, pixel by pixel, after
 * converting both to ARGB32. A pixel counts as different when any of its four channels differs by
 * more than 48. The comparison fails when the share of differing pixels exceeds
 * maxDifferentFraction; for example, with the default 0.01 a 100×100 picture passes with at most
 * 100 differing pixels. A missing file or a size mismatch fails before any pixel is read.
 */
#include "GoldenImage.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

namespace GoldenImage {

QString compare(const QImage &actual, const QString &name, double maxDifferentFraction)
{
    const QString path = TestSupport::fixturePath(QStringLiteral("canvas/") + name);
    if (qEnvironmentVariableIntValue("CORVANTA_UPDATE_GOLDENS") == 1) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // In update mode it only writes the picture, creating the folder if needed, and reports
        // success without comparing.
        return actual.save(path, "PNG") ? QString() : QStringLiteral("could not write ") + path;
    }
    const QImage expected(path);
    if (expected.isNull())
        return QStringLiteral("no stored picture at ") + path;
    if (expected.size() != actual.size())
        return QStringLiteral("size %1x%2, stored %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    qint64 different = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *re = reinterpret_cast<const QRgb *>(e.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // The largest single-channel difference decides whether the pixel counts as different.
            const int d = std::max({ qAbs(qRed(ra[x]) - qRed(re[x])), qAbs(qGreen(ra[x]) - qGreen(re[x])),
                qAbs(qBlue(ra[x]) - qBlue(re[x])), qAbs(qAlpha(ra[x]) - qAlpha(re[x])) });
            if (d > 48)
                ++different;
        }
    }
    const double fraction = double(different) / (double(a.width()) * a.height());
    if (fraction > maxDifferentFraction)
        return QStringLiteral("%1 of the pixels differ from %2").arg(fraction).arg(path);
    return {};
}

} // namespace GoldenImage
