#include "draw/ExifOrientation.h"

#include <QTransform>

namespace {

constexpr quint16 kOrientationTag = 0x0112;
constexpr quint16 kShortType = 3;

} // namespace

namespace ExifOrientation {

int of(QByteArrayView app1)
{
    const QByteArrayView signature("Exif\0\0", 6);
    if (!app1.startsWith(signature))
        return 1;
    const QByteArrayView tiff = app1.sliced(signature.size());
    const bool little = tiff.startsWith("II");
    if (!little && !tiff.startsWith("MM"))
        return 1;
    auto has = [&](qint64 at, qint64 count) { return at >= 0 && at <= tiff.size() - count; };
    auto u8 = [&](qint64 at) { return quint32(quint8(tiff[at])); };
    auto u16 = [&](qint64 at) { return little ? u8(at) | u8(at + 1) << 8 : u8(at) << 8 | u8(at + 1); };
    auto u32 = [&](qint64 at) { return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2); };
    if (!has(4, 4))
        return 1;
    const qint64 directory = u32(4);
    if (!has(directory, 2))
        return 1;
    const qint64 entries = u16(directory);
    for (qint64 i = 0; i < entries && has(directory + 2 + 12 * i, 12); ++i) {
        const qint64 entry = directory + 2 + 12 * i;
        if (u16(entry) != kOrientationTag)
            continue;
        const quint32 value = u16(entry + 8);
        return u16(entry + 2) == kShortType && value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
}

QImage applied(const QImage &image, int orientation)
{
    // 2 and 4 mirror across and down, 3 turns half round; 5 to 7 first mirror (5 down, 7 across)
    // and then turn a quarter clockwise, 8 turns a quarter anticlockwise.
    if (orientation == 8)
        return image.transformed(QTransform().rotate(270));
    const bool across = orientation == 2 || orientation == 3 || orientation == 7;
    const bool down = orientation == 3 || orientation == 4 || orientation == 5;
    QImage out = across || down ? image.mirrored(across, down) : image;
    if (orientation >= 5 && orientation <= 7)
        out = out.transformed(QTransform().rotate(90));
    return out;
}

} // namespace ExifOrientation
