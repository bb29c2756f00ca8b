#include "LayoutTestGraph.h"

#include "layout/LeftRightTreeLayout.h"

#include <QTest>

using namespace LayoutTestGraph;

class LayoutResultTest : public QObject
{
    Q_OBJECT

private slots:
    void placingAgainReplacesInPlace()
    {
        LayoutResult r;
        r.insert(idOf("a"), { 1, 2 });
        r.insert(idOf("b"), { 3, 4 });
        r.insert(idOf("a"), { 5, 6 });
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.entries().first(), (LayoutResult::Entry { idOf("a"), { 5, 6 } }));
        QCOMPARE(r.value(idOf("a")), std::optional<Point>(Point(5, 6)));
        QCOMPARE(r.value(idOf("missing")), std::nullopt);
    }

    void equalityIgnoresOrderButNotPoints()
    {
        QCOMPARE(points({ { "a", { 1, 2 } }, { "b", { 3, 4 } } }), points({ { "b", { 3, 4 } }, { "a", { 1, 2 } } }));
        QVERIFY(!(points({ { "a", { 1, 2 } } }) == points({ { "a", { 1, 2.0000000001 } } })));
        QVERIFY(!(points({ { "a", { 1, 2 } } }) == points({ { "b", { 1, 2 } } })));
        QVERIFY(!(points({ { "a", { 1, 2 } } }) == points({ { "a", { 1, 2 } }, { "b", { 1, 2 } } })));
    }

    // A layout's result knows every id its edges name, placed or not: one it did not place
    // reads as absent and is appended when placed later.
    void resultOfALayoutTakesNewPoints()
    {
        // "gone" names no topic, only an edge; r and a, which no root reaches, go to the bottom row.
        const Graph g = parse("r a", "r>a gone>r");
        LayoutResult r = LeftRightTreeLayout(250, 80).layout(g.nodes, g.edges, { 800, 600 });
        QCOMPARE(r.size(), 2);
        QVERIFY(!r.contains(idOf("gone")));
        QCOMPARE(r.value(idOf("gone")), std::nullopt);
        r.insert(idOf("gone"), { 1, 2 });
        r.insert(idOf("new"), { 3, 4 });
        r.insert(idOf("r"), { 5, 6 });
        QCOMPARE(r.size(), 4);
        QCOMPARE(r.entries().at(2), (LayoutResult::Entry { idOf("gone"), { 1, 2 } }));
        QCOMPARE(r.entries().at(3), (LayoutResult::Entry { idOf("new"), { 3, 4 } }));
        QCOMPARE(r.value(idOf("r")), std::optional<Point>(Point(5, 6)));
    }

    void translate()
    {
        LayoutResult r = points({ { "a", { 1, 2 } }, { "b", { -3, 4 } } });
        r.translate(10, -1);
        QCOMPARE(r, points({ { "a", { 11, 1 } }, { "b", { 7, 3 } } }));
    }
};

QTEST_GUILESS_MAIN(LayoutResultTest)
#include "tst_LayoutResult.moc"
