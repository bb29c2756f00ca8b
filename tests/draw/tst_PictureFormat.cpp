#include "draw/PictureFormat.h"
#include "draw/TopicImages.h"

#include "FifoTrap.h"
#include "LinkingSvg.h"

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

    // The choosers offer every raster format that decodes here, and only those: TIFF and WebP
    // where their plugins are installed, never SVG.
    void choosersOfferWhatDecodes_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("mimeType");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("PNG") << QByteArray("png") << QByteArray("image/png") << QStringLiteral("*.png");
        QTest::newRow("JPEG") << QByteArray("jpeg") << QByteArray("image/jpeg") << QStringLiteral("*.jpg");
        QTest::newRow("GIF") << QByteArray("gif") << QByteArray("image/gif") << QStringLiteral("*.gif");
        QTest::newRow("BMP") << QByteArray("bmp") << QByteArray("image/bmp") << QStringLiteral("*.bmp");
        QTest::newRow("WebP") << QByteArray("webp") << QByteArray("image/webp") << QStringLiteral("*.webp");
        QTest::newRow("TIFF") << QByteArray("tiff") << QByteArray("image/tiff") << QStringLiteral("*.tif");
        QTest::newRow("SVG") << QByteArray("svg") << QByteArray("image/svg+xml") << QStringLiteral("*.svg");
    }
    void choosersOfferWhatDecodes()
    {
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, mimeType);
        QFETCH(QString, pattern);
        const bool decodes = format != "svg" && QImageReader::supportedImageFormats().contains(format);
        QCOMPARE(PictureFormat::mimeTypes().contains(mimeType), decodes);
        QCOMPARE(PictureFormat::fileNamePatterns().split(u' ').contains(pattern), decodes);
        if (format != "svg") // this machine has the plugins the set-up script installs
            QVERIFY(decodes);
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
