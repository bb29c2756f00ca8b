#include "draw/PngPixelData.h"

#include <QByteArrayView>

#include <algorithm>

namespace {

// Every critical chunk (header, palette, image data, end), the transparency and the small
// fixed-size colour chunks.
bool pixelsNeed(QByteArrayView type)
{
    const bool critical = type.size() == 4 && type[0] >= 'A' && type[0] <= 'Z';
    return critical || type == "tRNS" || type == "gAMA" || type == "cHRM" || type == "sRGB";
}

} // namespace

namespace PngPixelData {

QByteArray of(const QByteArray &bytes)
{
    constexpr qint64 signature = 8;
    QByteArray out = bytes.first(signature);
    for (qint64 at = signature; at + 8 <= bytes.size();) {
        const auto length = qint64(quint8(bytes[at])) << 24 | quint8(bytes[at + 1]) << 16 | quint8(bytes[at + 2]) << 8
            | quint8(bytes[at + 3]);
        const QByteArrayView type = QByteArrayView(bytes).sliced(at + 4, 4);
        const qint64 end = std::min(at + 12 + length, bytes.size());
        if (pixelsNeed(type))
            out += QByteArrayView(bytes).sliced(at, end - at);
        if (type == "IEND")
            break;
        at += 12 + length;
    }
    return out;
}

} // namespace PngPixelData
