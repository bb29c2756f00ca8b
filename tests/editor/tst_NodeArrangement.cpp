/*
 * Checks where aligning and evenly spreading a group of topic positions puts them, comparing whole
 * point lists so that each topic's new place is checked. Aligning uses one fixed three-point
 * input, and each mode sets one coordinate to the group's edge or midpoint. Spreading is checked
 * along x through rows of x values, and once along y to show the other coordinate is left as it
 * was.
 */
#include "editor/NodeArrangement.h"

#include <QTest>

// Where aligning and spreading out a group of topics puts them.
class NodeArrangementTest : public QObject
{
    Q_OBJECT

    static QList<Point> onX(const QList<double> &xs)
    {
        // Gives each x its index as y, so the output list shows which input topic landed where.
        QList<Point> out;
        for (qsizetype i = 0; i < xs.size(); ++i)
            out << Point(xs.at(i), double(i));
        return out;
    }

private slots:
    void aligned_data()
    {
        using M = NodeArrangement::AlignMode;
        QTest::addColumn<M>("mode");
        QTest::addColumn<QList<Point>>("expected");
        // From (100, 50), (300, 200), (200, 120).
        QTest::newRow("left") << M::left << QList<Point> { { 100, 50 }, { 100, 200 }, { 100, 120 } };
        QTest::newRow("right") << M::right << QList<Point> { { 300, 50 }, { 300, 200 }, { 300, 120 } };
        QTest::newRow("center H") << M::centerH << QList<Point> { { 200, 50 }, { 200, 200 }, { 200, 120 } };
        QTest::newRow("top") << M::top << QList<Point> { { 100, 50 }, { 300, 50 }, { 200, 50 } };
        QTest::newRow("bottom") << M::bottom << QList<Point> { { 100, 200 }, { 300, 200 }, { 200, 200 } };
        // The ys span 50 to 200, so the centre is the span's midpoint 125, not the mean of about
        // 123.3.
        QTest::newRow("center V") << M::centerV << QList<Point> { { 100, 125 }, { 300, 125 }, { 200, 125 } };
    }
    void aligned()
    {
        QFETCH(NodeArrangement::AlignMode, mode);
        QFETCH(QList<Point>, expected);
        QCOMPARE(NodeArrangement::aligned({ { 100, 50 }, { 300, 200 }, { 200, 120 } }, mode), expected);
    }

    void distributedAlongX_data()
    {
        QTest::addColumn<QList<double>>("xs");
        QTest::addColumn<QList<double>>("expected");
        // A span of 20 over two gaps would give steps of 10, below the 80 minimum, so 80 is used
        // and the topics land at 0, 80 and 160.
        QTest::newRow("closer than the minimum") << QList<double> { 0, 10, 20 } << QList<double> { 0, 80, 160 };
        QTest::newRow("even steps of the span") << QList<double> { 0, 300, 400 } << QList<double> { 0, 200, 400 };
        // Equal xs keep their input order when sorted, so the first stays at 50 and the rest
        // follow in 80 steps.
        QTest::newRow("all equal, map order kept") << QList<double> { 50, 50, 50 } << QList<double> { 50, 130, 210 };
        QTest::newRow("two 30 apart") << QList<double> { 0, 30 } << QList<double> { 0, 80 };
        QTest::newRow("two 500 apart stay") << QList<double> { 0, 500 } << QList<double> { 0, 500 };
        // Steps are given out in sorted order and then written back to each topic: 20 is the
        // largest and gets 160.
        QTest::newRow("unsorted input") << QList<double> { 20, 0, 10 } << QList<double> { 160, 0, 80 };
        // Sorted as -100, 0, 40, 100, the span of 200 gives steps of about 66.7, under 80, so the
        // lowest stays at -100 and the others get -20, 60 and 140 in sorted order.
        QTest::newRow("negative span start")
            << QList<double> { -100, 100, 0, 40 } << QList<double> { -100, 140, -20, 60 };
        QTest::newRow("one topic") << QList<double> { 7 } << QList<double> { 7 };
        QTest::newRow("none") << QList<double> {} << QList<double> {};
    }
    void distributedAlongX()
    {
        QFETCH(QList<double>, xs);
        QFETCH(QList<double>, expected);
        QCOMPARE(NodeArrangement::distributed(onX(xs), NodeArrangement::DistributeAxis::horizontal), onX(expected));
    }

    void distributedAlongYKeepsX()
    {
        const QList<Point> in { { 5, 10 }, { 6, 0 }, { 7, 20 } };
        const QList<Point> expected { { 5, 80 }, { 6, 0 }, { 7, 160 } };
        QCOMPARE(NodeArrangement::distributed(in, NodeArrangement::DistributeAxis::vertical), expected);
    }
};

// The arrangement functions need no application object.
QTEST_APPLESS_MAIN(NodeArrangementTest)
#include "tst_NodeArrangement.moc"
