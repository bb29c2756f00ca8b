/*
 * Tests edge geometry and painting against worked numbers. It covers EdgeCurve's control points,
 * EdgeViewWithDragOffset built from one parent and child (TwoTopics) under selection, drag
 * translation and taper, RelationshipLine's control point and hit band, and HandlePainter's box
 * and handles. The geometry tests compare exact values. The looks tests paint a single item with
 * paintOn onto a 100 by 100 opaque image and read chosen pixels within a per-row tolerance, so a
 * change of colour, size, opacity or width shows at a known pixel.
 */
#include "draw/EdgeCurve.h"
#include "draw/EdgeViewWithDragOffset.h"
#include "draw/HandlePainter.h"
#include "draw/RelationshipLine.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

// Lets Point go through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Point)

namespace {

// Chooses what paintOn draws; looks_data stores it as an int and looks casts it back.
enum class Painted {
    endpointHandle,
    bendHandle,
    draggedBendHandle,
    connectionHandle,
    draggedConnectionHandle,
    selectionBox,
    relationship
};

// Paints one handle, box or line at 1 pixel per point on a 100 x 100 background.
QImage paintOn(Painted what, const QColor &background)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    // Every handle is centred at (50, 50), so a looks row's pixel is read at a fixed distance from
    // it: pixel (58, 50) spans 8 to 9 out.
    const QPointF centre(50, 50);
    switch (what) {
    case Painted::endpointHandle:
        HandlePainter::paintEdgeEndpointHandle(painter, centre);
        break;
    case Painted::bendHandle:
    case Painted::draggedBendHandle:
        HandlePainter::paintEdgeBendHandle(painter, centre, what == Painted::draggedBendHandle);
        break;
    case Painted::connectionHandle:
    case Painted::draggedConnectionHandle:
        HandlePainter::paintConnectionHandle(painter, centre, what == Painted::draggedConnectionHandle);
        break;
    case Painted::selectionBox:
        // The corners are given reversed; the box covers x 10 to 60 and y 10 to 40, so (30, 25)
        // lies inside and (30, 45) outside.
        HandlePainter::paintSelectionBox(painter, QPointF(60, 40), QPointF(10, 10));
        break;
    // Unbent, the control point would be 20 below the middle, at (50, 70.5); the offset (0, −20)
    // brings it to (50, 50.5) on the chord.
    case Painted::relationship:
        // Offset against the bulge: a straight dashed line along the middle of pixel row 50.
        RelationshipLine { Point(0, 50.5), Point(100, 50.5), QStringLiteral("#FF0000"), Point(0, -20) }.paint(painter);
        break;
    }
    return image;
}

} // namespace

namespace {

// The views built from these end at the topics' positions, which is why dragPreview expects (100,
// 100) and (400, 250) when nothing moves.
struct TwoTopics
{
    Node parent = Node::make(QStringLiteral("Parent"), Point(100, 100));
    Node child = Node::make(QStringLiteral("Child"), Point(400, 250));
    Edge edge = Edge::make(parent.id, child.id);
};

} // namespace

// Tree edges between topics, relationship curves and the rubber-band box.
class TestEdgeViews : public QObject
{
    Q_OBJECT

private slots:
    void controlPoints_data()
    {
        QTest::addColumn<Point>("a");
        QTest::addColumn<Point>("b");
        QTest::addColumn<std::optional<Point>>("offset");
        QTest::addColumn<Point>("c1");
        QTest::addColumn<Point>("c2");
        // Each control point lies a third of the horizontal gap in from its end, at that end's
        // height: a gap of 300 gives (200, 100) and (300, 250). An offset shifts both points, a
        // leftward edge mirrors them, and a shared x puts them on the ends.
        QTest::newRow("plain") << Point(100, 100) << Point(400, 250) << std::optional<Point>() << Point(200, 100)
                               << Point(300, 250);
        QTest::newRow("bent") << Point(100, 100) << Point(400, 250) << std::optional<Point>(Point(0, 40))
                              << Point(200, 140) << Point(300, 290);
        QTest::newRow("leftwards") << Point(400, 0) << Point(100, 60) << std::optional<Point>() << Point(300, 0)
                                   << Point(200, 60);
        QTest::newRow("shared x") << Point(100, 100) << Point(100, 300) << std::optional<Point>() << Point(100, 100)
                                  << Point(100, 300);
    }
    void controlPoints()
    {
        QFETCH(Point, a);
        QFETCH(Point, b);
        QFETCH(std::optional<Point>, offset);
        QFETCH(Point, c1);
        QFETCH(Point, c2);
        const auto [first, second] = EdgeCurve::controlPoints(a, b, offset);
        QCOMPARE(first, c1);
        QCOMPARE(second, c2);
    }

    void bendMovesTheMiddleByThreeQuarters()
    {
        TwoTopics t;
        const auto plain = EdgeViewWithDragOffset::make(t.edge, t.parent, t.child, {}, {}, false, {});
        t.edge.controlPointOffset = Point(0, 40);
        const auto bent = EdgeViewWithDragOffset::make(t.edge, t.parent, t.child, {}, {}, false, {});
        // Only the two control points move, by 40 down. A cubic's middle weighs each of them 3/8,
        // so it moves 40·6/8 = 30 down and not sideways.
        QCOMPARE(bent.bendHandlePosition().y - plain.bendHandlePosition().y, 30.0);
        QCOMPARE(bent.bendHandlePosition().x, plain.bendHandlePosition().x);
    }

    void dragPreview_data()
    {
        QTest::addColumn<bool>("parentSelected");
        QTest::addColumn<bool>("childSelected");
        QTest::addColumn<Point>("translation");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<Point>("start");
        QTest::addColumn<Point>("end");
        // The preview needs a selected end topic and a nonzero translation; only the selected ends
        // move, for example the parent (100, 100) by (10, 5) to (110, 105).
        QTest::newRow("parent dragged") << true << false << Point(10, 5) << true << Point(110, 105) << Point(400, 250);
        QTest::newRow("both dragged") << true << true << Point(10, 5) << true << Point(110, 105) << Point(410, 255);
        QTest::newRow("other topics dragged")
            << false << false << Point(10, 5) << false << Point(100, 100) << Point(400, 250);
        QTest::newRow("zero translation")
            << true << false << Point(0, 0) << false << Point(100, 100) << Point(400, 250);
    }
    void dragPreview()
    {
        QFETCH(bool, parentSelected);
        QFETCH(bool, childSelected);
        QFETCH(Point, translation);
        QFETCH(bool, preview);
        QFETCH(Point, start);
        QFETCH(Point, end);
        TwoTopics t;
        QSet<QUuid> selected;
        if (parentSelected)
            selected.insert(t.parent.id);
        if (childSelected)
            selected.insert(t.child.id);
        // A selected id that belongs to neither topic, so the "other topics dragged" row shows
        // that a non-empty selection alone moves nothing.
        selected.insert(QUuid::createUuid());
        const auto view = EdgeViewWithDragOffset::make(t.edge, t.parent, t.child, selected, translation, false, {});
        QCOMPARE(view.showsDragPreview(), preview);
        QCOMPARE(view.startPoint(), start);
        QCOMPARE(view.endPoint(), end);
        // The connector the view paints starts at the same moved point.
        QCOMPARE(view.connector().startPoint, start);
    }

    void opacityAndTaper()
    {
        TwoTopics t;
        const EdgeStyle::TaperConfig taper { 15, 5, EdgeStyle::TaperEasing::linear };
        // With true as the sixth argument the view has opacity 1 and carries the taper; with false
        // it has 0.8.
        const auto selected = EdgeViewWithDragOffset::make(t.edge, t.parent, t.child, {}, {}, true, taper);
        const auto plain = EdgeViewWithDragOffset::make(t.edge, t.parent, t.child, {}, {}, false, {});
        QCOMPARE(selected.opacity(), 1.0);
        QCOMPARE(plain.opacity(), 0.8);
        QCOMPARE(selected.connector().effectiveTaper, std::optional(taper));
        // The same first control point as the "plain" row of controlPoints, so the connector uses
        // EdgeCurve's control points.
        QCOMPARE(selected.connector().controlPoint1, Point(200, 100));
    }

    void relationshipControlPoint_data()
    {
        QTest::addColumn<Point>("from");
        QTest::addColumn<Point>("to");
        QTest::addColumn<std::optional<Point>>("offset");
        QTest::addColumn<Point>("control");
        // The control point is the chord's middle plus 20 along (−dy, dx) of the unit direction:
        // (0, 0)→(0, 100) gives (0, 50) + (−20, 0) = (−20, 50). An offset is then added, so (50,
        // 20) + (5, −30) = (55, −10).
        QTest::newRow("rightwards") << Point(0, 0) << Point(100, 0) << std::optional<Point>() << Point(50, 20);
        QTest::newRow("leftwards") << Point(100, 0) << Point(0, 0) << std::optional<Point>() << Point(50, -20);
        QTest::newRow("downwards") << Point(0, 0) << Point(0, 100) << std::optional<Point>() << Point(-20, 50);
        QTest::newRow("with offset") << Point(0, 0) << Point(100, 0) << std::optional<Point>(Point(5, -30))
                                     << Point(55, -10);
    }
    void relationshipControlPoint()
    {
        QFETCH(Point, from);
        QFETCH(Point, to);
        QFETCH(std::optional<Point>, offset);
        QFETCH(Point, control);
        const RelationshipLine line { from, to, QStringLiteral("#FF0000"), offset };
        QCOMPARE(line.controlPoint(), control);
    }

    void relationshipHitBand()
    {
        const RelationshipLine line { Point(0, 0), Point(100, 0), QStringLiteral("#FF0000"), {} };
        // With control (50, 20), the curve's point at t = 0.5 is (0 + 2·20 + 0)/4 = 10 high, which
        // matches a quadratic curve.
        QCOMPARE(line.midPoint(), Point(50, 10));
        const QPainterPath hit = line.hitPath();
        // At the middle the curve is at y 10: points 6 to either side are hits, and 9 below is
        // not.
        QVERIFY(hit.contains(QPointF(50, 16)));
        QVERIFY(hit.contains(QPointF(50, 4)));
        QVERIFY(!hit.contains(QPointF(50, 19)));
        // Between the curve and the chord is no hit.
        QVERIFY(!hit.contains(QPointF(50, 1)));
        // Nor behind either end: 5 points back along the curve's direction at its start and end.
        const QPointF startDirection = QPointF(50, 20) / std::hypot(50, 20);
        QVERIFY(hit.contains(QPointF(0, 0) + 5 * startDirection));
        QVERIFY(!hit.contains(QPointF(0, 0) - 5 * startDirection));
        // The end's direction is (100, 0) − (50, 20) = (50, −20), the mirror of the start's, so
        // adding it steps past the end.
        QVERIFY(!hit.contains(QPointF(100, 0) + 5 * QPointF(startDirection.x(), -startDirection.y())));
    }

    void selectionBox_data()
    {
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("current");
        QTest::addColumn<QRectF>("box");
        // Either drag direction gives the same normalised rect, and no movement gives an empty
        // rect at the point.
        QTest::newRow("up and left") << QPointF(300, 200) << QPointF(100, 50) << QRectF(100, 50, 200, 150);
        QTest::newRow("down and right") << QPointF(100, 50) << QPointF(300, 200) << QRectF(100, 50, 200, 150);
        QTest::newRow("no movement") << QPointF(5, 5) << QPointF(5, 5) << QRectF(5, 5, 0, 0);
    }
    void selectionBox()
    {
        QFETCH(QPointF, start);
        QFETCH(QPointF, current);
        QFETCH(QRectF, box);
        QCOMPARE(HandlePainter::selectionBoxRect(start, current), box);
    }

    void looks_data()
    {
        QTest::addColumn<int>("what");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("tolerance");
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        const auto row
            = [](const char *name, Painted what, QColor background, QPoint pixel, QColor color, int tolerance = 3) {
                  QTest::newRow(name) << int(what) << background << pixel << color << tolerance;
              };
        // An orange #FF9500 dot at the centre; the default tolerance of 3 allows for antialiasing,
        // and rows with 0 must match exactly.
        row("endpoint: orange dot", Painted::endpointHandle, black, { 50, 50 }, QColor(0xFF, 0x95, 0x00));
        // The ring runs from 5 to 7 out: the pixel beside it is covered all but a corner.
        row("endpoint: white ring 2 wide", Painted::endpointHandle, black, { 56, 50 }, white, 16);
        row("endpoint: 12 across", Painted::endpointHandle, black, { 58, 50 }, black);
        // Shadow reaches 2 beyond the ring's outer edge at 7: darker at 8 to 9 out, clear at 10 on.
        row("endpoint: shadow of the ring", Painted::endpointHandle, white, { 58, 50 }, QColor(236, 236, 236), 10);
        row("endpoint: shadow ends", Painted::endpointHandle, white, { 60, 50 }, white, 0);
        // Purple #AF52DE at 0.7 over black: 175·0.7 ≈ 122, 82·0.7 ≈ 57, 222·0.7 ≈ 155.
        row("bend: purple at 0.7 at rest", Painted::bendHandle, black, { 50, 50 }, QColor(122, 57, 155));
        row("bend: full purple while dragged", Painted::draggedBendHandle, black, { 50, 50 }, QColor(0xAF, 0x52, 0xDE));
        row("connection: blue disc", Painted::connectionHandle, white, { 43, 43 }, QColor(0x00, 0x7A, 0xFF));
        // 22 across gives a radius of 11, so pixel (59, 50), whose centre is 9.5 out, is still
        // blue.
        row("connection: 22 across", Painted::connectionHandle, white, { 59, 50 }, QColor(0x00, 0x7A, 0xFF));
        row("connection: hidden while dragged", Painted::draggedConnectionHandle, white, { 43, 43 }, white);
        // #007AFF at 0.1 over white: 255·0.9 ≈ 230 red and 255·0.9 + 122·0.1 ≈ 242 green.
        row("selection box: blue at 0.1 inside", Painted::selectionBox, white, { 30, 25 }, QColor(230, 242, 255));
        row("selection box: outside", Painted::selectionBox, white, { 30, 45 }, white);
        // Red at 0.6 over white leaves green and blue at 255·0.4 = 102; x 4 lies in the first
        // dash, which runs from 0 to 8.
        row("relationship: drawn dash at 0.6", Painted::relationship, white, { 4, 50 }, QColor(255, 102, 102));
        row("relationship: 8 drawn then 4 left out", Painted::relationship, white, { 10, 50 }, white);
        // A 1.5-wide line on y 50.5 covers 49.75 to 51.25, so row 48 stays white.
        row("relationship: 1.5 wide", Painted::relationship, white, { 4, 48 }, white);
    }
    void looks()
    {
        QFETCH(int, what);
        QFETCH(QColor, background);
        QFETCH(QPoint, pixel);
        QFETCH(QColor, color);
        QFETCH(int, tolerance);
        const QColor actual = paintOn(Painted(what), background).pixelColor(pixel);
        // Only the colour channels are compared; every background is filled opaque.
        QVERIFY2(qAbs(actual.red() - color.red()) <= tolerance && qAbs(actual.green() - color.green()) <= tolerance
                && qAbs(actual.blue() - color.blue()) <= tolerance,
            qPrintable(actual.name()));
    }

    // The connection handle's shadow is blue and falls 2 down.
    void connectionHandleShadow()
    {
        const QImage image = paintOn(Painted::connectionHandle, Qt::white);
        // Row 62 is 12 below the centre and row 37 is 12 to 13 above, both outside the radius-11
        // disc. A shadow shifted down tints the lower one more.
        const QColor below = image.pixelColor(50, 62);
        const QColor above = image.pixelColor(50, 37);
        QVERIFY2(below.blue() == 255 && below.red() < 250, qPrintable(below.name()));
        QVERIFY2(below.red() < above.red(), qPrintable(below.name() + above.name()));
    }

    // The drag preview is a straight 2-wide line at 0.6 opacity; the resting edge is the tapered body.
    void previewLineAndTaperedBodyPaint()
    {
        TwoTopics t;
        t.edge.style.color = QStringLiteral("#FF0000");
        QImage image(500, 300, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            // The translation is zero, so there is no preview and the tapered body is painted; the
            // sixth argument true gives opacity 1, so the body is pure red.
            EdgeViewWithDragOffset::make(t.edge, t.parent, t.child, { t.parent.id }, Point(0, 0), true, {})
                .paint(painter);
        }
        // The S-curve is horizontal at the parent: the body covers (101, 100), 6 wide.
        QCOMPARE(image.pixelColor(102, 100), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(102, 106), QColor(Qt::white));

        image.fill(Qt::white);
        {
            QPainter painter(&image);
            // The parent is selected and moved up by 100, so the preview runs from (100, 0).
            EdgeViewWithDragOffset::make(t.edge, t.parent, t.child, { t.parent.id }, Point(0, -100), true, {})
                .paint(painter);
        }
        // A straight line from (100, 0) to (400, 250); its middle (250, 125) is red at 0.6.
        const QColor mid = image.pixelColor(250, 125);
        QVERIFY2(qAbs(mid.green() - 102) <= 3 && mid.red() == 255, qPrintable(mid.name()));
        // While the preview shows, the resting body is not painted at all.
        QCOMPARE(image.pixelColor(102, 100), QColor(Qt::white));
    }
};

QTEST_MAIN(TestEdgeViews)
#include "tst_EdgeViews.moc"
