/*
 * Checks SvgPathData::parse against expectations built by hand: end points for moves and lines,
 * element positions for smooth curves, and midpoints and bounds for arcs. ends() flattens a parsed
 * path into a list of points, so a row can list each command's destination in order. Rows of
 * malformed data show that reading stops at the fault and keeps the elements read before it. Data
 * with no command gives an empty path.
 */
#include "draw/SvgPathData.h"

#include <QTest>

namespace {

// Builds the expected path: the first point starts a subpath and each later one draws a line to
// it, so {a, b, c} gives moveTo(a), lineTo(b), lineTo(c).
QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &p : points) {
        first ? path.moveTo(p) : path.lineTo(p);
        first = false;
    }
    return path;
}

// Keeps every element except a CurveToDataElement that another one follows. The rows that use it
// hold only moves and lines, where each element is its end point.
QList<QPointF> ends(const QPainterPath &path)
{
    QList<QPointF> out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type != QPainterPath::CurveToDataElement || i + 1 == path.elementCount()
            || path.elementAt(i + 1).type != QPainterPath::CurveToDataElement)
            out.append(QPointF(e.x, e.y));
    }
    return out;
}

// Allows a thousandth in each coordinate, since arcs and curves come back as cubic segments
// computed in floating point.
bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-3 && std::abs(a.y() - b.y()) < 1e-3;
}

} // namespace

// Path data as icon drawings write it: every command, both forms, squeezed numbers, arcs, and
// malformed data, which keeps what came before the fault.
class TestSvgPathData : public QObject
{
    Q_OBJECT

private slots:
    void linesAndMoves_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QList<QPointF>>("points"); // every element's end point, in order
        // h16 goes 16 right from (4, 12) to (20, 12); after M14 6, l6 6 and then -6 6 are relative
        // to the last point, giving (20, 12) and (14, 18).
        QTest::newRow("arrow") << "M4 12h16M14 6l6 6-6 6"
                               << QList<QPointF> { { 4, 12 }, { 20, 12 }, { 14, 6 }, { 20, 12 }, { 14, 18 } };
        QTest::newRow("pairs after a move are lines")
            << "M0 0 10 0 10 10" << QList<QPointF> { { 0, 0 }, { 10, 0 }, { 10, 10 } };
        QTest::newRow("relative pairs after a relative move")
            << "m1 1 2 0 0 2" << QList<QPointF> { { 1, 1 }, { 3, 1 }, { 3, 3 } };
        // ".5.5" reads as two numbers because a second point starts a new one, "-1-2" splits at
        // each minus sign, and 3e1 and 1E-1 give 30 and 0.1.
        QTest::newRow("squeezed numbers")
            << "M.5.5L-1-2,3e1 1E-1" << QList<QPointF> { { 0.5, 0.5 }, { -1, -2 }, { 30, 0.1 } };
        // z returns to the subpath's start (2, 2), and the relative m1 1 after it is measured from
        // there, giving (3, 3).
        QTest::newRow("close returns to the start")
            << "M2 2h4v4zm1 1h1" << QList<QPointF> { { 2, 2 }, { 6, 2 }, { 6, 6 }, { 2, 2 }, { 3, 3 }, { 4, 3 } };
        QTest::newRow("vertical and horizontal, both forms")
            << "M1 1V5H3v-2h1" << QList<QPointF> { { 1, 1 }, { 1, 5 }, { 3, 5 }, { 3, 3 }, { 4, 3 } };
        // L5 lacks its y, so that line is dropped along with everything after it.
        QTest::newRow("a missing number ends reading") << "M0 0L10 0L5" << QList<QPointF> { { 0, 0 }, { 10, 0 } };
        QTest::newRow("an unknown command ends reading")
            << "M0 0L10 0X5 5L1 1" << QList<QPointF> { { 0, 0 }, { 10, 0 } };
        // Numbers before any command draw nothing.
        QTest::newRow("numbers with no command") << "5 5" << QList<QPointF> {};
        QTest::newRow("empty") << "" << QList<QPointF> {};
    }

    void linesAndMoves()
    {
        QFETCH(QString, data);
        QFETCH(QList<QPointF>, points);
        QCOMPARE(ends(SvgPathData::parse(data)), points);
    }

    void matchesTheSamePathBuiltByHand()
    {
        // Comparing whole paths checks the element types as well as the points.
        QCOMPARE(SvgPathData::parse(u"M9 4.5l7.5 7.5-7.5 7.5"), polyline({ { 9, 4.5 }, { 16.5, 12 }, { 9, 19.5 } }));
    }

    void smoothCurvesReflectTheLastControl()
    {
        // S reflects the last control (10, 10) about the current point (10, 0), giving (10, -10).
        // That control is element 4: the move, three elements of the C, then the S's first
        // control.
        const QPainterPath cubic = SvgPathData::parse(u"M0 0C0 10 10 10 10 0S20-10 20 0");
        QCOMPARE(cubic.elementCount(), 7);
        QCOMPARE(QPointF(cubic.elementAt(4)), QPointF(10, -10));
        // T reflects the control (5, 10) about (10, 0) to (15, -10), the control that the check
        // below uses.
        const QPainterPath quad = SvgPathData::parse(u"M0 0Q5 10 10 0T20 0");
        QCOMPARE(quad.elementCount(), 7);
        // A quadratic curve becomes a cubic one whose first control lies 2/3 towards its control.
        QVERIFY(near(quad.elementAt(4), QPointF(10, 0) + (QPointF(15, -10) - QPointF(10, 0)) * 2.0 / 3.0));
    }

    void arcs_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QPointF>("middle"); // the point half-way along the arc
        QTest::addColumn<QRectF>("bounds");
        // From (2, 0), the relative end (-2, 2) lands at (0, 2); with sweep 1 and the small arc,
        // the circle is centred on the origin and passes (√2, √2) half-way.
        QTest::newRow("quarter, clockwise")
            << "M2 0a2 2 0 0 1-2 2" << QPointF(std::sqrt(2.0), std::sqrt(2.0)) << QRectF(0, 0, 2, 2);
        QTest::newRow("half, clockwise goes over the top")
            << "M0 0A5 5 0 1 1 10 0" << QPointF(5, -5) << QRectF(0, -5, 10, 5);
        // Flags are single digits, so "1010 0" reads as large arc 1, sweep 0, then x 10 and y 0.
        QTest::newRow("flags squeezed, anticlockwise goes under")
            << "M0 0a5 5 0 1010 0" << QPointF(5, 5) << QRectF(0, 0, 10, 5);
        // A radius of 1 cannot span the 10 between the ends, so the radii grow to 5 and give the
        // same half circle as the row above.
        QTest::newRow("radii too small grow to reach")
            << "M0 0A1 1 0 0 1 10 0" << QPointF(5, -5) << QRectF(0, -5, 10, 5);
        // Turned 90 degrees, the ellipse's radius of 10 lies along y, so the half from (0, 0) to
        // (0, 20) bulges 5 along x.
        QTest::newRow("turned ellipse") << "M0 0a10 5 90 0 1 0 20" << QPointF(5, 10) << QRectF(0, 0, 5, 20);
        QTest::newRow("zero radius draws a line") << "M0 0A0 3 0 0 1 4 4" << QPointF(2, 2) << QRectF(0, 0, 4, 4);
    }

    void arcs()
    {
        QFETCH(QString, data);
        QFETCH(QPointF, middle);
        QFETCH(QRectF, bounds);
        const QPainterPath path = SvgPathData::parse(data);
        // pointAtPercent measures along the path's length, so 0.5 is half-way along the arc's
        // length.
        QVERIFY2(near(path.pointAtPercent(0.5), middle),
            qPrintable(QStringLiteral("%1,%2").arg(path.pointAtPercent(0.5).x()).arg(path.pointAtPercent(0.5).y())));
        const QRectF got = path.boundingRect();
        QVERIFY2(near(got.topLeft(), bounds.topLeft()) && near(got.bottomRight(), bounds.bottomRight()),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));
    }
};

QTEST_GUILESS_MAIN(TestSvgPathData)
#include "tst_SvgPathData.moc"
