#include "PanelTestSupport.h"

#include "canvas/CanvasView.h"
#include "panels/MiniMapGeometry.h"
#include "panels/MiniMapPicture.h"
#include "panels/MiniMapSelection.h"
#include "panels/MiniMapView.h"

#include <QRandomGenerator>

// The mini map's arithmetic, its picture, and clicks and drags on it.
class MiniMapTest : public QObject
{
    Q_OBJECT

    static MindMap twoTopics()
    {
        NamedMap m;
        m.topic("left", 0, 0).topic("right", 300, 0).edge("left", "right");
        return m.map;
    }

private slots:
    void geometry_data()
    {
        QTest::addColumn<QList<QPointF>>("centres");
        QTest::addColumn<QPointF>("origin");
        QTest::addColumn<QSizeF>("extent");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QList<QPointF>>("dots");
        QTest::newRow("single topic") << QList<QPointF> { { 400, 300 } } << QPointF(350, 250) << QSizeF(100, 100) << 1.1
                                      << QList<QPointF> { { 55, 55 } };
        QTest::newRow("two topics") << QList<QPointF> { { 0, 0 }, { 300, 0 } } << QPointF(-50, -50) << QSizeF(400, 100)
                                    << 0.4 << QList<QPointF> { { 20, 20 }, { 140, 20 } };
        QTest::newRow("tall map") << QList<QPointF> { { 0, 0 }, { 0, 1000 } } << QPointF(-50, -50) << QSizeF(100, 1100)
                                  << 0.1 << QList<QPointF> { { 5, 5 }, { 5, 105 } };
    }

    void geometry()
    {
        QFETCH(QList<QPointF>, centres);
        QFETCH(QPointF, origin);
        QFETCH(QSizeF, extent);
        QFETCH(double, scale);
        QFETCH(QList<QPointF>, dots);
        MindMap map { MindMap::Blank {} };
        for (const QPointF &c : centres)
            map.nodes.append(Node::make(QStringLiteral("t"), Point(c)));
        const std::optional<MiniMapGeometry> g = MiniMapGeometry::of(map, QSizeF(160, 110));
        QVERIFY(g);
        QCOMPARE(QPointF(g->originX, g->originY), origin);
        QCOMPARE(QSizeF(g->extentWidth, g->extentHeight), extent);
        QCOMPARE(g->scale, scale);
        for (qsizetype i = 0; i < centres.size(); ++i)
            QCOMPARE(g->toMiniMap(centres.at(i)), dots.at(i));
    }

    void emptyMapHasNoGeometry() { QVERIFY(!MiniMapGeometry::of(MindMap { MindMap::Blank {} }, QSizeF(160, 110))); }

    void viewportAndClick()
    {
        const std::optional<MiniMapGeometry> g = MiniMapGeometry::of(twoTopics(), QSizeF(160, 110));
        QCOMPARE(g->viewport(QSizeF(800, 600), QSizeF(0, 0), 1), QRectF(20, 20, 320, 240));
        QCOMPARE(g->viewport(QSizeF(800, 600), QSizeF(0, 0), 2), QRectF(20, 20, 160, 120)); // zoomed in: smaller
        QCOMPARE(g->viewport(QSizeF(800, 600), QSizeF(-100, 0), 1).topLeft(), QPointF(60, 20)); // panned
        QCOMPARE(g->offsetCentring(QPointF(80, 20), QSizeF(800, 600), 1), QSizeF(250, 300));
        QCOMPARE(g->toCanvas(QPointF(80, 20)), QPointF(150, 0));
    }

    void pictureDrawsDotsInTheirColours()
    {
        NamedMap m;
        m.topic("left", 0, 0).topic("right", 300, 0);
        m.map.nodes.mutableAt(0).style.fill = QStringLiteral("#FF0000");
        m.map.edges.append(Edge::make(m["left"], QUuid::createUuid())); // an edge to nothing
        EditorHarness h(m.map);
        h->setSelectedNodeIDs(OrderedIdSet { m["right"] });
        const MiniMapGeometry g = *MiniMapGeometry::of(h->mindMap(), QSizeF(160, 110));
        const QImage picture = MiniMapPicture::render(*h, g, QSizeF(160, 110), 1);
        QCOMPARE(picture.size(), QSize(160, 110));
        QCOMPARE(picture.pixelColor(20, 20), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(picture.pixelColor(140, 20).alpha(), 255); // selected: its own colour, the layer above is blue
        QVERIFY(picture.pixelColor(140, 20) != QColor(0x00, 0x7A, 0xFF));
        QCOMPARE(picture.pixelColor(80, 20).alpha(), 0); // no line to a missing topic
        QCOMPARE(picture.pixelColor(80, 60).alpha(), 0); // nothing below y = 40
        const QImage sharp = MiniMapPicture::render(*h, g, QSizeF(160, 110), 2);
        QCOMPARE(sharp.size(), QSize(320, 220));
        QCOMPARE(sharp.pixelColor(40, 40), QColor(0xFF, 0x00, 0x00));
    }

    // Selected topics are a layer of their own over the picture, and the view shows both.
    void selectionIsALayerOverThePicture()
    {
        EditorHarness h(twoTopics());
        h->setSelectedNodeIDs(OrderedIdSet { h->mindMap().nodes.at(1).id });
        const MiniMapGeometry g = *MiniMapGeometry::of(h->mindMap(), QSizeF(160, 110));
        const QImage layer = MiniMapSelection::render(*h, g, QSizeF(160, 110), 1);
        QCOMPARE(layer.size(), QSize(160, 110));
        QCOMPARE(layer.pixelColor(140, 20), QColor(0x00, 0x7A, 0xFF));
        QCOMPARE(layer.pixelColor(20, 20).alpha(), 0); // the topic not selected
        QCOMPARE(layer.pixelColor(80, 20).alpha(), 0); // no edges
        QCOMPARE(MiniMapSelection::render(*h, g, QSizeF(160, 110), 2).pixelColor(280, 40), QColor(0x00, 0x7A, 0xFF));

        // The view draws its viewport frame over both, so its blue is compared within a step.
        const auto blue = [](QColor c) { return c.red() <= 2 && std::abs(c.green() - 0x7A) <= 2 && c.blue() >= 0xFD; };
        MiniMapView mini(*h);
        mini.resize(mini.sizeHint());
        QVERIFY(blue(mini.grab().toImage().pixelColor(140, 20)));
        QVERIFY(!blue(mini.grab().toImage().pixelColor(20, 20)));
        h->setSelectedNodeIDs({});
        QVERIFY(!blue(mini.grab().toImage().pixelColor(140, 20)));
    }

    void pictureDrawsEdges()
    {
        EditorHarness h(twoTopics());
        const MiniMapGeometry g = *MiniMapGeometry::of(h->mindMap(), QSizeF(160, 110));
        const QImage picture = MiniMapPicture::render(*h, g, QSizeF(160, 110), 1);
        QVERIFY(picture.pixelColor(80, 20).alpha() > 0);
    }

    // Many topics show by density: more of them at a place is more ink there, and the selected
    // ones still show as dots on the selection layer laid over it. Here the left half holds nine topics for each of the right half's.
    void aCrowdedMapShowsByDensity()
    {
        MindMap map { MindMap::Blank {} };
        QRandomGenerator random(26);
        for (int i = 0; i < 20000; ++i) {
            const double x = i % 10 ? random.bounded(500.0) : 500 + random.bounded(500.0);
            map.nodes.append(Node::make(QStringLiteral("t"), Point(x, random.bounded(1000.0))));
        }
        map.nodes.append(Node::make(QStringLiteral("chosen"), Point(750, 500)));
        EditorHarness h(map);
        h->setSelectedNodeIDs(OrderedIdSet { h->mindMap().nodes.last().id });
        const MiniMapGeometry g = *MiniMapGeometry::of(h->mindMap(), QSizeF(160, 110));
        const QImage picture = MiniMapPicture::render(*h, g, QSizeF(160, 110), 1);
        const auto meanAlpha = [&](double fromX, double toX) {
            double sum = 0;
            int count = 0;
            for (int y = int(g.toMiniMap({ 0, 50 }).y()); y < int(g.toMiniMap({ 0, 950 }).y()); ++y)
                for (int x = int(g.toMiniMap({ fromX, 0 }).x()); x < int(g.toMiniMap({ toX, 0 }).x()); ++x, ++count)
                    sum += picture.pixelColor(x, y).alphaF();
            return sum / count;
        };
        const double dense = meanAlpha(50, 450);
        const double sparse = meanAlpha(550, 950);
        QVERIFY2(dense > 0.6 && sparse < 0.6 * dense, qPrintable(QStringLiteral("%1 and %2").arg(dense).arg(sparse)));
        const QPoint chosen = g.toMiniMap({ 750, 500 }).toPoint();
        QCOMPARE(MiniMapSelection::render(*h, g, QSizeF(160, 110), 1).pixelColor(chosen), QColor(0x00, 0x7A, 0xFF));
    }

    // A map a thousand times taller than wide is stretched across so that it shows beside the
    // border, and the viewport shows however small it would be, or however far off the map.
    void aThinMapAndItsViewportStayInSight()
    {
        MindMap map { MindMap::Blank {} };
        QRandomGenerator random(26);
        for (int i = 0; i < 5000; ++i)
            map.nodes.append(Node::make(QStringLiteral("t"), Point(random.bounded(1000.0), i * 200.0)));
        EditorHarness h(map);
        const MiniMapGeometry g = *MiniMapGeometry::of(h->mindMap(), QSizeF(160, 110));
        QCOMPARE(g.scaleY, g.scale);
        QCOMPARE(g.toMiniMap({ g.originX + g.extentWidth, 0 }).x(), MiniMapGeometry::minContentSide);
        QCOMPARE(g.toCanvas(g.toMiniMap({ 700, 300 })), QPointF(700, 300));
        const QImage picture = MiniMapPicture::render(*h, g, QSizeF(160, 110), 1);
        int inked = 0;
        for (int y = 10; y < 100; ++y)
            inked += picture.pixelColor(5, y).alpha() > 0;
        QVERIFY(inked > 45);

        const QRectF frame(0, 0, 160, 110);
        const QRectF tiny = g.viewport(QSizeF(800, 600), QSizeF(-3000, -500000), 2);
        QVERIFY(tiny.width() < 6 && tiny.height() < 1);
        const QRectF shown = MiniMapGeometry::visibleViewport(tiny, frame);
        QCOMPARE(shown.size(), QSizeF(6, 6));
        QCOMPARE(shown.center(), tiny.center());
        // Far off the map: at the nearest edge.
        QCOMPARE(MiniMapGeometry::visibleViewport(tiny.translated(500, 0), frame), QRectF(154, shown.y(), 6, 6));
        const QRectF ordinary(20, 20, 40, 30);
        QCOMPARE(MiniMapGeometry::visibleViewport(ordinary, frame), ordinary);
    }

    void hiddenForAnEmptyMap()
    {
        EditorHarness h(MindMap { MindMap::Blank {} });
        CanvasView canvas(h.vm.get());
        canvas.resize(800, 600);
        auto *mini = new MiniMapView(*h, &canvas);
        canvas.setMiniMap(mini);
        canvas.show();
        QVERIFY(!mini->isVisible());
        h->setMindMap(twoTopics());
        QVERIFY(mini->isVisible());
        QCOMPARE(mini->geometry(), QRect(800 - 8 - 160, 600 - 8 - 110, 160, 110));
        QCOMPARE(mini->canvasSize(), QSizeF(800, 600));
    }

    void aResizedMiniMapStaysInTheCorner()
    {
        EditorHarness h(twoTopics());
        CanvasView canvas(h.vm.get());
        canvas.resize(800, 600);
        auto *mini = new MiniMapView(*h, &canvas);
        canvas.setMiniMap(mini);
        canvas.show();
        mini->setMiniMapSize(QSize(200, 150));
        QTRY_COMPARE(mini->geometry(), QRect(800 - 8 - 200, 600 - 8 - 150, 200, 150));
    }

    void clickCentresTheCanvas()
    {
        EditorHarness h(twoTopics());
        QWidget canvas;
        canvas.resize(800, 600);
        auto *mini = new MiniMapView(*h, &canvas);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QTest::mouseClick(mini, Qt::LeftButton, {}, QPoint(80, 20));
        QCOMPARE(h->canvasOffset(), QSizeF(250, 300));
        QCOMPARE(h->canvasZoom(), 1.0);
        QVERIFY(h->undoStack().isEmpty());
        QVERIFY(!h->isDirty());
    }

    void dragPansContinuously()
    {
        EditorHarness h(twoTopics());
        MiniMapView mini(*h);
        mini.setCanvasSize(QSizeF(800, 600));
        mini.resize(mini.sizeHint());
        mini.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mini));
        QList<QSizeF> offsets;
        connect(h.vm.get(), &MindMapViewModel::canvasOffsetChanged, this, [&] { offsets.append(h->canvasOffset()); });
        QTest::mousePress(&mini, Qt::LeftButton, {}, QPoint(40, 20));
        QTest::mouseMove(&mini, QPoint(60, 20));
        QTest::mouseMove(&mini, QPoint(80, 20));
        QTest::mouseRelease(&mini, Qt::LeftButton, {}, QPoint(80, 20));
        QCOMPARE(offsets, (QList<QSizeF> { QSizeF(300, 300), QSizeF(250, 300) }));
    }

    // The picture is made again exactly when what it shows changed: on a 100,000-topic map a new
    // picture costs a frame, so typing a title or selecting a topic must not make one.
    void pictureIsKeptUntilWhatItShowsChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("pan and zoom") << "view" << false;
        QTest::newRow("title") << "title" << false;
        QTest::newRow("badge") << "badge" << false;
        QTest::newRow("note") << "note" << false;
        QTest::newRow("canvas background") << "background" << false;
        QTest::newRow("the same map again") << "same map" << false;
        QTest::newRow("selection") << "select" << false;
        QTest::newRow("topic moved") << "move" << true;
        QTest::newRow("fill") << "fill" << true;
        QTest::newRow("topic added") << "add" << true;
        QTest::newRow("edge deleted") << "delete edge" << true;
        QTest::newRow("a new map") << "new map" << true;
    }
    void pictureIsKeptUntilWhatItShowsChanges()
    {
        QFETCH(QString, change);
        QFETCH(bool, rebuilt);
        NamedMap m;
        m.topic("a", 0, 0).topic("b", 100, 100).edge("a", "b");
        EditorHarness h(m.map);
        MiniMapView mini(*h);
        mini.picture();
        const int built = mini.pictureBuilds();
        const QImage before = mini.picture();
        if (change == "view") {
            h->setCanvasOffset(QSizeF(10, 10));
            h->setCanvasZoom(2);
        } else if (change == "title") {
            h->updateNodeTitle(m["a"], QStringLiteral("A longer title"));
        } else if (change == "badge") {
            h->setBadge(m["a"], Badge::done);
        } else if (change == "note") {
            h->updateNodeNotes(m["a"], QStringLiteral("note"));
        } else if (change == "background") {
            h->setCanvasBackground(QStringLiteral("#000000"));
        } else if (change == "same map") {
            h->setMindMap(h->mindMap());
        } else if (change == "select") {
            h->setSelectedNodeIDs(OrderedIdSet { m["a"] });
        } else if (change == "move") {
            h->moveNodes({ m["b"] }, Point(0, 40));
        } else if (change == "fill") {
            NodeStyle style = topicOf(*h, m["a"]).style;
            style.fill = QStringLiteral("#00FF00");
            h->updateNodeStyle(m["a"], style);
        } else if (change == "add") {
            h->addChild(m["b"]);
        } else if (change == "delete edge") {
            h->deleteEdge(h->mindMap().edges.at(0).id);
        } else {
            h->setMindMap(MindMap(m.map)); // equal content, new storage
            h->addNode(Point(500, 500));
        }
        const QImage after = mini.picture();
        QCOMPARE(mini.pictureBuilds(), built + (rebuilt ? 1 : 0));
        if (!rebuilt) // a kept picture is the one a new drawing would make
            QCOMPARE(after, MiniMapPicture::render(*h, *mini.mapGeometry(), QSizeF(mini.miniMapSize()), 1));
        else
            QVERIFY(after != before || change == "delete edge");
    }
};

QTEST_MAIN(MiniMapTest)
#include "tst_MiniMap.moc"
