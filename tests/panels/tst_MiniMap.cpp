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
    // The map's picture is centred in the mini map: the room its proportions leave is shared
    // equally on both sides (inset), never all at the right or the bottom.
    void geometry_data()
    {
        QTest::addColumn<QList<QPointF>>("centres");
        QTest::addColumn<QPointF>("origin");
        QTest::addColumn<QSizeF>("extent");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("inset");
        QTest::addColumn<QList<QPointF>>("dots");
        QTest::newRow("single topic") << QList<QPointF> { { 400, 300 } } << QPointF(350, 250) << QSizeF(100, 100) << 1.1
                                      << QPointF(25, 0) << QList<QPointF> { { 80, 55 } };
        QTest::newRow("two topics") << QList<QPointF> { { 0, 0 }, { 300, 0 } } << QPointF(-50, -50) << QSizeF(400, 100)
                                    << 0.4 << QPointF(0, 35) << QList<QPointF> { { 20, 55 }, { 140, 55 } };
        QTest::newRow("tall map") << QList<QPointF> { { 0, 0 }, { 0, 1000 } } << QPointF(-50, -50) << QSizeF(100, 1100)
                                  << 0.1 << QPointF(75, 0) << QList<QPointF> { { 80, 5 }, { 80, 105 } };
        QTest::newRow("as the mini map") << QList<QPointF> { { 50, 50 }, { 1550, 1050 } } << QPointF(0, 0)
                                         << QSizeF(1600, 1100) << 0.1 << QPointF(0, 0)
                                         << QList<QPointF> { { 5, 5 }, { 155, 105 } };
        // A thousand times taller than wide: stretched across to the least width, and centred.
        QTest::newRow("thin tall map") << QList<QPointF> { { 0, 0 }, { 0, 109900 } } << QPointF(-50, -50)
                                       << QSizeF(100, 110000) << 0.001 << QPointF(76, 0)
                                       << QList<QPointF> { { 80, 0.05 }, { 80, 109.95 } };
    }

    void geometry()
    {
        QFETCH(QList<QPointF>, centres);
        QFETCH(QPointF, origin);
        QFETCH(QSizeF, extent);
        QFETCH(double, scale);
        QFETCH(QPointF, inset);
        QFETCH(QList<QPointF>, dots);
        MindMap map { MindMap::Blank {} };
        for (const QPointF &c : centres)
            map.nodes.append(Node::make(QStringLiteral("t"), Point(c)));
        const std::optional<MiniMapGeometry> g = MiniMapGeometry::of(map, QSizeF(160, 110));
        QVERIFY(g);
        QCOMPARE(QPointF(g->originX, g->originY), origin);
        QCOMPARE(QSizeF(g->extentWidth, g->extentHeight), extent);
        QCOMPARE(g->scale, scale);
        QCOMPARE(QPointF(g->insetX, g->insetY), inset);
        for (qsizetype i = 0; i < centres.size(); ++i) {
            QCOMPARE(g->toMiniMap(centres.at(i)), dots.at(i));
            QCOMPARE(g->toCanvas(dots.at(i)), centres.at(i));
        }
        // The picture's middle is the mini map's.
        const QPointF middle(g->originX + g->extentWidth / 2, g->originY + g->extentHeight / 2);
        QCOMPARE(g->toMiniMap(middle), QPointF(80, 55));
    }

    void emptyMapHasNoGeometry() { QVERIFY(!MiniMapGeometry::of(MindMap { MindMap::Blank {} }, QSizeF(160, 110))); }

    void viewportAndClick()
    {
        const std::optional<MiniMapGeometry> g = MiniMapGeometry::of(twoTopics(), QSizeF(160, 110));
        QCOMPARE(g->viewport(QSizeF(800, 600), QSizeF(0, 0), 1), QRectF(20, 55, 320, 240));
        QCOMPARE(g->viewport(QSizeF(800, 600), QSizeF(0, 0), 2), QRectF(20, 55, 160, 120)); // zoomed in: smaller
        QCOMPARE(g->viewport(QSizeF(800, 600), QSizeF(-100, 0), 1).topLeft(), QPointF(60, 55)); // panned
        QCOMPARE(g->offsetCentring(QPointF(80, 55), QSizeF(800, 600), 1), QSizeF(250, 300));
        QCOMPARE(g->toCanvas(QPointF(80, 55)), QPointF(150, 0));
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
        QCOMPARE(picture.pixelColor(20, 55), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(picture.pixelColor(140, 55).alpha(), 255); // selected: its own colour, the layer above is blue
        QVERIFY(picture.pixelColor(140, 55) != QColor(0x00, 0x7A, 0xFF));
        QCOMPARE(picture.pixelColor(80, 55).alpha(), 0); // no line to a missing topic
        QCOMPARE(picture.pixelColor(20, 20).alpha(), 0); // nothing above y = 35
        QCOMPARE(picture.pixelColor(20, 90).alpha(), 0); // nor below y = 75
        const QImage sharp = MiniMapPicture::render(*h, g, QSizeF(160, 110), 2);
        QCOMPARE(sharp.size(), QSize(320, 220));
        QCOMPARE(sharp.pixelColor(40, 110), QColor(0xFF, 0x00, 0x00));
    }

    // Selected topics are a layer of their own over the picture, and the view shows both.
    void selectionIsALayerOverThePicture()
    {
        EditorHarness h(twoTopics());
        h->setSelectedNodeIDs(OrderedIdSet { h->mindMap().nodes.at(1).id });
        const MiniMapGeometry g = *MiniMapGeometry::of(h->mindMap(), QSizeF(160, 110));
        const QImage layer = MiniMapSelection::render(*h, g, QSizeF(160, 110), 1);
        QCOMPARE(layer.size(), QSize(160, 110));
        QCOMPARE(layer.pixelColor(140, 55), QColor(0x00, 0x7A, 0xFF));
        QCOMPARE(layer.pixelColor(20, 55).alpha(), 0); // the topic not selected
        QCOMPARE(layer.pixelColor(80, 55).alpha(), 0); // no edges
        QCOMPARE(MiniMapSelection::render(*h, g, QSizeF(160, 110), 2).pixelColor(280, 110), QColor(0x00, 0x7A, 0xFF));

        // The view draws its viewport frame over both, so its blue is compared within a step.
        const auto blue = [](QColor c) { return c.red() <= 2 && std::abs(c.green() - 0x7A) <= 2 && c.blue() >= 0xFD; };
        MiniMapView mini(*h);
        mini.resize(mini.sizeHint());
        // The viewport's frame away from the dots: zoomed in on the canvas point (100, 60).
        mini.setCanvasSize(QSizeF(800, 600));
        h->setCanvasZoom(4);
        h->setCanvasOffset(QSizeF(-400, -240));
        QVERIFY(blue(mini.grab().toImage().pixelColor(140, 55)));
        QVERIFY(!blue(mini.grab().toImage().pixelColor(20, 55)));
        h->setSelectedNodeIDs({});
        QVERIFY(!blue(mini.grab().toImage().pixelColor(140, 55)));
    }

    void pictureDrawsEdges()
    {
        EditorHarness h(twoTopics());
        const MiniMapGeometry g = *MiniMapGeometry::of(h->mindMap(), QSizeF(160, 110));
        const QImage picture = MiniMapPicture::render(*h, g, QSizeF(160, 110), 1);
        QVERIFY(picture.pixelColor(80, 55).alpha() > 0);
    }

    // Many topics show by density: more of them at a place is more ink there, and the selected
    // ones still show as dots on the selection layer laid over it. Here the left half holds nine topics for each of the
    // right half's.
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
        QVERIFY2(dense > 0.4 && sparse < 0.6 * dense, qPrintable(QStringLiteral("%1 and %2").arg(dense).arg(sparse)));
        const QPoint chosen = g.toMiniMap({ 750, 500 }).toPoint();
        QCOMPARE(MiniMapSelection::render(*h, g, QSizeF(160, 110), 1).pixelColor(chosen), QColor(0x00, 0x7A, 0xFF));
    }

    // The ink of a crowded picture rises slowly with the number of topics at a point: a lone topic
    // is faint, and only the most crowded points come near the strongest ink, which is not opaque.
    void densityOpacity_data()
    {
        QTest::addColumn<quint32>("count");
        QTest::addColumn<quint32>("most");
        QTest::addColumn<double>("least");
        QTest::addColumn<double>("highest");
        QTest::newRow("nothing") << 0u << 500u << 0.0 << 0.0;
        QTest::newRow("a lone topic") << 1u << 500u << 0.2 << 0.3;
        QTest::newRow("a few") << 5u << 500u << 0.25 << 0.45;
        QTest::newRow("half the most") << 250u << 500u << 0.7 << 0.82;
        QTest::newRow("the most") << 500u << 500u << 0.85 << 0.85;
        QTest::newRow("every point alike") << 1u << 1u << 0.85 << 0.85;
    }

    void densityOpacity()
    {
        QFETCH(quint32, count);
        QFETCH(quint32, most);
        QFETCH(double, least);
        QFETCH(double, highest);
        const double opacity = MiniMapPicture::densityOpacity(count, most);
        QVERIFY2(opacity >= least - 1e-9 && opacity <= highest + 1e-9, qPrintable(QString::number(opacity)));
        if (count > 0 && count < most)
            QVERIFY(MiniMapPicture::densityOpacity(count + 1, most) > opacity);
    }

    // A large tree laid out in columns by depth, far taller than wide, as an imported outline
    // is: its picture is no solid block. Most of what is inked lets the background through, and
    // the lone root is lighter than the crowded column of leaves.
    void aLargeTreeIsNoSolidBlock()
    {
        MindMap map { MindMap::Blank {} };
        QList<int> rowsOfDepth;
        QList<int> depthOf;
        constexpr int count = 30000;
        for (int i = 0; i < count; ++i) {
            const int depth = i == 0 ? 0 : depthOf.at((i - 1) / 5) + 1;
            depthOf.append(depth);
            if (rowsOfDepth.size() <= depth)
                rowsOfDepth.append(0);
            const int row = rowsOfDepth[depth]++;
            map.nodes.append(Node::make(QStringLiteral("t"), Point(200.0 * depth + 100, 100.0 * row + 100)));
            if (i > 0)
                map.edges.append(Edge::make(map.nodes.at((i - 1) / 5).id, map.nodes.last().id));
        }
        EditorHarness h(map);
        const MiniMapGeometry g = *MiniMapGeometry::of(h->mindMap(), QSizeF(160, 110));
        const QImage picture = MiniMapPicture::render(*h, g, QSizeF(160, 110), 1);
        int inked = 0;
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const int alpha = picture.pixelColor(x, y).alpha();
                inked += alpha > 0;
                opaque += alpha >= 242;
            }
        QVERIFY(inked > 100);
        QVERIFY2(opaque < inked / 4, qPrintable(QStringLiteral("%1 of %2 inked points opaque").arg(opaque).arg(inked)));
        // The most ink within a point of where a topic is drawn.
        const auto inkNear = [&](QPointF canvasPoint) {
            const QPoint p = g.toMiniMap(canvasPoint).toPoint();
            int most = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (picture.rect().contains(p + QPoint(dx, dy)))
                        most = std::max(most, picture.pixelColor(p + QPoint(dx, dy)).alpha());
            return most;
        };
        const int root = inkNear({ 100, 100 });
        const int leaves = inkNear({ 200.0 * depthOf.last() + 100, 100.0 * rowsOfDepth.last() / 2 });
        QVERIFY2(root > 0 && root < leaves, qPrintable(QStringLiteral("%1 and %2").arg(root).arg(leaves)));
    }

    // A map a thousand times taller than wide is stretched across so that it shows, in the middle
    // of the mini map, and the viewport shows however small it would be, or however far off the map.
    void aThinMapAndItsViewportStayInSight()
    {
        MindMap map { MindMap::Blank {} };
        QRandomGenerator random(26);
        for (int i = 0; i < 5000; ++i)
            map.nodes.append(Node::make(QStringLiteral("t"), Point(random.bounded(1000.0), i * 200.0)));
        EditorHarness h(map);
        const MiniMapGeometry g = *MiniMapGeometry::of(h->mindMap(), QSizeF(160, 110));
        QCOMPARE(g.scaleY, g.scale);
        const double left = g.toMiniMap({ g.originX, 0 }).x();
        QCOMPARE(g.toMiniMap({ g.originX + g.extentWidth, 0 }).x() - left, MiniMapGeometry::minContentSide);
        QCOMPARE(left, (160 - MiniMapGeometry::minContentSide) / 2);
        QCOMPARE(g.toCanvas(g.toMiniMap({ 700, 300 })), QPointF(700, 300));
        const QImage picture = MiniMapPicture::render(*h, g, QSizeF(160, 110), 1);
        int inked = 0;
        for (int y = 10; y < 100; ++y)
            inked += picture.pixelColor(80, y).alpha() > 0;
        QVERIFY(inked > 45);
        QCOMPARE(picture.pixelColor(5, 50).alpha(), 0); // nothing against the left edge
    }

    // The viewport as drawn: grown about its centre to at least a few points each way, and kept
    // at least that much inside the mini map, however far the canvas is zoomed or panned.
    void visibleViewport_data()
    {
        const double side = MiniMapGeometry::minViewportSide;
        QTest::addColumn<QRectF>("viewport");
        QTest::addColumn<QRectF>("shown");
        QTest::newRow("ordinary") << QRectF(20, 20, 40, 30) << QRectF(20, 20, 40, 30);
        QTest::newRow("a speck") << QRectF(79, 54, 2, 2) << QRectF(80 - side / 2, 55 - side / 2, side, side);
        QTest::newRow("a sliver across") << QRectF(30, 50, 60, 0.5) << QRectF(30, 50.25 - side / 2, 60, side);
        QTest::newRow("a sliver down") << QRectF(70, 10, 1, 80) << QRectF(70.5 - side / 2, 10, side, 80);
        QTest::newRow("far to the right") << QRectF(500, 54, 2, 2) << QRectF(160 - side, 55 - side / 2, side, side);
        QTest::newRow("far above and left") << QRectF(-900, -700, 100, 50) << QRectF(side - 100, side - 50, 100, 50);
        QTest::newRow("larger than the mini map") << QRectF(-50, -50, 400, 300) << QRectF(-50, -50, 400, 300);
    }

    void visibleViewport()
    {
        QFETCH(QRectF, viewport);
        QFETCH(QRectF, shown);
        const QRectF frame(0, 0, 160, 110);
        QCOMPARE(MiniMapGeometry::visibleViewport(viewport, frame), shown);
        QVERIFY(MiniMapGeometry::minViewportSide >= 10);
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
        QTest::mouseClick(mini, Qt::LeftButton, {}, QPoint(80, 55));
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
        QTest::mousePress(&mini, Qt::LeftButton, {}, QPoint(40, 55));
        QTest::mouseMove(&mini, QPoint(60, 55));
        QTest::mouseMove(&mini, QPoint(80, 55));
        QTest::mouseRelease(&mini, Qt::LeftButton, {}, QPoint(80, 55));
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
