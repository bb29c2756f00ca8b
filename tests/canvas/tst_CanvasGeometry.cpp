/*
 * Table-driven tests of the canvas's pure geometry helpers, with no widget involved. They cover
 * the canvas-to-view transform both ways, rectangle containment, the rectangle between two
 * corners, rubber-band selection of topics and edges, drag thresholds, double-tap timing,
 * drop-target searches, overlay placement and polygon clipping. Maps are built with NamedMap, so
 * expected results can be written as topic names; ids are turned back into names with ids.key.
 * positions adapts a map into the id-to-position lookup that selectInRect takes.
 */
#include "../editor/EditorTestSupport.h"

#include "canvas/CanvasGeometry.h"
#include "canvas/DropTargets.h"
#include "canvas/OverlayPlacement.h"
#include "canvas/PolygonClip.h"

#include <QtTest>

using namespace CanvasGeometry;

// The canvas's arithmetic: transform, rubber band, thresholds, double taps, drop targets.
class tst_CanvasGeometry : public QObject
{
    Q_OBJECT

private:
    // The lambda captures the map by reference, so the map must outlive the returned function. An
    // id with no topic in the map yields nullopt; that is how an edge to a missing topic gets no
    // position.
    static std::function<std::optional<Point>(const QUuid &)> positions(const MindMap &map)
    {
        return [&map](const QUuid &id) -> std::optional<Point> {
            if (const Node *n = map.node(id))
                return n->position;
            return std::nullopt;
        };
    }

private slots:
    void transformBothWays_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSizeF>("offset");
        QTest::addColumn<QPointF>("canvas");
        QTest::addColumn<QPointF>("view");
        // The data bears out view = canvas × zoom + offset.
        QTest::newRow("identity") << 1.0 << QSizeF(0, 0) << QPointF(10, 20) << QPointF(10, 20);
        QTest::newRow("zoomed") << 2.0 << QSizeF(0, 0) << QPointF(10, 20) << QPointF(20, 40);
        // 400 × 1.5 + 100 = 700, and 300 × 1.5 − 50 = 400.
        QTest::newRow("zoomed and offset") << 1.5 << QSizeF(100, -50) << QPointF(400, 300) << QPointF(700, 400);
        // -1000 × 0.1 + 5 = -95, and 2000 × 0.1 + 5 = 205.
        QTest::newRow("smallest zoom") << 0.1 << QSizeF(5, 5) << QPointF(-1000, 2000) << QPointF(-95, 205);
    }
    void transformBothWays()
    {
        QFETCH(double, zoom);
        QFETCH(QSizeF, offset);
        QFETCH(QPointF, canvas);
        QFETCH(QPointF, view);
        const Transform t { zoom, Size(offset.width(), offset.height()) };
        QCOMPARE(toView(canvas, t), view);
        // Each row checks both directions, so toCanvas must exactly undo toView.
        QCOMPARE(toCanvas(view, t), canvas);
    }

    void rectContainment_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("inside");
        // The left and top edges count as inside while the right and bottom edges do not, which
        // makes the rectangle half-open.
        QTest::newRow("left edge in") << QRectF(0, 0, 10, 10) << QPointF(0, 5) << true;
        QTest::newRow("top edge in") << QRectF(0, 0, 10, 10) << QPointF(5, 0) << true;
        QTest::newRow("right edge out") << QRectF(0, 0, 10, 10) << QPointF(10, 5) << false;
        QTest::newRow("bottom edge out") << QRectF(0, 0, 10, 10) << QPointF(5, 10) << false;
        // A rectangle with no height or no width contains nothing, not even a point on its own
        // edge.
        QTest::newRow("zero height holds nothing") << QRectF(0, 5, 10, 0) << QPointF(5, 5) << false;
        QTest::newRow("zero width holds nothing") << QRectF(5, 0, 0, 10) << QPointF(5, 5) << false;
    }
    void rectContainment()
    {
        QFETCH(QRectF, rect);
        QFETCH(QPointF, point);
        QFETCH(bool, inside);
        QCOMPARE(rectContains(rect, point), inside);
    }

    void rectBetweenAnyCorners()
    {
        // The corners can be given in any order; the result is always normalised to a positive
        // width and height.
        QCOMPARE(rectBetween(QPointF(50, 10), QPointF(10, 40)), QRectF(10, 10, 40, 30));
        QCOMPARE(rectBetween(QPointF(10, 40), QPointF(50, 10)), QRectF(10, 10, 40, 30));
    }

    void rubberBand_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QStringList>("topics");
        QTest::addColumn<bool>("edgeSelected");
        // a at (0, 0), b at (300, 90); the edge's samples run between them.
        QTest::newRow("both centres") << QRectF(-10, -10, 400, 200) << QStringList { "a", "b" } << true;
        // Topics are picked only by their centre: covering part of a's box without its centre
        // selects nothing.
        QTest::newRow("part of a topic, not its centre") << QRectF(-5, -20, 10, 10) << QStringList {} << false;
        // The edge runs from (0, 0) to (300, 90), so its midpoint (150, 45) falls inside 145–155
        // by 40–50 and selects the edge with no topic.
        QTest::newRow("a sample, no centre") << QRectF(145, 40, 10, 10) << QStringList {} << true;
        // The straight line does pass through this 3 x 3 square (near x 152, y 45.6), yet the edge
        // is not selected. Edges are picked by sample points, not by the line itself.
        QTest::newRow("between two samples") << QRectF(151, 44, 3, 3) << QStringList {} << false;
        // A zero-height band selects nothing, since by the containment rule it holds no point.
        QTest::newRow("flat rectangle") << QRectF(-10, 0, 400, 0) << QStringList {} << false;
    }
    void rubberBand()
    {
        QFETCH(QRectF, rect);
        QFETCH(QStringList, topics);
        QFETCH(bool, edgeSelected);
        NamedMap m;
        m.topic("a", 0, 0).topic("b", 300, 90).edge("a", "b");
        // With zoom 1 and no offset, view and canvas coordinates agree, so the rectangles in the
        // data are canvas rectangles.
        const RectSelection s = selectInRect(m.map, positions(m.map), rect, Transform { 1.0, Size() });
        QStringList got;
        // Ids are mapped back to names and sorted, so the order of s.nodes does not matter.
        for (const QUuid &id : s.nodes)
            got << m.ids.key(id);
        got.sort();
        QCOMPARE(got, topics);
        // edges.first() is the only edge, a to b.
        QCOMPARE(s.edges.contains(m.map.edges.first().id), edgeSelected);
    }

    void rubberBandMapsThroughTheTransform()
    {
        NamedMap m;
        m.topic("a", 100, 100).topic("far", 1000, 1000);
        // Zoom 2, offset (-100, -100): a shows at (100, 100).
        const RectSelection s
            = selectInRect(m.map, positions(m.map), QRectF(90, 90, 20, 20), Transform { 2.0, Size(-100, -100) });
        QCOMPARE(s.nodes.toList(), QList<QUuid> { m["a"] });
    }

    void rubberBandSkipsEdgesToMissingTopics()
    {
        NamedMap m;
        m.topic("a", 0, 0).topic("b", 100, 0).edge("a", "b");
        // This edge points at an id with no topic, so positions returns nullopt for it. It is
        // skipped even though the band covers everything, and only the a–b edge is selected.
        m.map.edges.append(Edge::make(m["a"], QUuid::createUuid()));
        const RectSelection s = selectInRect(m.map, positions(m.map), QRectF(-500, -500, 1000, 1000), Transform());
        QCOMPARE(s.edges.size(), 1);
    }

    void dragThresholds_data()
    {
        QTest::addColumn<QPointF>("translation");
        QTest::addColumn<double>("threshold");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("moves");
        // dragStarted compares the length of the translation with the threshold. (2, 2) is about
        // 2.83, below 3; exactly 3 already counts as started.
        QTest::newRow("still") << QPointF(0, 0) << 3.0 << false << false;
        QTest::newRow("below topic threshold") << QPointF(2, 2) << 3.0 << false << false;
        // dragMoves takes no threshold. In these rows it is false at length exactly 3 and true at
        // (3, 1), about 3.16, so it wants more than 3.
        QTest::newRow("exactly three") << QPointF(3, 0) << 3.0 << true << false;
        QTest::newRow("beyond three") << QPointF(3, 1) << 3.0 << true << true;
        // (3, 3.9) is about 4.92, under the background threshold of 5; (3, 4) is exactly 5 and
        // starts.
        QTest::newRow("background below five") << QPointF(3, 3.9) << 5.0 << false << true;
        QTest::newRow("background five") << QPointF(3, 4) << 5.0 << true << true;
    }
    void dragThresholds()
    {
        QFETCH(QPointF, translation);
        QFETCH(double, threshold);
        QFETCH(bool, started);
        QFETCH(bool, moves);
        QCOMPARE(dragStarted(translation, threshold), started);
        QCOMPARE(dragMoves(translation), moves);
    }

    void doubleTaps_data()
    {
        const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
        QTest::addColumn<QUuid>("last");
        QTest::addColumn<quint64>("lastMs");
        QTest::addColumn<QUuid>("now");
        QTest::addColumn<quint64>("nowMs");
        QTest::addColumn<bool>("presenting");
        QTest::addColumn<bool>("isDouble");
        // A 300 ms gap still pairs the taps, while 350 ms does not.
        QTest::newRow("same topic 0.3 s") << a << quint64(1000) << a << quint64(1300) << false << true;
        QTest::newRow("same topic 0.35 s") << a << quint64(1000) << a << quint64(1350) << false << false;
        // Equal times pair, but a time earlier than the last tap does not.
        QTest::newRow("same time") << a << quint64(1000) << a << quint64(1000) << false << true;
        QTest::newRow("earlier than the last") << a << quint64(1000) << a << quint64(900) << false << false;
        // A time of 0 on the earlier tap, or on both taps, is never paired.
        QTest::newRow("no times") << a << quint64(0) << a << quint64(0) << false << false;
        QTest::newRow("the first without a time") << a << quint64(0) << a << quint64(100) << false << false;
        // Taps on different topics, taps while presenting, and a second tap with no previous topic
        // are never doubles.
        QTest::newRow("other topic") << a << quint64(1000) << b << quint64(1100) << false << false;
        QTest::newRow("presenting") << a << quint64(1000) << a << quint64(1100) << true << false;
        QTest::newRow("no previous tap") << QUuid() << quint64(1000) << a << quint64(1100) << false << false;
    }
    void doubleTaps()
    {
        QFETCH(QUuid, last);
        QFETCH(quint64, lastMs);
        QFETCH(QUuid, now);
        QFETCH(quint64, nowMs);
        QFETCH(bool, presenting);
        QFETCH(bool, isDouble);
        QCOMPARE(isDoubleTap(last, lastMs, now, nowMs, presenting), isDouble);
    }

    void nearestTopic_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QString>("exclude");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("expected");
        // a (0, 0), b (30, 0), c (-30, 0), d (100, 0)
        QTest::newRow("nearest") << QPointF(20, 0) << "" << QStringList {} << "b";
        // With a excluded, b and c are both 30 from the origin. b wins because it comes earlier in
        // the map.
        QTest::newRow("tie: earlier in the map") << QPointF(0, 0) << "a" << QStringList {} << "b";
        QTest::newRow("excluded") << QPointF(29, 0) << "b" << QStringList {} << "a";
        // Selected topics are skipped like the excluded one, so c at 35 is the nearest left.
        QTest::newRow("selected skipped") << QPointF(5, 0) << "" << QStringList { "b", "a" } << "c";
        // d is exactly 50 away and is refused, while 49.9 away is accepted: the reach is strictly
        // under 50.
        QTest::newRow("exactly 50 is too far") << QPointF(150, 0) << "" << QStringList {} << "";
        QTest::newRow("just under 50") << QPointF(149.9, 0) << "" << QStringList {} << "d";
    }
    void nearestTopic()
    {
        QFETCH(QPointF, point);
        QFETCH(QString, exclude);
        QFETCH(QStringList, selected);
        QFETCH(QString, expected);
        NamedMap m;
        m.topic("a", 0, 0).topic("b", 30, 0).topic("c", -30, 0).topic("d", 100, 0);
        QSet<QUuid> sel;
        for (const QString &s : selected)
            sel.insert(m[s]);
        // allRows offers every row of the map as a candidate.
        const auto got
            = DropTargets::nearest(m.map.nodes, DropTargets::allRows(m.map.nodes.size()), point, m[exclude], sel);
        QCOMPARE(got ? m.ids.key(*got) : QString(), expected);
    }

    void handleDropTarget_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QString>("expected");
        // a (0, 0) is the source; b (30, 0), c (10, 20)
        QTest::newRow("first in map order, not nearest") << QPointF(20, 10) << "b";
        QTest::newRow("source skipped") << QPointF(-5, 0) << "b";
        // b is exactly 40 from (70, 0) and is refused, so this search's reach is strictly under
        // 40.
        QTest::newRow("40 is too far") << QPointF(70, 0) << "";
        QTest::newRow("on its own centre, alone") << QPointF(-30, -30) << "";
    }
    void handleDropTarget()
    {
        QFETCH(QPointF, point);
        QFETCH(QString, expected);
        NamedMap m;
        m.topic("a", 0, 0).topic("b", 30, 0).topic("c", 10, 20);
        const auto got = DropTargets::firstWithin(m.map.nodes, DropTargets::allRows(3), point, m["a"]);
        QCOMPARE(got ? m.ids.key(*got) : QString(), expected);
    }

    void overlayPlacement_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QSize>("content");
        QTest::addColumn<int>("band");
        QTest::addColumn<QRect>("expected");
        // Centred horizontally: (800 − 300) / 2 = 250. The top is the band height plus the inset
        // 8.
        QTest::newRow("search bar") << "top" << QSize(300, 30) << 0 << QRect(250, 8, 300, 30);
        QTest::newRow("search bar below the breadcrumb bar")
            << "top" << QSize(300, 30) << 26 << QRect(250, 34, 300, 30);
        // Centred, with the bottom 12 above the edge: 600 − 12 − 24 = 564.
        QTest::newRow("banner") << "bottom" << QSize(200, 24) << 0 << QRect(300, 564, 200, 24);
        // Inset 8 from the bottom-right corner: 800 − 8 − 160 = 632, and 600 − 8 − 110 = 482.
        QTest::newRow("mini map") << "trailing" << QSize(160, 110) << 0 << QRect(632, 482, 160, 110);
        // The width is clamped to the area less both insets, 800 − 16 = 784, starting at x 8.
        QTest::newRow("too wide for the canvas") << "top" << QSize(2000, 30) << 0 << QRect(8, 8, 784, 30);
        // The height is clamped to what is left below the band: 600 − 108 − 8 = 484.
        QTest::newRow("too tall below the band") << "top" << QSize(300, 900) << 100 << QRect(250, 108, 300, 484);
    }
    void overlayPlacement()
    {
        QFETCH(QString, where);
        QFETCH(QSize, content);
        QFETCH(int, band);
        QFETCH(QRect, expected);
        const QSize area(800, 600);
        const QRect got = where == "top" ? OverlayPlacement::topCentreBelow(area, band, content, 8)
            : where == "bottom"          ? OverlayPlacement::bottomCentre(area, content, 12)
                                         : OverlayPlacement::bottomTrailing(area, content, 8);
        QCOMPARE(got, expected);
    }

    void polygonClipKeepsWhatShows()
    {
        // A strip 6 wide and 2000 tall, clipped to a 20 x 20 square around the origin, keeps only
        // the part inside the square.
        const QPolygonF tall { { 0, -1000 }, { 6, -1000 }, { 6, 1000 }, { 0, 1000 } };
        const QPolygonF cut = PolygonClip::toRect(tall, QRectF(-10, -10, 20, 20));
        QCOMPARE(cut.boundingRect(), QRectF(0, -10, 6, 20));
        // A clip rectangle that misses the polygon gives an empty polygon.
        QVERIFY(PolygonClip::toRect(tall, QRectF(50, 50, 10, 10)).isEmpty());
    }
};

QTEST_MAIN(tst_CanvasGeometry)
#include "tst_CanvasGeometry.moc"
