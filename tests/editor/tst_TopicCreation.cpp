/*
 * Tests how the editor creates topics: free ones, children, siblings and children at a given
 * point. It also covers field edits (notes, badges, images) and reading pictures from files or
 * bytes through ImageEmbedding. An observer on CommandCenter's "startInlineEdit" notice records
 * each posted id in m_edits, which is cleared before every test, so tests can check which
 * creations start an inline edit. The placement rows pin the search for a free spot, the image
 * rows pin scaling into a 400 by 400 box, and the picture tests pin which inputs are refused and
 * with what message.
 */
#include "EditorTestSupport.h"
#include "FifoTrap.h"
#include "HostilePictures.h"
#include "LinkingSvg.h"
#include "draw/PictureFormat.h"
#include "editor/CommandCenter.h"
#include "editor/ImageEmbedding.h"
#include "model/Theme.h"

#include <sys/stat.h>

// Creating topics (free, child, sibling, at a point) and editing notes, badges and images.
class TopicCreationTest : public QObject
{
    Q_OBJECT

    // Ids posted as "startInlineEdit" while the test runs.
    QList<QUuid> m_edits;
    // Context object for the observer registered in initTestCase; it lives as long as the test
    // object.
    QObject m_context;

private slots:
    void initTestCase()
    {
        // Registered once for the whole run; init empties the list before each test function and
        // each data row.
        CommandCenter::shared().observe(
            "startInlineEdit", &m_context, [this](const QVariant &object) { m_edits << object.value<QUuid>(); });
    }
    void init() { m_edits.clear(); }

    void childOfLoneRoot()
    {
        EditorHarness h;
        const QUuid root = h->mindMap().nodes.first().id;
        // These edge and region ids name nothing in the map.
        const OrderedIdSet edges { QUuid::createUuid() };
        const QUuid region = QUuid::createUuid();
        h->setSelectedEdgeIDs(edges);
        h->setSelectedRegionID(region);
        OrderedIdSet selectedWhenPosted;
        QObject observer;
        // A second observer records the selection at the moment the edit is posted, which proves
        // the child is selected before the inline edit starts.
        CommandCenter::shared().observe(
            "startInlineEdit", &observer, [&](const QVariant &) { selectedWhenPosted = h->selectedNodeIDs(); });
        h->addChild(root);
        CHECK_MAP(*h);
        const Node &child = h->mindMap().nodes.last();
        QCOMPARE(selectedWhenPosted, OrderedIdSet { child.id });
        // Ids that name nothing in the map leave the selection with the edit.
        QVERIFY(h->selectedEdgeIDs().isEmpty());
        QVERIFY(h->selectedRegionID().isNull());
        QCOMPARE(child.position, Point(580, 300));
        QCOMPARE(child.title, QStringLiteral("New Node"));
        QCOMPARE(child.style, h->nodeStyleForDepth(1));
        QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { child.id });
        QCOMPARE(m_edits, QList<QUuid> { child.id });
        const Edge &edge = h->mindMap().edges.last();
        QCOMPARE(edge.from, root);
        QCOMPARE(edge.to, child.id);
        // The new edge is the standard style recoloured with the governing theme's edge colour,
        // which is corvanta since nothing else is set.
        EdgeStyle themed = EdgeStyle::standard();
        themed.color = Theme::withId("corvanta").edgeColor;
        QCOMPARE(edge.style, themed);
        QVERIFY(!edge.controlPointOffset && edge.label.isEmpty());
        QCOMPARE(h->undoStack().size(), 1);
        QVERIFY(h->isDirty());
    }

    void childPlacement_data()
    {
        // The first candidate is 180 to the right of the parent and 30 lower per existing child;
        // for example, two children give (180, 60). A spot closer than 90 to any topic is taken,
        // and the search then tries 60 down, 60 up, and then 60 further out.
        QTest::addColumn<QList<Point>>("others"); // topics besides the parent at (0, 0)
        QTest::addColumn<int>("existingChildren");
        QTest::addColumn<Point>("expected");
        QTest::newRow("free candidate") << QList<Point> {} << 0 << Point(180, 0);
        QTest::newRow("third child starts 60 below") << QList<Point> {} << 2 << Point(180, 60);
        QTest::newRow("89 away is taken") << QList<Point> { { 180, 89 } } << 0 << Point(180, -60);
        QTest::newRow("exactly 90 away is free") << QList<Point> { { 180, 90 } } << 0 << Point(180, 0);
        QTest::newRow("candidate and below taken, above free") << QList<Point> { { 180, 30 } } << 0 << Point(180, -60);
        // Both others are about 67 from (180, 0) and 30 from the up and down spots, so the search
        // moves out to (240, 0), which is about 108 from each.
        QTest::newRow("down, up, then outwards") << QList<Point> { { 150, 60 }, { 150, -60 } } << 0 << Point(240, 0);
    }
    void childPlacement()
    {
        QFETCH(QList<Point>, others);
        QFETCH(int, existingChildren);
        QFETCH(Point, expected);
        NamedMap m;
        m.topic("P", 0, 0);
        for (int i = 0; i < existingChildren; ++i) {
            // Existing children are placed far away so that only their count, not their position,
            // affects the candidate.
            m.topic(QString("c%1").arg(i), -1000, -1000 - 200 * i).edge("P", QString("c%1").arg(i));
        }
        for (const Point &p : others)
            m.map.nodes.append(Node::make("other", p));
        EditorHarness h(m.map);
        h->addChild(m["P"]);
        CHECK_MAP(*h);
        QCOMPARE(h->mindMap().nodes.last().position, expected);
    }

    void crowdedEverywhereKeepsFirstCandidate()
    {
        NamedMap m;
        m.topic("P", 0, 0);
        // Topics every 60 along the first column and along the row outwards make every spot the
        // search tries taken, and the result falls back to the first candidate.
        for (int k = -20; k <= 20; ++k)
            m.map.nodes.append(Node::make("x", Point(180, 60 * k)));
        for (int k = 1; k <= 20; ++k)
            m.map.nodes.append(Node::make("x", Point(180 + 60 * k, 0)));
        EditorHarness h(m.map);
        h->addChild(m["P"]);
        QCOMPARE(h->mindMap().nodes.last().position, Point(180, 0));
    }

    void childGoesAwayFromGrandparent()
    {
        NamedMap m;
        // The grandparent lies to the right of P, so the child goes 180 to the left, to x = 120,
        // and takes the depth-2 style.
        m.topic("G", 500, 0).topic("P", 300, 0).edge("G", "P");
        EditorHarness h(m.map);
        h->addChild(m["P"]);
        CHECK_MAP(*h);
        QCOMPARE(h->mindMap().nodes.last().position, Point(120, 0));
        QCOMPARE(h->mindMap().nodes.last().style, h->nodeStyleForDepth(2));
    }

    // A read map may give a topic two parents: the first edge into it decides, for the side of
    // a new child and for the parent of a new sibling.
    void firstOfSeveralParentsDecides()
    {
        NamedMap m;
        // The edge from Right is added first, so Right decides: the child goes left and the
        // sibling hangs from Right.
        m.topic("Right", 500, 0).topic("Left", 100, 400).topic("P", 300, 0).edge("Right", "P").edge("Left", "P");
        EditorHarness h(m.map);
        h->addChild(m["P"]);
        QCOMPARE(h->mindMap().nodes.last().position, Point(120, 0));
        h->addSibling(m["P"]);
        QCOMPARE(h->mindMap().edges.last().from, m["Right"]);
    }

    void unknownParentDoesNothing()
    {
        EditorHarness h;
        h->addChild(QUuid::createUuid());
        h->addSibling(QUuid::createUuid());
        // Each call names no topic and is ignored: there is no snapshot, no new topic and no
        // inline edit.
        h->addChildAtPosition(QUuid::createUuid(), Point(1, 1)); // would leave a dangling edge
        QVERIFY(h->undoStack().isEmpty());
        QCOMPARE(h->mindMap().nodes.size(), 1);
        QVERIFY(m_edits.isEmpty());
    }

    void siblings()
    {
        NamedMap m;
        m.topic("R", 0, 0).topic("A", 180, 0).edge("R", "A");
        EditorHarness h(m.map);
        h->addSibling(m["R"]); // a root has no parent
        QVERIFY(h->undoStack().isEmpty());
        // R has one child, so the start is (180, 30), only 30 from A; one step down gives (180,
        // 90), exactly 90 from A, which counts as free.
        h->addSibling(m["A"]);
        CHECK_MAP(*h);
        QCOMPARE(h->mindMap().edges.last().from, m["R"]);
        QCOMPARE(h->mindMap().nodes.last().position, Point(180, 90)); // 30 below, then a step down
    }

    void childAtExactPoint()
    {
        NamedMap m;
        m.topic("P", 1000, 700);
        EditorHarness h(m.map);
        // The point is used as given, even on top of the parent; the child is selected, but no
        // inline edit is posted.
        h->addChildAtPosition(m["P"], Point(1000, 700));
        CHECK_MAP(*h);
        QCOMPARE(h->mindMap().nodes.last().position, Point(1000, 700));
        QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { h->mindMap().nodes.last().id });
        QVERIFY(m_edits.isEmpty());
    }

    void freeTopic()
    {
        EditorHarness h;
        // A free topic takes the depth-0 style and gets no edge.
        h->addNode(Point(12, 34));
        CHECK_MAP(*h);
        const Node &n = h->mindMap().nodes.last();
        QCOMPARE(n.position, Point(12, 34));
        QCOMPARE(n.style, h->nodeStyleForDepth(0));
        QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { n.id });
        QCOMPARE(h->mindMap().edges.size(), 0);
    }

    void notesAreThrottledBadgesAreNot()
    {
        EditorHarness h;
        const QUuid root = h->mindMap().nodes.first().id;
        // Notes are throttled: the second update 300 ms later joins the first snapshot. Each badge
        // change takes its own snapshot, so 1 + 2 = 3.
        h->updateNodeNotes(root, "a");
        h.advance(300);
        h->updateNodeNotes(root, "ab");
        QCOMPARE(h->undoStack().size(), 1);
        h->setBadge(root, Badge::priority1);
        h->setBadge(root, std::nullopt);
        QCOMPARE(h->undoStack().size(), 3);
        QVERIFY(!h->nodeWithID(root)->badge);
        QCOMPARE(h->nodeWithID(root)->notes, QStringLiteral("ab"));
        QCOMPARE(h->mindMap().updatedAt, h.clock);
    }

    void fieldEditOfUnknownTopicIsRefused()
    {
        EditorHarness h;
        const MindMap before = h->mindMap();
        // An id that names no topic is refused outright: no snapshot, no dirty flag, no change.
        h->removeNodeImage(QUuid::createUuid());
        QCOMPARE(h->undoStack().size(), 0);
        QVERIFY(!h->isDirty());
        QCOMPARE(h->mindMap(), before);
    }

    // A topic without an image is still a topic: removing its image is an edit like any other.
    void removingAMissingImageStillSnapshots()
    {
        EditorHarness h;
        h->removeNodeImage(h->mindMap().nodes.first().id);
        QCOMPARE(h->undoStack().size(), 1);
        QVERIFY(h->isDirty());
    }

    void imageSizes_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("stored");
        // Images are scaled to fit within 400 by 400 keeping their aspect ratio, so 800x400
        // becomes 400x200, 100x1000 becomes 40x400, and 400x300 stays as it is.
        QTest::newRow("wide is halved") << QSize(800, 400) << QSize(400, 200);
        QTest::newRow("fits as it is") << QSize(400, 300) << QSize(400, 300);
        QTest::newRow("tall") << QSize(100, 1000) << QSize(40, 400);
    }
    void imageSizes()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, stored);
        EditorHarness h;
        const QUuid root = h->mindMap().nodes.first().id;
        QImage image(source, QImage::Format_ARGB32);
        image.fill(Qt::red);
        h->setNodeImage(root, image);
        // The image is stored as a PNG encoded in base64 on one line.
        const QString data = h->nodeWithID(root)->imageData.value_or(QString());
        QVERIFY(!data.contains('\n'));
        const QImage decoded = QImage::fromData(QByteArray::fromBase64(data.toLatin1()), "PNG");
        QCOMPARE(decoded.size(), stored);
        h->removeNodeImage(root);
        QVERIFY(!h->nodeWithID(root)->imageData);
    }

    void unencodableImageLeavesNoTrace()
    {
        EditorHarness h;
        const MindMap before = h->mindMap();
        // A null image cannot be encoded, so nothing is stored or snapshotted.
        h->setNodeImage(h->mindMap().nodes.first().id, QImage());
        QCOMPARE(h->mindMap(), before);
        QCOMPARE(h->undoStack().size(), 0);
        QVERIFY(!h->isDirty());
    }

    void localImageFilesOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("big.png");
        QImage big(2000, 1000, QImage::Format_RGB32);
        big.fill(Qt::blue);
        QVERIFY(big.save(path));
        const auto read = ImageEmbedding::readLocalFile(QUrl::fromLocalFile(path));
        QVERIFY(read);
        // 2000x1000 is scaled to 400x200 on reading.
        QCOMPARE(read->size(), QSize(400, 200));
        QString error;
        // Refused: a non-local URL, a missing file, bytes that are not an image, and a directory;
        // each sets an error.
        QVERIFY(!ImageEmbedding::readLocalFile(QUrl("http://127.0.0.1/x.png"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!ImageEmbedding::readLocalFile(QUrl::fromLocalFile(dir.filePath("missing.png")), &error));
        const QString junk = dir.filePath("junk.png");
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not an image at all");
        f.close();
        QVERIFY(!ImageEmbedding::readLocalFile(QUrl::fromLocalFile(junk), &error));
        QVERIFY(!ImageEmbedding::readLocalFile(QUrl::fromLocalFile(dir.path()), &error));
        const QString pipe = dir.filePath("pipe.png");
        // A named pipe with no writer: opening it for reading could block, so it must be refused
        // as not a regular file.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(!ImageEmbedding::readLocalFile(QUrl::fromLocalFile(pipe), &error)); // no writer: must not block
        QVERIFY(error.contains("not a regular file"));
    }

    // A chosen or dropped picture is read only as PNG, JPEG, GIF, BMP or WebP, as its first bytes
    // show: an SVG (which could read the file it links, or block on a pipe) is refused with a
    // clear reason, whatever the file is called.
    void onlyRasterPicturesAreRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("linksPipe");
        QTest::newRow("SVG linking a picture") << QStringLiteral("drawing.svg") << false;
        QTest::newRow("SVG linking a pipe") << QStringLiteral("drawing.svg") << true;
        QTest::newRow("SVG named as PNG") << QStringLiteral("drawing.png") << false;
    }
    void onlyRasterPicturesAreRead()
    {
        QFETCH(QString, name);
        QFETCH(bool, linksPipe);
        QTemporaryDir dir;
        FifoTrap trap;
        const QString picture = dir.filePath("private.png");
        QImage secret(40, 20, QImage::Format_RGB32);
        secret.fill(Qt::green);
        QVERIFY(secret.save(picture));
        // The SVG's content links either the saved picture or the trap's path, and the trap must
        // never be opened.
        const QByteArray svg = linkingSvg(linksPipe ? trap.path() : picture);
        const QString path = dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(svg);
        file.close();

        QString error;
        QVERIFY(!ImageEmbedding::readLocalFile(QUrl::fromLocalFile(path), &error));
        // Both the file route and the raw-data route give the same refusal text, checked by
        // content rather than by file name.
        QCOMPARE(error, PictureFormat::refusal());
        error.clear();
        QVERIFY(!ImageEmbedding::readData(svg, &error));
        QCOMPARE(error, PictureFormat::refusal());
        QVERIFY(!trap.wasOpened());
    }

    // Pictures whose decoding would cost far more than their bytes are refused with a reason
    // before any decoder sees them, dropped or chosen.
    void picturesCostlierThanTheirBytesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("progressive JPEG header of 12000 x 12000")
            << HostilePictures::jpegHeader(QSize(12000, 12000), true);
        QTest::newRow("GIF of 23 bytes, 5700 x 5700 screen") << HostilePictures::gifScreen(QSize(5700, 5700));
    }
    void picturesCostlierThanTheirBytesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QString error;
        QVERIFY(!ImageEmbedding::readData(bytes, &error));
        QVERIFY(error.contains(QStringLiteral("too large")));
        QTemporaryDir dir;
        QFile file(dir.filePath("picture"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        error.clear();
        QVERIFY(!ImageEmbedding::readLocalFile(QUrl::fromLocalFile(file.fileName()), &error));
        QVERIFY(error.contains(QStringLiteral("too large")));
    }

    // A picture's text never reaches its decoder, so none of it comes into the map.
    void embeddedPictureLeavesItsTextBehind()
    {
        // The explicit length of 20 covers "Comment", the NUL separator and the 12-byte note, so
        // the NUL is kept inside the chunk.
        const QByteArray text = HostilePictures::pngChunk("tEXt", QByteArray("Comment\0private note", 20));
        const auto image = ImageEmbedding::readData(HostilePictures::png(QSize(8, 6), text));
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(8, 6));
        // The decoded image keeps no text keys, and the re-encoded data has no trace of the note.
        QCOMPARE(image->textKeys(), QStringList());
        const std::optional<QString> embedded = ImageEmbedding::encode(*image);
        QVERIFY(embedded);
        QVERIFY(!QByteArray::fromBase64(embedded->toLatin1()).contains("private note"));
    }

    // WebP and TIFF files are read where their plugins are installed (the set-up script and the
    // package bring them).
    void webpAndTiffFilesAreRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("WebP") << QStringLiteral("photo.webp") << QByteArray("webp");
        QTest::newRow("TIFF") << QStringLiteral("scan.tif") << QByteArray("tiff");
    }
    void webpAndTiffFilesAreRead()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QTemporaryDir dir;
        QImage image(900, 300, QImage::Format_RGB32);
        image.fill(QColor(0x20, 0x60, 0xE0));
        // Saved at quality 100 so that any loss stays small for the colour check below.
        QVERIFY(image.save(dir.filePath(name), format.constData(), 100));
        QString error;
        const auto read = ImageEmbedding::readLocalFile(QUrl::fromLocalFile(dir.filePath(name)), &error);
        QVERIFY2(read, qPrintable(error));
        // 900x300 is scaled to fit 400 wide: 300 * 400 / 900 is about 133.
        QCOMPARE(read->size(), QSize(400, 133));
        // The tolerance of 8 allows for codec loss in the blue channel.
        QVERIFY(qAbs(read->pixelColor(200, 66).blue() - 0xE0) < 8);
    }

    void observersFindAppendedTopics()
    {
        // Views look the new topics up while the change is being announced.
        NamedMap m;
        m.topic("Root");
        EditorHarness h(m.map);
        // The index is made current up front, so the handler's lookups depend on each edit
        // updating it before the change is announced.
        h->rebuildNodeIndexIfStale();
        QList<bool> found;
        QObject::connect(h.vm.get(), &MindMapViewModel::mindMapChanged, h.vm.get(), [&] {
            bool all = true;
            for (const Node &n : h->mindMap().nodes)
                all = all && h->nodeWithID(n.id).has_value();
            found.append(all);
        });
        h->addChild(m["Root"]);
        h->setSelectedNodeIDs(OrderedIdSet { m["Root"] });
        h->copySelection();
        h->paste();
        h->smartPaste(QStringLiteral("a\nb"), MindMapViewModel::SmartPasteMode::multipleNodes);
        // Exactly three announcements, from addChild, paste and smartPaste; setting the selection
        // and copying announce nothing.
        QCOMPARE(found, (QList<bool> { true, true, true }));
    }
};

QTEST_MAIN(TopicCreationTest)
#include "tst_TopicCreation.moc"
