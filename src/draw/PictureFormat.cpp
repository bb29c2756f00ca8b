#include "draw/PictureFormat.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QImageReader>

namespace {

// The longest prefix any of the formats needs: WebP's "RIFF", a length, "WEBP".
constexpr qsizetype kHeadLength = 12;

} // namespace

QByteArray PictureFormat::of(QByteArrayView head)
{
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (head.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("jpeg");
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (head.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    if (head.size() >= kHeadLength && head.startsWith("RIFF") && head.sliced(8, 4) == "WEBP")
        return QByteArrayLiteral("webp");
    return {};
}

bool PictureFormat::confine(QImageReader &reader)
{
    QIODevice *device = reader.device();
    const QByteArray format = device ? of(device->peek(kHeadLength)) : QByteArray();
    // Neither the content nor the file name may pick another plugin, not even when the chosen
    // one turns the bytes down.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    if (format.isEmpty())
        return false;
    reader.setFormat(format);
    return true;
}

QString PictureFormat::refusal()
{
    return QCoreApplication::translate("PictureFormat", "Only PNG, JPEG, GIF, BMP and WebP pictures can be used.");
}

QString PictureFormat::fileNamePatterns()
{
    return QStringLiteral("*.png *.jpg *.jpeg *.gif *.bmp *.webp");
}
