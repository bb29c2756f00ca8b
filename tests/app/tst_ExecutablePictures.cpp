#include "HostilePictures.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <sys/resource.h>

// The built corvanta executable opening a map whose pictures promise far more than their bytes
// hold: it paints its first frame and quits as with plain pictures, and no decoder ever works on
// them, neither for the frame nor while it quits. How far the program's memory rose tells it (the
// decodes those pictures asked for took hundreds of megabytes, and quitting waited for them).
// This executable starts no other program, so the largest of its children is one of these.
class ExecutablePicturesTest : public QObject
{
    Q_OBJECT

    static constexpr qint64 kMiB = qint64(1) << 20;

    static QString base64(const QByteArray &bytes) { return QString::fromLatin1(bytes.toBase64()); }

    static QString plainPng()
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(0x20, 0x60, 0xE0));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return base64(bytes);
    }

    // A map of free topics, one for each picture.
    static QString writeMap(const QString &path, const QStringList &pictures)
    {
        const QByteArray start
            = TestSupport::readFile(TestSupport::fixturePath(QStringLiteral("model/default-map.json")));
        QJsonObject document = QJsonDocument::fromJson(start).object();
        const QJsonObject model = document.value(QStringLiteral("nodes")).toArray().at(0).toObject();
        QJsonArray nodes;
        for (int i = 0; i < pictures.size(); ++i) {
            QJsonObject topic = model;
            topic.insert(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
            topic.insert(QStringLiteral("position"), QJsonArray { 150 + 170 * (i % 6), 120 + 150 * (i / 6) });
            topic.insert(QStringLiteral("imageData"), pictures.at(i));
            nodes.append(topic);
        }
        document.insert(QStringLiteral("nodes"), nodes);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(QJsonDocument(document).toJson());
        return path;
    }

    // The largest memory any child of this process has held, once ended.
    static qint64 largestChildBytes()
    {
        rusage usage {};
        getrusage(RUSAGE_CHILDREN, &usage);
        return qint64(usage.ru_maxrss) * 1024;
    }

    static void firstFrameOf(const QString &home, const QString &map)
    {
        QProcess corvanta;
        corvanta.setProcessEnvironment(TestSupport::privateHomeEnvironment(home));
        corvanta.start(QStringLiteral(CORVANTA_EXECUTABLE), { map, QStringLiteral("--first-frame") });
        const bool finished = corvanta.waitForFinished(300000);
        if (!finished)
            corvanta.kill();
        QVERIFY2(finished, "the program never ended");
        const QString log = QString::fromUtf8(corvanta.readAllStandardError());
        QVERIFY2(corvanta.exitStatus() == QProcess::NormalExit && corvanta.exitCode() == 0, qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("Corvanta: first frame painted")), qPrintable(log));
    }

private slots:
    void costlyPicturesNeverHoldTheProgram()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QStringList hostile;
        hostile << base64(HostilePictures::pngWithPackedText(10, 7'900'000));
        hostile << base64(HostilePictures::jpegHeader(QSize(12000, 12000), true));
        hostile << base64(HostilePictures::jpegBehindHiddenFrame(QSize(30000, 30000), QSize(8, 8)));
        hostile << base64(HostilePictures::jpegWithEmptyScans(QSize(4096, 4096), 10000));
        for (int i = 0; i < 10; ++i)
            hostile << base64(HostilePictures::gifScreen(QSize(5700 + i, 5700)));
        QStringList plain;
        for (int i = 0; i < hostile.size(); ++i)
            plain << plainPng();

        firstFrameOf(home.path(), writeMap(home.filePath(QStringLiteral("Plain.mindmap")), plain));
        const qint64 plainBytes = largestChildBytes();
        QVERIFY(plainBytes > 0);
        firstFrameOf(home.path(), writeMap(home.filePath(QStringLiteral("Hostile.mindmap")), hostile));
        const qint64 hostileBytes = largestChildBytes();
        QVERIFY2(hostileBytes < plainBytes + 64 * kMiB,
            qPrintable(QStringLiteral("plain pictures: %1 MiB, costly ones: %2 MiB")
                           .arg(plainBytes / kMiB)
                           .arg(hostileBytes / kMiB)));
    }
};

QTEST_GUILESS_MAIN(ExecutablePicturesTest)
#include "tst_ExecutablePictures.moc"
