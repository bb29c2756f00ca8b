#include "draw/PictureDecoder.h"
#include "draw/PictureFormat.h"
#include "draw/TopicImages.h"

#include "FifoTrap.h"
#include "LinkingSvg.h"
#include "QuarteredPictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

// Topic pictures are decoded only as the raster format their first bytes show, never by a
// plugin that Qt would pick from their content: an SVG in a map could otherwise show (and
// export) the user's other pictures, or hang the window on a pipe it names.
class PictureFormatTest : public QObject
{
    Q_OBJECT

    static QString base64(const QByteArray &bytes) { return QString::fromLatin1(bytes.toBase64()); }

    // A kind of picture a chooser may offer: its Qt format, media type and file name patterns,
    // and whether it is one of the raster formats a topic's picture may be.
    struct Kind
    {
        QByteArray format;
        QByteArray mimeType;
        QStringList patterns;
        bool raster;
    };

    static QList<Kind> kinds()
    {
        return {
            { "png", "image/png", { QStringLiteral("*.png") }, true },
            { "jpeg", "image/jpeg", { QStringLiteral("*.jpg"), QStringLiteral("*.jpeg") }, true },
            { "gif", "image/gif", { QStringLiteral("*.gif") }, true },
            { "bmp", "image/bmp", { QStringLiteral("*.bmp") }, true },
            { "webp", "image/webp", { QStringLiteral("*.webp") }, true },
            { "tiff", "image/tiff", { QStringLiteral("*.tif"), QStringLiteral("*.tiff") }, true },
            { "svg", "image/svg+xml", { QStringLiteral("*.svg"), QStringLiteral("*.svgz") }, false },
            { "ico", "image/vnd.microsoft.icon", { QStringLiteral("*.ico") }, false },
            { "ppm", "image/x-portable-pixmap", { QStringLiteral("*.ppm") }, false },
            { "xpm", "image/x-xpixmap", { QStringLiteral("*.xpm") }, false },
        };
    }

    // A small picture of the four quarters in format; an SVG drawing them, which Qt's SVG plugin
    // would render.
    static QByteArray picture(const QByteArray &format)
    {
        const QSize size(64, 48);
        if (format != "svg")
            return QuarteredPictures::encoded(size, format);
        QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"48\">";
        for (int quarter = 0; quarter < 4; ++quarter) {
            svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"32\" height=\"24\" fill=\"%3\"/>")
                       .arg(quarter % 2 * 32)
                       .arg(quarter / 2 * 24)
                       .arg(QuarteredPictures::colour(quarter).name())
                       .toLatin1();
        }
        return svg + "</svg>";
    }

    static QByteArray encoded(const QImage &image, const char *format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

private slots:
    void formatComesFromTheFirstBytes_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << QByteArray("png");
        QTest::newRow("PNG signature cut short") << QByteArray("\x89PNG\r\n\x1a") << QByteArray();
        QTest::newRow("PNG signature damaged") << QByteArray("\x89PNG\n\n\x1a\n") << QByteArray();
        QTest::newRow("JPEG (JFIF)") << QByteArray("\xff\xd8\xff\xe0\0\x10JFIF") << QByteArray("jpeg");
        QTest::newRow("JPEG (Exif)") << QByteArray("\xff\xd8\xff\xe1") << QByteArray("jpeg");
        QTest::newRow("GIF87a") << QByteArray("GIF87a\x10\0") << QByteArray("gif");
        QTest::newRow("GIF89a") << QByteArray("GIF89a\x10\0") << QByteArray("gif");
        QTest::newRow("GIF of no known version") << QByteArray("GIF88a") << QByteArray();
        QTest::newRow("BMP") << QByteArray("BM\x36\x10\0\0") << QByteArray("bmp");
        QTest::newRow("WebP") << QByteArray("RIFF\x24\0\0\0WEBPVP8 ", 16) << QByteArray("webp");
        QTest::newRow("WebP cut short") << QByteArray("RIFF\x24\0\0\0WEB", 11) << QByteArray();
        QTest::newRow("RIFF of sound") << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) << QByteArray();
        QTest::newRow("SVG") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\">") << QByteArray();
        QTest::newRow("SVG after an XML declaration") << QByteArray("<?xml version=\"1.0\"?><svg>") << QByteArray();
        QTest::newRow("compressed SVG") << QByteArray("\x1f\x8b\x08\0") << QByteArray();
        QTest::newRow("icon") << QByteArray("\0\0\1\0\1\0", 6) << QByteArray();
        QTest::newRow("PPM") << QByteArray("P6\n4 4\n255\n") << QByteArray();
        QTest::newRow("XPM") << QByteArray("/* XPM */\nstatic char *") << QByteArray();
        QTest::newRow("TIFF, little-endian") << QByteArray("II*\0", 4) << QByteArray("tiff");
        QTest::newRow("TIFF, big-endian") << QByteArray("MM\0*", 4) << QByteArray("tiff");
        QTest::newRow("BigTIFF") << QByteArray("II+\0", 4) << QByteArray();
        QTest::newRow("text") << QByteArray("hello world") << QByteArray();
        QTest::newRow("nothing") << QByteArray() << QByteArray();
    }
    void formatComesFromTheFirstBytes()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, format);
        QCOMPARE(PictureFormat::of(head), format);

        QBuffer buffer(&head);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QImageReader reader(&buffer);
        QCOMPARE(PictureFormat::confine(reader), !format.isEmpty());
        QCOMPARE(buffer.pos(), qint64(0)); // nothing consumed
        if (!format.isEmpty())
            QCOMPARE(reader.format(), format);
    }

    // The choosers (the file chooser's name filter, the kinds a drop may offer) offer each kind of
    // picture exactly when a small picture of that kind decodes here and shows its pixels: the
    // six raster formats, whose plugins the set-up script installs, and no other kind.
    void choosersOfferWhatDecodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("mimeType");
        QTest::addColumn<QStringList>("patterns");
        QTest::addColumn<bool>("raster");
        for (const Kind &kind : kinds()) {
            QTest::newRow(kind.format.constData())
                << picture(kind.format) << kind.mimeType << kind.patterns << kind.raster;
        }
    }
    void choosersOfferWhatDecodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, mimeType);
        QFETCH(QStringList, patterns);
        QFETCH(bool, raster);
        QVERIFY(!bytes.isEmpty());
        QString error;
        const std::optional<QImage> decoded = PictureDecoder::decode(bytes, {}, &error);
        const QString differs = decoded ? QuarteredPictures::mismatch(*decoded) : error;
        const bool decodes = differs.isEmpty();
        QVERIFY2(decodes == raster, qPrintable(decodes ? QStringLiteral("decodes") : differs));
        QCOMPARE(PictureFormat::mimeTypes().contains(mimeType), decodes);
        const QStringList offered = PictureFormat::fileNamePatterns().split(u' ');
        for (const QString &pattern : patterns)
            QVERIFY2(offered.contains(pattern) == decodes, qPrintable(pattern));
    }

    // Nothing is offered but the kinds above.
    void choosersOfferNothingElse()
    {
        QStringList known;
        QList<QByteArray> knownTypes;
        for (const Kind &kind : kinds()) {
            known += kind.patterns;
            knownTypes += kind.mimeType;
        }
        for (const QByteArray &type : PictureFormat::mimeTypes())
            QVERIFY2(knownTypes.contains(type), type.constData());
        for (const QString &pattern : PictureFormat::fileNamePatterns().split(u' '))
            QVERIFY2(known.contains(pattern), qPrintable(pattern));
    }

    // Pictures that other tools wrote in the other raster formats are measured and drawn.
    void rasterFormatsDecode_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("PNG") << QByteArray("png");
        QTest::newRow("JPEG") << QByteArray("jpeg");
        QTest::newRow("BMP") << QByteArray("bmp");
        QTest::newRow("WebP") << QByteArray("webp");
        QTest::newRow("TIFF") << QByteArray("tiff");
    }
    void rasterFormatsDecode()
    {
        QFETCH(QByteArray, format);
        QImage image(64, 32, QImage::Format_RGB32);
        image.fill(QColor(0x20, 0x60, 0xE0));
        const QString data = base64(encoded(image, format.constData()));
        TopicImages::shared().clear();
        QCOMPARE(TopicImages::shared().size(data), QSize(64, 32));
        const QImage drawn = TopicImages::shared().picture(data, QSize(32, 16));
        QCOMPARE(drawn.size(), QSize(32, 16));
        QVERIFY(qAbs(drawn.pixelColor(16, 8).blue() - 0xE0) < 8);
    }

    // An SVG that links a picture file draws no image, and its link is never followed: neither
    // to a picture of the user's (which would show in the map and its exports) nor to a pipe
    // (which would block the window for good).
    void linkingSvgDrawsNothingAndReadsNothing_data()
    {
        QTest::addColumn<bool>("toPipe");
        QTest::newRow("linking a local picture") << false;
        QTest::newRow("linking a pipe") << true;
    }
    void linkingSvgDrawsNothingAndReadsNothing()
    {
        QFETCH(bool, toPipe);
        QTemporaryDir dir;
        FifoTrap trap;
        QString target = trap.path();
        if (!toPipe) {
            target = dir.filePath(QStringLiteral("private.png"));
            QImage secret(120, 80, QImage::Format_RGB32);
            secret.fill(QColor(0x12, 0xF3, 0x5C));
            QVERIFY(secret.save(target));
        }
        const QString data = base64(linkingSvg(target));
        TopicImages::shared().clear();
        QCOMPARE(TopicImages::shared().size(data), QSize());
        QVERIFY(TopicImages::shared().picture(data, QSize(120, 80)).isNull());
        bool pending = false;
        TopicImages::shared().pictureIfReady(data, QSize(60, 40), &pending);
        TopicImages::shared().waitForDecoding();
        QVERIFY(TopicImages::shared().pictureIfReady(data, QSize(60, 40), &pending).isNull());
        QVERIFY(!pending);
        QVERIFY(!trap.wasOpened());
    }
};

QTEST_GUILESS_MAIN(PictureFormatTest)
#include "tst_PictureFormat.moc"
