#include "editor/ImageEmbedding.h"

#include "ReadingThread.h"
#include "SwappedPipe.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

// Reading a chosen or dropped picture file: what was opened is judged, never a look at the name
// before, so a named pipe slipped in its place is refused at once rather than waited on. The
// pipe has no writer: a reader that opened it waiting for one would wait for good, so the reads
// run on a ReadingThread and such a reader fails instead of hanging the test.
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
        const QString refusal = swapped.path() + QStringLiteral(" is not a regular file.");
        int read = 0;
        int refused = 0;
        QString wrong; // what a read gave that it should not have
        const ReadingThread reader(swapped.pipePath(), [&](const std::atomic<bool> &left) {
            while (!left && wrong.isEmpty() && (read < eachWay || refused < eachWay)) {
                QString error;
                const std::optional<QImage> image = ImageEmbedding::readLocalFile(url, &error);
                if (image && image->size() == picture.size())
                    ++read;
                else if (!image && error == refusal)
                    ++refused;
                else // a reader that read the pipe as the file found no picture there
                    wrong = image ? QStringLiteral("a picture of another size") : error;
            }
        });
        QVERIFY2(QTest::qWaitFor([&] { return reader.finished(); }, ReadingThread::patience),
            "a read waited on the pipe for a writer");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(ImageEmbeddingTest)
#include "tst_ImageEmbedding.moc"
