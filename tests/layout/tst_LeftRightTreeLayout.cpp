#include "LayoutTestGraph.h"
#include "ReferenceLayouts.h"
#include "layout/LeftRightTreeLayout.h"

#include <QTest>

using namespace LayoutTestGraph;

// Level spacing 250, sibling spacing 80 on a 1000 × 800 canvas (centre 500, 400) throughout.
class LeftRightTreeLayoutTest : public QObject
{
    Q_OBJECT

    static constexpr Size canvas { 1000, 800 };

private slots:
    void placesSmallMaps_data()
    {
        QTest::addColumn<QString>("nodes");
        QTest::addColumn<QString>("edges");
        QTest::addColumn<LayoutResult>("expected");

        QTest::newRow("no topics") << ""
                                   << "a>b" << LayoutResult();
        QTest::newRow("one topic at the centre") << "r"
                                                 << "" << points({ { "r", { 500, 400 } } });
        QTest::newRow("children alternate sides")
            << "r a b c d"
            << "r>a r>b r>c r>d"
            << points({ { "r", { 500, 400 } }, { "a", { 750, 400 } }, { "b", { 250, 400 } }, { "c", { 750, 480 } },
                   { "d", { 250, 320 } } });
        QTest::newRow("grandchildren spread around their parent")
            << "r a x y z"
            << "r>a a>x a>y a>z"
            << points({ { "r", { 500, 400 } }, { "a", { 750, 400 } }, { "x", { 1000, 320 } }, { "y", { 1000, 400 } },
                   { "z", { 1000, 480 } } });
        QTest::newRow("left side grows left")
            << "r a b x"
            << "r>a r>b b>x"
            << points({ { "r", { 500, 400 } }, { "a", { 750, 400 } }, { "b", { 250, 400 } }, { "x", { 0, 400 } } });
        QTest::newRow("roots share the centre")
            << "r s a b"
            << "r>a s>b"
            << points({ { "r", { 500, 400 } }, { "s", { 500, 400 } }, { "a", { 750, 400 } }, { "b", { 750, 400 } } });
        // c keeps its first point, under a.
        QTest::newRow("topic with two parents")
            << "r a b c"
            << "r>a r>b a>c b>c"
            << points({ { "r", { 500, 400 } }, { "a", { 750, 400 } }, { "b", { 250, 400 } }, { "c", { 1000, 400 } } });
        QTest::newRow("cycle reached from a root")
            << "r a b"
            << "r>a a>b b>a" << points({ { "r", { 500, 400 } }, { "a", { 750, 400 } }, { "b", { 1000, 400 } } });
        QTest::newRow("unreached cycle: bottom row")
            << "r a b"
            << "a>b b>a" << points({ { "r", { 500, 400 } }, { "a", { 50, 750 } }, { "b", { 130, 750 } } });
        QTest::newRow("dangling child id") << "r"
                                           << "r>x" << points({ { "r", { 500, 400 } }, { "x", { 750, 400 } } });
        // The second a is skipped but still takes its side: b goes right.
        QTest::newRow("duplicate edge") << "r a b"
                                        << "r>a r>a r>b"
                                        << points(
                                               { { "r", { 500, 400 } }, { "a", { 750, 400 } }, { "b", { 750, 480 } } });
    }

    void placesSmallMaps()
    {
        QFETCH(QString, nodes);
        QFETCH(QString, edges);
        QFETCH(LayoutResult, expected);
        const Graph g = parse(nodes, edges);
        QCOMPARE(LeftRightTreeLayout(250, 80).layout(g.nodes, g.edges, canvas), expected);
    }

    void matchesRecursiveForm()
    {
        QRandomGenerator rng(42);
        for (int i = 0; i < 2000; ++i) {
            const Graph g = random(rng, false);
            QCOMPARE(LeftRightTreeLayout(250, 80).layout(g.nodes, g.edges, canvas),
                ReferenceLayouts::leftRight(g.nodes, g.edges, canvas, 250, 80));
        }
    }

    void deepChain()
    {
        const Graph g = chain(200000);
        const LayoutResult r = LeftRightTreeLayout(250, 80).layout(g.nodes, g.edges, canvas);
        QCOMPARE(r.size(), 200000);
        QCOMPARE(*r.value(g.nodes.last().id), Point(500 + 199999.0 * 250, 400));
    }
};

QTEST_GUILESS_MAIN(LeftRightTreeLayoutTest)
#include "tst_LeftRightTreeLayout.moc"
