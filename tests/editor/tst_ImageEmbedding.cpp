#include "editor/ImageEmbedding.h"

#include "SwappedPipe.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

// Reading a chosen or dropped picture file: what was opened is judged, never a look at the name
// before, so a named pipe slipped in its place is refused rather than waited on.
class ImageEmbeddingTest : public QObject
{
    Q_OBJECT

    // How many times a swapped name is read as the picture and refused as the pipe, each, at
    // least: enough for a reader that looks before it opens to open the pipe some time.
    static constexpr int eachWay = 5000;

private slots:
    void aPipeSwappedInIsNeverRead()
    {
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));
        SwappedPipe swapped(png);
        const QUrl url = QUrl::fromLocalFile(swapped.path());
        int read = 0;
        int refused = 0;
        while (read < eachWay || refused < eachWay) {
            QString error;
            const std::optional<QImage> image = ImageEmbedding::readLocalFile(url, &error);
            if (image) {
                QCOMPARE(image->size(), picture.size());
                ++read;
            } else {
                // A reader that opened the pipe read the intruder's bytes, which are no picture.
                QCOMPARE(error, swapped.path() + QStringLiteral(" is not a regular file."));
                ++refused;
            }
        }
    }
};

QTEST_MAIN(ImageEmbeddingTest)
#include "tst_ImageEmbedding.moc"
