/*
 * Checks TaperedConnector geometry and the two types built on it. The geometry covers the sample
 * count from the chord, the width along the curve under the taper's easing, the body outline (left
 * side out, right side back), the arrow head, and fallbacks when the tangent or the chord
 * vanishes. horizontal() gives a straight curve along x with evenly spaced controls, so t maps
 * straight to x and widths read off the outline. TaperedConnectorView paints the body with an
 * optional dashed contour, checked pixel by pixel. ConnectorCache recomputes an outline only when
 * the connector given for an id changes.
 */
#include "draw/ConnectorCache.h"
#include "draw/TaperedConnector.h"
#include "draw/TaperedConnectorView.h"

#include <QImage>
#include <QPainter>

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Controls at thirds of the chord make x run linearly with t; for example, length 200 puts t =
// 0.25 at x = 50.
TaperedConnector horizontal(double length, EdgeStyle style = EdgeStyle::standard())
{
    // Control points on the chord: a straight curve along the x axis, parameter t at x = t * length.
    return TaperedConnector { Point(0, 0), Point(length, 0), Point(length / 3, 0), Point(2 * length / 3, 0), style,
        {} };
}

// The outline holds n + 1 left points, then n + 1 right points in reverse, so sample i pairs index
// i with index 2n + 1 - i; with n = 20, sample 0 pairs 0 and 41.
double widthOfSample(const QPolygonF &outline, int n, int i)
{
    const QPointF left = outline.at(i);
    const QPointF right = outline.at(2 * n + 1 - i);
    return std::hypot(left.x() - right.x(), left.y() - right.y());
}

} // namespace

// The tapered tree-edge geometry: samples, widths, arrow head and degenerate curves.
class TestTaperedConnector : public QObject
{
    Q_OBJECT

private slots:
    void sampleCount_data()
    {
        QTest::addColumn<double>("chord");
        QTest::addColumn<int>("count");
        // The rows give about one sample per 10 units of chord, kept between 20 and 100: 250 gives
        // 25, 999 gives 99, and anything up to 209.9 gives 20.
        QTest::newRow("150") << 150.0 << 20;
        QTest::newRow("209.9") << 209.9 << 20;
        QTest::newRow("250") << 250.0 << 25;
        QTest::newRow("999") << 999.0 << 99;
        QTest::newRow("5000") << 5000.0 << 100;
        QTest::newRow("zero") << 0.0 << 20;
        // Huge and infinite chords take the most samples, 100, and NaN takes the least, 20.
        QTest::newRow("beyond 64-bit") << 1e300 << 100;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 100;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 20;
    }
    void sampleCount()
    {
        QFETCH(double, chord);
        QFETCH(int, count);
        // The controls stay at the origin; the row's chord is set through the end point alone.
        TaperedConnector c = horizontal(0);
        c.endPoint = Point(chord, 0);
        QCOMPARE(c.sampleCount(), count);
        // count segments have count + 1 sample points, and the outline holds a left point and a
        // right point for each.
        QCOMPARE(c.bodyOutline().size(), 2 * (count + 1));
    }

    void widthsAlongTheCurve_data()
    {
        QTest::addColumn<int>("easing");
        QTest::addColumn<double>("startWidth");
        QTest::addColumn<double>("endWidth");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("width");
        const int linear = int(EdgeStyle::TaperEasing::linear);
        const int quadratic = int(EdgeStyle::TaperEasing::quadraticIn);
        const int cubic = int(EdgeStyle::TaperEasing::cubicIn);
        // Quadratic-in at t = 0.5 eases to 0.25, so 6 + (2 - 6) × 0.25 = 5; cubic-in eases to
        // 0.125, which gives 5.5.
        QTest::newRow("quadratic start") << quadratic << 6.0 << 2.0 << 0.0 << 6.0;
        QTest::newRow("quadratic middle") << quadratic << 6.0 << 2.0 << 0.5 << 5.0;
        QTest::newRow("quadratic end") << quadratic << 6.0 << 2.0 << 1.0 << 2.0;
        QTest::newRow("linear middle") << linear << 15.0 << 5.0 << 0.5 << 10.0;
        QTest::newRow("cubic middle") << cubic << 6.0 << 2.0 << 0.5 << 5.5;
        // Widths may grow along the curve: linear from 2 to 10 at t = 0.75 gives 8.
        QTest::newRow("widening") << linear << 2.0 << 10.0 << 0.75 << 8.0;
    }
    void widthsAlongTheCurve()
    {
        QFETCH(int, easing);
        QFETCH(double, startWidth);
        QFETCH(double, endWidth);
        QFETCH(double, t);
        QFETCH(double, width);
        EdgeStyle style = EdgeStyle::standard();
        style.taper = { startWidth, endWidth, EdgeStyle::TaperEasing(easing) };
        const TaperedConnector c = horizontal(200, style); // 20 segments
        QCOMPARE(c.widthAt(t), width);
        // With 20 segments, t = 0.5 is sample 10 and t = 1 is sample 20, and the outline must have
        // the width that widthAt gives there.
        const int i = int(std::lround(t * 20));
        QCOMPARE(widthOfSample(c.bodyOutline(), 20, i), width);
    }

    void outlineRunsLeftThenRightBack()
    {
        const TaperedConnector c = horizontal(200);
        const QPolygonF outline = c.bodyOutline();
        // Normal of a rightward curve is (0, 1): left points lie below, right points above.
        QCOMPARE(outline.first(), QPointF(0, 3));
        // Index 20 is the last left point, at the end where the standard taper narrows to 2; index
        // 21 is the first right point on the way back.
        QCOMPARE(outline.at(20), QPointF(200, 1));
        QCOMPARE(outline.at(21), QPointF(200, -1));
        QCOMPARE(outline.last(), QPointF(0, -3));
        // bodyPath has at least one element per outline point.
        QVERIFY(c.bodyPath().elementCount() >= outline.size());
    }

    void effectiveTaperSizesBodyButNotArrowHead()
    {
        TaperedConnector c = horizontal(300);
        // effectiveTaper replaces the style's taper for the body.
        c.effectiveTaper = EdgeStyle::TaperConfig { 15, 5, EdgeStyle::TaperEasing::linear };
        const int n = c.sampleCount();
        const QPolygonF outline = c.bodyOutline();
        // A chord of 300 gives n = 30, so n / 2 is t = 0.5, where linear 15 to 5 is 10.
        QCOMPARE(widthOfSample(outline, n, 0), 15.0);
        QCOMPARE(widthOfSample(outline, n, n), 5.0);
        QCOMPARE(widthOfSample(outline, n, n / 2), 10.0);
        // Head from the style's own end width 2: 5 long, 3 wide.
        const QPolygonF head = c.arrowHeadTriangle();
        QCOMPARE(head.size(), 3);
        // The tip sits on the end point and the base lies 5 back along the tangent, 1.5 to each
        // side.
        QCOMPARE(head.at(0), QPointF(300, 0));
        QCOMPARE(head.at(1), QPointF(295, 1.5));
        QCOMPARE(head.at(2), QPointF(295, -1.5));
    }

    void arrowHeadFollowsEndTangent()
    {
        // Downward end tangent: direction (0, 1), perpendicular (-1, 0).
        TaperedConnector c { Point(0, 0), Point(100, 100), Point(100, 0), Point(100, 50), EdgeStyle::standard(), {} };
        // The controls (100, 0) and (100, 50) bring the curve in straight down, so the base lies 5
        // above the tip, at y = 95.
        const QPolygonF head = c.arrowHeadTriangle();
        QCOMPARE(head.at(0), QPointF(100, 100));
        QCOMPARE(head.at(1), QPointF(98.5, 95));
        QCOMPARE(head.at(2), QPointF(101.5, 95));
    }

    void noArrowHead()
    {
        EdgeStyle style = EdgeStyle::standard();
        style.arrowHead = EdgeStyle::ArrowHead::none;
        const TaperedConnector c = horizontal(200, style);
        QVERIFY(c.arrowHeadTriangle().isEmpty());
        QVERIFY(c.arrowHeadPath().isEmpty());
    }

    void tangentIsTheDerivative()
    {
        TaperedConnector c { Point(0, 0), Point(300, 150), Point(100, 0), Point(200, 150), EdgeStyle::standard(), {} };
        // The derivative at 0 is 3(P1 - P0) = (300, 0) and at 1 is 3(P3 - P2) = (300, 0). At 0.5
        // it is 0.75(P1 - P0) + 1.5(P2 - P1) + 0.75(P3 - P2) = (75, 0) + (150, 225) + (75, 0) =
        // (300, 225).
        QCOMPARE(c.tangent(0), QPointF(300, 0));
        QCOMPARE(c.tangent(1), QPointF(300, 0));
        QCOMPARE(c.tangent(0.5), QPointF(300, 225));
        // At 0.5 the point is (P0 + 3P1 + 3P2 + P3) / 8 = (1200, 600) / 8 = (150, 75).
        QCOMPARE(c.pointAt(0.5), QPointF(150, 75));
    }

    // Topics sharing an x put the control points on the end points; the chord gives the direction
    // so the head and the taper still show.
    void sharedXTakesTheChordDirection()
    {
        TaperedConnector c { Point(100, 100), Point(100, 300), Point(100, 100), Point(100, 300), EdgeStyle::standard(),
            {} };
        // With the controls on the end points, 3(P1 - P0) is zero, and direction falls back to the
        // chord (0, 200) scaled to length 1.
        QCOMPARE(c.tangent(0), QPointF(0, 0));
        QCOMPARE(c.direction(0), QPointF(0, 1));
        const QPolygonF outline = c.bodyOutline();
        // Normal of a downward chord is (-1, 0): full width 6 across at the parent.
        QCOMPARE(outline.first(), QPointF(97, 100));
        QCOMPARE(outline.last(), QPointF(103, 100));
        const QPolygonF head = c.arrowHeadTriangle();
        QCOMPARE(head.size(), 3);
        QCOMPARE(head.at(0), QPointF(100, 300));
        // The head's base still lies 5 back from the tip, along the chord.
        QCOMPARE(head.at(1), QPointF(98.5, 295));
    }

    void coincidentEndsFallBackToVerticalNormal()
    {
        // With every point equal there is neither tangent nor chord: the body takes the normal (0,
        // 1), 3 to each side, and no head is made.
        TaperedConnector c { Point(50, 50), Point(50, 50), Point(50, 50), Point(50, 50), EdgeStyle::standard(), {} };
        const QPolygonF outline = c.bodyOutline();
        QCOMPARE(outline.first(), QPointF(50, 53));
        QCOMPARE(outline.last(), QPointF(50, 47));
        QVERIFY(c.arrowHeadTriangle().isEmpty());
    }

    // A straight red body 20 wide along y = 50, from x = 0 to 200, on white: the dashed contour
    // (1 wide, half opaque, 5 drawn and 5 left out from the outline's start at (0, 60)) puts half
    // its width below the body, a quarter red; the body itself stays full red.
    void dashedContour_data()
    {
        QTest::addColumn<bool>("dashed");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QColor>("color");
        const QColor red(255, 0, 0);
        const QColor white(255, 255, 255);
        // Red at a quarter over white leaves green and blue at 255 × 0.75 ≈ 191.
        const QColor quarterRed(255, 191, 191);
        QTest::newRow("dashed: body full colour") << true << QPoint(100, 50) << red;
        QTest::newRow("dashed: dash below the body") << true << QPoint(2, 60) << quarterRed;
        // x = 7 falls in the gap from 5 to 10, counted from the outline's start at x = 0.
        QTest::newRow("dashed: gap") << true << QPoint(7, 60) << white;
        QTest::newRow("dashed: next dash") << true << QPoint(12, 60) << quarterRed;
        QTest::newRow("solid: body full colour") << false << QPoint(100, 50) << red;
        QTest::newRow("solid: no contour") << false << QPoint(2, 60) << white;
    }
    void dashedContour()
    {
        QFETCH(bool, dashed);
        QFETCH(QPoint, pixel);
        QFETCH(QColor, color);
        EdgeStyle style = EdgeStyle::standard();
        style.color = QStringLiteral("#FF0000");
        style.dashed = dashed;
        style.arrowHead = EdgeStyle::ArrowHead::none;
        // A constant width of 20 puts the body's edges at y = 40 and y = 60 once the curve is
        // moved to y = 50.
        style.taper = { 20, 20, EdgeStyle::TaperEasing::linear };
        TaperedConnector c = horizontal(200, style);
        // Moving every point to y = 50 keeps the curve straight, in the middle of the 100 rows.
        c.startPoint.y = c.endPoint.y = c.controlPoint1.y = c.controlPoint2.y = 50;
        QImage image(220, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            TaperedConnectorView::paint(painter, c);
        }
        // Three levels per channel allow for antialiasing and rounding.
        const QColor actual = image.pixelColor(pixel);
        QVERIFY2(qAbs(actual.red() - color.red()) <= 3 && qAbs(actual.green() - color.green()) <= 3
                && qAbs(actual.blue() - color.blue()) <= 3,
            qPrintable(actual.name()));
    }

    void cacheComputesOncePerChange()
    {
        ConnectorCache cache;
        const QUuid id = QUuid::createUuid();
        TaperedConnector c = horizontal(200);
        cache.outline(id, c);
        // The second call, with the same id and an unchanged connector, is served from the cache.
        cache.outline(id, c);
        QCOMPARE(cache.computedCount(), 1);
        // A new end point changes the connector, so the next call recomputes and replaces that
        // id's entry, and the size stays 1.
        c.endPoint = Point(250, 10);
        const ConnectorOutline &changed = cache.outline(id, c);
        QCOMPARE(cache.computedCount(), 2);
        // The recomputed outline has the element count of a fresh ConnectorOutline::of for the
        // changed connector.
        QCOMPARE(changed.body.elementCount(), ConnectorOutline::of(c).body.elementCount());
        QCOMPARE(cache.size(), 1);
    }
};

QTEST_MAIN(TestTaperedConnector)
#include "tst_TaperedConnector.moc"
