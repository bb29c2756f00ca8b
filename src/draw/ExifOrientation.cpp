#include "draw/ExifOrientation.h"

#include "draw/TiffDirectory.h"

#include <QTransform>

namespace {

constexpr quint32 kOrientationTag = 0x0112;

} // namespace

namespace ExifOrientation {

int of(QByteArrayView app1)
{
    const QByteArrayView signature("Exif\0\0", 6);
    if (!app1.startsWith(signature))
        return 1;
    const std::optional<TiffDirectory> directory = TiffDirectory::first(app1.sliced(signature.size()));
    const std::optional<TiffDirectory::Entry> entry
        = directory ? directory->entry(kOrientationTag) : std::optional<TiffDirectory::Entry>();
    if (!entry || entry->type != TiffDirectory::shortType || entry->number < 1 || entry->number > 8)
        return 1;
    return int(entry->number);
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
