#include "LayoutTestGraph.h"
#include "ReferenceLayouts.h"
#include "layout/OrgChartLayout.h"
#include "layout/TreeLayout.h"

#include <QTest>

using namespace LayoutTestGraph;

Q_DECLARE_METATYPE(TreeLayout::Orientation)

// Spacings 250 / 100 / 40 on a 1000 × 800 canvas (centre 500, 400) throughout.
class TreeLayoutTest : public QObject
{
    Q_OBJECT

    static constexpr Size canvas { 1000, 800 };

private slots:
    void placesSmallMaps_data()
    {
        QTest::addColumn<TreeLayout::Orientation>("orientation");
        QTest::addColumn<QString>("nodes");
        QTest::addColumn<QString>("edges");
        QTest::addColumn<LayoutResult>("expected");
        const auto h = TreeLayout::Orientation::horizontal;
        const auto v = TreeLayout::Orientation::vertical;

        QTest::newRow("no topics, some edges") << h << ""
                                               << "a>b" << LayoutResult();
        QTest::newRow("one topic at the centre") << h << "r"
                                                 << "" << points({ { "r", { 500, 400 } } });
        // Before centring: a (250, 0), b (250, 140), r (0, 70).
        QTest::newRow("root with two leaves")
            << h << "r a b"
            << "r>a r>b" << points({ { "r", { 375, 400 } }, { "a", { 625, 330 } }, { "b", { 625, 470 } } });
        // Swapped axes: a (0, 250), b (140, 250), r (70, 0).
        QTest::newRow("vertical root with two leaves")
            << v << "r a b"
            << "r>a r>b" << points({ { "r", { 500, 275 } }, { "a", { 430, 525 } }, { "b", { 570, 525 } } });
        // One slot plus the 2 × S gap between roots: (0, 0) and (0, 300).
        QTest::newRow("two roots") << h << "r s"
                                   << "" << points({ { "r", { 500, 250 } }, { "s", { 500, 550 } } });
        QTest::newRow("two levels") << h << "r a b c d"
                                    << "r>a r>b a>c a>d"
                                    << points({ { "r", { 250, 400 } }, { "a", { 500, 330 } }, { "c", { 750, 260 } },
                                           { "d", { 750, 400 } }, { "b", { 500, 540 } } });
        // c stays under r1; r2 keeps no slot for it and sits at (300 + 200) / 2 before centring.
        QTest::newRow("topic with two parents")
            << h << "r1 r2 c"
            << "r1>c r2>c" << points({ { "r1", { 375, 275 } }, { "c", { 625, 275 } }, { "r2", { 375, 525 } } });
        // The second a is skipped but the gap before it stays: r at (0, 20) before centring.
        QTest::newRow("duplicate edge") << h << "r a"
                                        << "r>a r>a" << points({ { "r", { 375, 410 } }, { "a", { 625, 390 } } });
        // a and b follow r on the depth-0 row, S apart, with no extra gap.
        QTest::newRow("unreached cycle") << h << "r a b"
                                         << "a>b b>a"
                                         << points({ { "r", { 500, 300 } }, { "a", { 500, 400 } },
                                                { "b", { 500, 500 } } });
        QTest::newRow("self-loop only") << h << "a"
                                        << "a>a" << points({ { "a", { 500, 400 } } });
        // The descent stops at a; no leaf is placed, so everything lies on one line.
        QTest::newRow("cycle reached from a root")
            << h << "r a b"
            << "r>a a>b b>a" << points({ { "r", { 250, 400 } }, { "a", { 500, 400 } }, { "b", { 750, 400 } } });
        QTest::newRow("dangling child id takes a slot")
            << h << "r"
            << "r>x" << points({ { "r", { 375, 400 } }, { "x", { 625, 400 } } });
        // a is a target, so no root; x names no topic and gets no point.
        QTest::newRow("dangling parent id") << h << "r a"
                                            << "x>a" << points({ { "r", { 500, 350 } }, { "a", { 500, 450 } } });
    }

    void placesSmallMaps()
    {
        QFETCH(TreeLayout::Orientation, orientation);
        QFETCH(QString, nodes);
        QFETCH(QString, edges);
        QFETCH(LayoutResult, expected);
        const Graph g = parse(nodes, edges);
        const TreeLayout layout(orientation, 250, 100, 40);
        QCOMPARE(layout.layout(g.nodes, g.edges, canvas), expected);
    }

    void orgChartIsAVerticalTree()
    {
        QRandomGenerator rng(7);
        for (int i = 0; i < 200; ++i) {
            const Graph g = random(rng, false);
            QCOMPARE(OrgChartLayout(150, 120, 50).layout(g.nodes, g.edges, canvas),
                TreeLayout(TreeLayout::Orientation::vertical, 150, 120, 50).layout(g.nodes, g.edges, canvas));
        }
    }

    // Bit-identical to the recursive form on maps with several parents, cycles, self-loops,
    // missing ids and repeated edges.
    void matchesRecursiveForm()
    {
        QRandomGenerator rng(42);
        for (int i = 0; i < 2000; ++i) {
            const Graph g = random(rng, false);
            for (auto o : { TreeLayout::Orientation::horizontal, TreeLayout::Orientation::vertical })
                QCOMPARE(TreeLayout(o, 250, 100, 40).layout(g.nodes, g.edges, canvas),
                    ReferenceLayouts::tree(g.nodes, g.edges, o, canvas, 250, 100, 40));
        }
    }

    void centreLayoutMovesTheBoundingBoxCentre()
    {
        QCOMPARE(TreeLayout::centreLayout(LayoutResult(), 100, 100), LayoutResult());
        const LayoutResult moved = TreeLayout::centreLayout(
            points({ { "a", { 0, 0 } }, { "b", { 10, 40 } }, { "c", { -10, 20 } } }), 100, 60);
        QCOMPARE(moved, points({ { "a", { 50, 10 } }, { "b", { 60, 50 } }, { "c", { 40, 30 } } }));
    }

    void deepChain()
    {
        const Graph g = chain(200000);
        const LayoutResult r
            = TreeLayout(TreeLayout::Orientation::horizontal, 250, 100, 40).layout(g.nodes, g.edges, canvas);
        QCOMPARE(r.size(), 200000);
        // Every parent sits level with its only child; the chain spans 199,999 levels.
        QCOMPARE(r.value(g.nodes.first().id)->y, 400.0);
        QCOMPARE(r.value(g.nodes.last().id)->x - r.value(g.nodes.first().id)->x, 199999.0 * 250);
    }
};

QTEST_GUILESS_MAIN(TreeLayoutTest)
#include "tst_TreeLayout.moc"
