#include "PanelTestSupport.h"

#include "canvas/CanvasView.h"
#include "panels/MiniMapGeometry.h"
#include "panels/MiniMapPicture.h"
#include "panels/MiniMapView.h"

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
        QCOMPARE(picture.pixelColor(140, 20), QColor(0x00, 0x7A, 0xFF)); // selected: blue
        QCOMPARE(picture.pixelColor(80, 20).alpha(), 0); // no line to a missing topic
        QCOMPARE(picture.pixelColor(80, 60).alpha(), 0); // nothing below y = 40
        const QImage sharp = MiniMapPicture::render(*h, g, QSizeF(160, 110), 2);
        QCOMPARE(sharp.size(), QSize(320, 220));
        QCOMPARE(sharp.pixelColor(40, 40), QColor(0xFF, 0x00, 0x00));
    }

    void pictureDrawsEdges()
    {
        EditorHarness h(twoTopics());
        const MiniMapGeometry g = *MiniMapGeometry::of(h->mindMap(), QSizeF(160, 110));
        const QImage picture = MiniMapPicture::render(*h, g, QSizeF(160, 110), 1);
        QVERIFY(picture.pixelColor(80, 20).alpha() > 0);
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

    void pictureIsKeptUntilTheMapOrSelectionChanges()
    {
        NamedMap m;
        m.topic("a", 0, 0).topic("b", 100, 100);
        EditorHarness h(m.map);
        MiniMapView mini(*h);
        mini.picture();
        const int built = mini.pictureBuilds();
        h->setCanvasOffset(QSizeF(10, 10));
        h->setCanvasZoom(2);
        mini.picture();
        QCOMPARE(mini.pictureBuilds(), built);
        h->setSelectedNodeIDs(OrderedIdSet { m["a"] });
        mini.picture();
        QCOMPARE(mini.pictureBuilds(), built + 1);
        h->setMindMap(h->mindMap());
        mini.picture();
        QCOMPARE(mini.pictureBuilds(), built + 2);
    }
};

QTEST_MAIN(MiniMapTest)
#include "tst_MiniMap.moc"
