#include "draw/PictureFormat.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QImageReader>

namespace {

// The longest prefix any of the formats needs: WebP's "RIFF", a length, "WEBP".
constexpr qsizetype kHeadLength = 12;

struct Kind
{
    const char *format;
    const char *name;
    const char *mimeType;
    const char *patterns;
};

constexpr Kind kKinds[] = {
    { "png", "PNG", "image/png", "*.png" },
    { "jpeg", "JPEG", "image/jpeg", "*.jpg *.jpeg" },
    { "gif", "GIF", "image/gif", "*.gif" },
    { "bmp", "BMP", "image/bmp", "*.bmp" },
    { "webp", "WebP", "image/webp", "*.webp" },
    { "tiff", "TIFF", "image/tiff", "*.tif *.tiff" },
};

// The formats of kKinds that this installation's image plugins decode, asked once.
const QList<QByteArray> &decodable()
{
    static const QList<QByteArray> formats = [] {
        const QList<QByteArray> supported = QImageReader::supportedImageFormats();
        QList<QByteArray> out;
        for (const Kind &kind : kKinds)
            if (supported.contains(kind.format))
                out << kind.format;
        return out;
    }();
    return formats;
}

template <typename Each> void forEachDecodable(Each each)
{
    for (const Kind &kind : kKinds)
        if (decodable().contains(kind.format))
            each(kind);
}

QByteArray recognised(QByteArrayView head)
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
    if (head.startsWith(QByteArrayView("II*\0", 4)) || head.startsWith(QByteArrayView("MM\0*", 4)))
        return QByteArrayLiteral("tiff");
    return {};
}

} // namespace

QByteArray PictureFormat::of(QByteArrayView head)
{
    QByteArray format = recognised(head);
    return decodable().contains(format) ? format : QByteArray();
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
    QStringList names;
    forEachDecodable([&](const Kind &kind) { names << QString::fromLatin1(kind.name); });
    const QString last = names.isEmpty() ? QString() : names.takeLast();
    const QString list = names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return QCoreApplication::translate("PictureFormat", "Only %1 pictures can be used.").arg(list);
}

QList<QByteArray> PictureFormat::mimeTypes()
{
    QList<QByteArray> types;
    forEachDecodable([&](const Kind &kind) { types << kind.mimeType; });
    return types;
}

QString PictureFormat::fileNamePatterns()
{
    QStringList patterns;
    forEachDecodable([&](const Kind &kind) { patterns << QString::fromLatin1(kind.patterns); });
    return patterns.join(u' ');
}
