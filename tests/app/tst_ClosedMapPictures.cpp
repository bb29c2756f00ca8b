/*
 * Checks that the topic pictures of a closed map leave memory once another document takes its
 * place. The test writes a five-topic pictured map, opens it and draws the canvas until the shared
 * picture cache holds every decoded picture and text. It keeps its own copies of the topics'
 * picture texts, then replaces the map in one of three ways. It draws again and checks that the
 * cache is empty and that each kept text has no other holder.
 */
#include "AppTestSupport.h"

#include "HostilePictures.h"

#include "canvas/CanvasView.h"
#include "draw/TopicImages.h"
#include "model/MindMapDocument.h"

#include <QFile>

// A map's pictures leave memory when another document takes its place: the picture caches and
// the canvas let go of every text of the closed map, so nothing but the test holds them.
class ClosedMapPicturesTest : public QObject
{
    Q_OBJECT

    // A map of five topics, each with a picture of its own.
    static MindMap picturedMap()
    {
        MindMap map { MindMap::Blank {} };
        for (int i = 0; i < 5; ++i) {
            // Three topics per row, 220 apart across and 180 apart down; topic 4, for example,
            // sits at Point(220, 180).
            Node topic = Node::make(QStringLiteral("Photo %1").arg(i), Point(220 * (i % 3), 180 * (i / 3)));
            // Widths run from 40 to 80 (topic 0 is 40 by 30, topic 4 is 80 by 30), so no two
            // topics carry the same encoded text.
            topic.imageData = QString::fromLatin1(HostilePictures::png(QSize(40 + 10 * i, 30)).toBase64());
            map.nodes.append(topic);
        }
        return map;
    }

private slots:
    void closedMapsPicturesAreLetGo_data()
    {
        // Each row names how the pictured map is replaced, and the branches below act on that
        // name.
        QTest::addColumn<QString>("replacement");
        QTest::newRow("File > New") << QStringLiteral("new");
        QTest::newRow("opening a map without pictures") << QStringLiteral("open");
        QTest::newRow("importing an outline") << QStringLiteral("import");
    }
    void closedMapsPicturesAreLetGo()
    {
        QFETCH(QString, replacement);
        TopicImages &images = TopicImages::shared();
        // The cache is shared and outlives each data row, so it is emptied first to make its
        // counts start at zero.
        images.clear();
        WindowHarness h;
        const QString pictured = h.dir.filePath(QStringLiteral("pictured.mindmap"));
        QVERIFY(MindMapDocument::writeFile(picturedMap(), pictured));
        h->flows()->openDocumentAt(QUrl::fromLocalFile(pictured));
        h->resize(1280, 800);
        h->show();

        // The canvas draws the topics (their sizes read, their pictures decoded on workers).
        CanvasView *canvas = h->findChild<CanvasView *>();
        // Grabbing paints the canvas, which starts decoding; the wait blocks for the workers, and
        // the retrying compare allows for results that arrive through the event loop.
        canvas->grab();
        images.waitForDecoding();
        QTRY_COMPARE(images.held().pictures, 5);
        // These copies share their data with the map and the cache, so each one is detached only
        // when every other holder has let go.
        QList<QString> texts;
        for (const Node &topic : h.editor().mindMap().nodes)
            texts << *topic.imageData;
        QCOMPARE(images.held().texts, 5);

        if (replacement == QLatin1String("new")) {
            menuItem(h->menuBar(), QStringLiteral("File"), QStringLiteral("New"))->trigger();
        } else if (replacement == QLatin1String("open")) {
            NamedMap plain;
            plain.topic(QStringLiteral("Plain"));
            const QString file = h.dir.filePath(QStringLiteral("plain.mindmap"));
            QVERIFY(MindMapDocument::writeFile(plain.map, file));
            h->flows()->openDocumentAt(QUrl::fromLocalFile(file));
        } else {
            const QString file = h.dir.filePath(QStringLiteral("outline.opml"));
            QFile outline(file);
            QVERIFY(outline.open(QIODevice::WriteOnly));
            // A minimal outline with a single entry, enough for the import to replace the
            // document.
            outline.write("<?xml version=\"1.0\"?><opml version=\"2.0\"><head><title>Outline</title></head>"
                          "<body><outline text=\"One\"/></body></opml>");
            outline.close();
            h->flows()->importFile(file);
        }
        // Drawing again makes the canvas take up the new document and drop what it kept from the
        // old one.
        canvas->grab();
        // The new map has no pictures, so anything the cache still counts can only come from the
        // closed map.
        QVERIFY(std::none_of(h.editor().mindMap().nodes.begin(), h.editor().mindMap().nodes.end(),
            [](const Node &topic) { return topic.imageData.has_value(); }));

        QCOMPARE(images.held().texts, 0);
        QCOMPARE(images.held().pictures, 0);
        // A string is detached only when no other string shares its data, so this proves that only
        // the test still holds each text.
        for (const QString &text : std::as_const(texts))
            QVERIFY(text.isDetached());
    }
};

QTEST_MAIN(ClosedMapPicturesTest)
#include "tst_ClosedMapPictures.moc"
