/*
 * Checks the canvas view: zooming about an anchor, fitting the map into a view, handling wheel and
 * trackpad scrolling, and turning a wheel event into scroll input. The view state is a zoom factor
 * and an offset, and a canvas point p is shown on screen at p × zoom + offset. Zooming about an
 * anchor keeps the canvas point under that anchor in place. The scroll tests set hover, blocking
 * and the pointer on the harness before each input.
 */
#include "EditorTestSupport.h"
#include "editor/CanvasZoom.h"

#include <QWheelEvent>

// Panning and zooming with the scroll wheel, zooming about an anchor, and fitting the map.
class ScrollZoomTest : public QObject
{
    Q_OBJECT

private slots:
    void zoomAround_data()
    {
        QTest::addColumn<double>("startZoom");
        QTest::addColumn<QSizeF>("startOffset");
        QTest::addColumn<double>("requested");
        QTest::addColumn<Point>("anchor");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSizeF>("offset");
        // The canvas point under the anchor is (100, 50). At zoom 2 the offset becomes 100 − 200 =
        // −100 and 50 − 100 = −50.
        QTest::newRow("double about the anchor")
            << 1.0 << QSizeF(0, 0) << 2.0 << Point(100, 50) << 2.0 << QSizeF(-100, -50);
        // The canvas x under the anchor is (100 − 40) / 2 = 30, so at zoom 1 the offset is 100 −
        // 30 = 70. For y, (60 − 20) / 2 = 20 gives 60 − 20 = 40.
        QTest::newRow("halve with an offset")
            << 2.0 << QSizeF(40, 20) << 1.0 << Point(100, 60) << 1.0 << QSizeF(70, 40);
        // Zoom is held between 0.1 and 5.
        QTest::newRow("10 is limited to 5") << 1.0 << QSizeF(0, 0) << 10.0 << Point(0, 0) << 5.0 << QSizeF(0, 0);
        QTest::newRow("0.01 is limited to 0.1") << 1.0 << QSizeF(0, 0) << 0.01 << Point(0, 0) << 0.1 << QSizeF(0, 0);
    }
    void zoomAround()
    {
        QFETCH(double, startZoom);
        QFETCH(QSizeF, startOffset);
        QFETCH(double, requested);
        QFETCH(Point, anchor);
        QFETCH(double, zoom);
        QFETCH(QSizeF, offset);
        EditorHarness h;
        h->setCanvasZoom(startZoom);
        h->setCanvasOffset(startOffset);
        // The canvas x under the anchor before zooming, checked again afterwards to show it stays
        // put.
        const double canvasX = (anchor.x - startOffset.width()) / startZoom;
        h->zoomAround(requested, anchor);
        QCOMPARE(h->canvasZoom(), zoom);
        QCOMPARE(h->canvasOffset(), offset);
        QCOMPARE((anchor.x - h->canvasOffset().width()) / h->canvasZoom(), canvasX); // the anchor's point stays
    }

    void zoomAroundNeverSpreadsNaN()
    {
        EditorHarness h;
        // A zero zoom would make the anchor's canvas point a division by zero. The offset must
        // stay at 0 and not turn into NaN.
        h->setCanvasZoom(0);
        h->zoomAround(2, Point(10, 10));
        QCOMPARE(h->canvasZoom(), 2.0);
        QCOMPARE(h->canvasOffset(), QSizeF(0, 0));
    }

    void zoomToFit_data()
    {
        QTest::addColumn<QList<Point>>("topics");
        QTest::addColumn<Size>("view");
        QTest::addColumn<double>("padding");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSizeF>("offset");
        // One topic is capped at zoom 1.5 and centred: 600 − 100 × 1.5 = 450 and 400 − 200 × 1.5 =
        // 100.
        QTest::newRow("one topic: limited to 1.5 and centred")
            << QList<Point> { { 100, 200 } } << Size(1200, 800) << 80.0 << 1.5 << QSizeF(450, 100);
        QTest::newRow("wide map") << QList<Point> { { 0, 0 }, { 1880, 0 } } << Size(1200, 800) << 80.0 << 0.5
                                  << QSizeF(130, 400);
        // An empty view size is treated as 800 × 600, so a topic at the origin is centred at 400,
        // 300.
        QTest::newRow("empty size uses 800 x 600")
            << QList<Point> { { 0, 0 } } << Size(0, 0) << 50.0 << 1.5 << QSizeF(400, 300);
        // Padding of 300 on each side of a 400 view leaves no room, so the zoom falls to the
        // lowest fit value, 0.2.
        QTest::newRow("padding over half the view gives 0.2")
            << QList<Point> { { 0, 0 } } << Size(400, 400) << 300.0 << 0.2 << QSizeF(200, 200);
    }
    void zoomToFit()
    {
        QFETCH(QList<Point>, topics);
        QFETCH(Size, view);
        QFETCH(double, padding);
        QFETCH(double, zoom);
        QFETCH(QSizeF, offset);
        MindMap map { MindMap::Blank {} };
        for (const Point &p : topics)
            map.nodes.append(Node::make("t", p));
        EditorHarness h(map);
        h->zoomToFit(view, padding);
        QCOMPARE(h->canvasZoom(), zoom);
        QCOMPARE(h->canvasOffset(), offset);
    }

    void zoomToFitOnEmptyMapChangesNothing()
    {
        EditorHarness h(MindMap { MindMap::Blank {} });
        h->setCanvasOffset(QSizeF(5, 6));
        // With no topics to fit, both the zoom and the offset are left as they were.
        h->zoomToFit(Size(1000, 1000), 80);
        QCOMPARE(h->canvasZoom(), 1.0);
        QCOMPARE(h->canvasOffset(), QSizeF(5, 6));
    }

    void scrollWheel_data()
    {
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<ScrollInput>("input");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSizeF>("offset");
        const auto in = [](double dx, double dy, bool precise, Qt::KeyboardModifiers mods = {}) {
            ScrollInput s;
            s.deltaX = dx;
            s.deltaY = dy;
            s.precise = precise;
            s.modifiers = mods;
            return s;
        };
        // Line-based deltas pan 10 pixels per unit, while precise deltas pan by their own amount.
        QTest::newRow("line pan") << true << false << in(1, -2, false) << 1.0 << QSizeF(10, -20);
        QTest::newRow("precise pan") << true << false << in(3, 4, true) << 1.0 << QSizeF(3, 4);
        // Scrolling does nothing when the canvas is not hovered or when scrolling is blocked.
        QTest::newRow("not hovered") << false << false << in(3, 4, true) << 1.0 << QSizeF(0, 0);
        QTest::newRow("palette open") << true << true << in(3, 4, true) << 1.0 << QSizeF(0, 0);
        // With Ctrl or Meta held, deltaY zooms instead of panning: 1.05 per line unit, 1.01 per
        // precise unit.
        QTest::newRow("Ctrl notch zooms by 1.05")
            << true << false << in(0, 1, false, Qt::ControlModifier) << 1.05 << QSizeF(0, 0);
        QTest::newRow("Meta trackpad zooms by 1.01")
            << true << false << in(0, 1, true, Qt::MetaModifier) << 1.01 << QSizeF(0, 0);
    }
    void scrollWheel()
    {
        QFETCH(bool, hovered);
        QFETCH(bool, blocked);
        QFETCH(ScrollInput, input);
        QFETCH(double, zoom);
        QFETCH(QSizeF, offset);
        EditorHarness h;
        h->isCanvasHovered = hovered;
        h->blockCanvasScroll = blocked;
        h->handleScrollWheel(input);
        QCOMPARE(h->canvasZoom(), zoom);
        QCOMPARE(h->canvasOffset(), offset);
    }

    void scrollZoomKeepsThePointerStill()
    {
        EditorHarness h;
        h->isCanvasHovered = true;
        h->cursorLocation = QPointF(200, 100);
        ScrollInput s;
        s.deltaY = 20;
        s.modifiers = Qt::ControlModifier;
        // The rows fit a factor of 1 + 0.05 × deltaY, so 20 gives zoom 2. The canvas point at the
        // pointer (200, 100) stays, giving 200 − 400 = −200 and 100 − 200 = −100.
        h->handleScrollWheel(s); // zoom 2 about the pointer
        QCOMPARE(h->canvasZoom(), 2.0);
        QCOMPARE(h->canvasOffset(), QSizeF(-200, -100));
        s.pointer = Point(0, 0); // an explicit pointer wins over the last reported one
        s.deltaY = -10;
        // A deltaY of −10 halves the zoom to 1 about (0, 0). That point is canvas (100, 50), so
        // the offset becomes −100 and −50.
        h->handleScrollWheel(s);
        QCOMPARE(h->canvasZoom(), 1.0);
        QCOMPARE(h->canvasOffset(), QSizeF(-100, -50));
    }

    void inputOfWheelEvents_data()
    {
        QTest::addColumn<QPoint>("pixels");
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<ScrollInput>("expected");
        ScrollInput wheel;
        wheel.deltaX = -0.5;
        wheel.deltaY = 2;
        wheel.modifiers = Qt::ControlModifier;
        ScrollInput pad = wheel;
        pad.precise = true;
        pad.deltaX = 3;
        pad.deltaY = -4;
        // With no pixel delta, angle deltas of 120 per notch are used: −60 gives −0.5 and 240
        // gives 2.
        QTest::newRow("wheel notches") << QPoint() << QPoint(-60, 240) << wheel;
        // When a pixel delta is present it is used as is and the input is marked precise. The
        // modifiers carry over in both rows.
        QTest::newRow("touchpad pixels") << QPoint(3, -4) << QPoint(-60, 240) << pad;
    }
    void inputOfWheelEvents()
    {
        QFETCH(QPoint, pixels);
        QFETCH(QPoint, angle);
        QFETCH(ScrollInput, expected);
        const QWheelEvent event(
            QPointF(1, 2), QPointF(1, 2), pixels, angle, Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCOMPARE(MindMapViewModel::scrollInputOf(event), expected);
    }
};

QTEST_GUILESS_MAIN(ScrollZoomTest)
#include "tst_ScrollZoom.moc"
