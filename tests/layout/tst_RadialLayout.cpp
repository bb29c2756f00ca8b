/*
 * Checks RadialLayout with base radius 200 and ring spacing 180 in several ways. Small maps get
 * hand-worked points, and the leaf counts that size each child's wedge of the circle are tested
 * directly. The layout must agree with the recursive reference form on random maps. Deep chains
 * and sixty levels of splitting and rejoining branches must be laid out in full. Expected points
 * come from at(), which turns an angle and radius into a point about the canvas centre.
 */
#include "LayoutTestGraph.h"
#include "ReferenceLayouts.h"
#include "layout/LayoutHierarchy.h"
#include "layout/RadialLayout.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace LayoutTestGraph;

// Base radius 200, ring spacing 180 on a 1000 × 800 canvas (centre 500, 400) throughout.
class RadialLayoutTest : public QObject
{
    Q_OBJECT

    static constexpr Size canvas { 1000, 800 };
    static constexpr double pi = std::numbers::pi;

    static Point at(double angle, double radius)
    {
        return Point(500 + radius * std::cos(angle), 400 + radius * std::sin(angle));
    }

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
        // Each child takes a share of its parent's wedge in proportion to its leaf count and sits
        // at the share's middle. Here a and b each have 1 of 2 leaves, so they get [0, π) and [π,
        // 2π) and sit at π/2 and 3π/2 on the 200 ring. In the next row, x, y and z split a's [0,
        // 3π/2) into thirds centred at π/4, 3π/4 and 5π/4 on the 380 ring.
        QTest::newRow("root with two leaves")
            << "r a b"
            << "r>a r>b" << points({ { "r", { 500, 400 } }, { "a", { 500, 600 } }, { "b", { 500, 200 } } });
        // a has three of the four leaves: three quarters of the circle.
        QTest::newRow("wedges follow leaf counts")
            << "r a b x y z"
            << "r>a r>b a>x a>y a>z"
            << points({ { "r", { 500, 400 } }, { "a", at(3 * pi / 4, 200) }, { "x", at(pi / 4, 380) },
                   { "y", at(3 * pi / 4, 380) }, { "z", at(5 * pi / 4, 380) }, { "b", at(7 * pi / 4, 200) } });
        // Several roots go on the 200 ring instead of the centre, here at angles 0 and π, and
        // their children one ring further out at 380.
        QTest::newRow("two roots on the first ring") << "r s"
                                                     << "" << points({ { "r", { 700, 400 } }, { "s", { 300, 400 } } });
        QTest::newRow("children of several roots on the second ring")
            << "r s a b"
            << "r>a s>b"
            << points({ { "r", { 700, 400 } }, { "s", { 300, 400 } }, { "a", { 880, 400 } }, { "b", { 120, 400 } } });
        // Topics no root reaches are set in a row at y 750, 80 apart starting from x 50.
        QTest::newRow("all on cycles: bottom row")
            << "a b c"
            << "a>b b>c c>a" << points({ { "a", { 50, 750 } }, { "b", { 130, 750 } }, { "c", { 210, 750 } } });
        QTest::newRow("unreached cycle beside a tree")
            << "r a b"
            << "a>b b>a" << points({ { "r", { 500, 400 } }, { "a", { 50, 750 } }, { "b", { 130, 750 } } });
        // The last parent wins: c follows s.
        QTest::newRow("topic with two parents")
            << "r s c"
            << "r>c s>c" << points({ { "r", { 700, 400 } }, { "s", { 300, 400 } }, { "c", { 120, 400 } } });
        // Each of the two edges places a again: the first in [0, π), the second in [π, 2π), whose
        // middle 3π/2 is kept.
        QTest::newRow("duplicate edge: last placement wins")
            << "r a"
            << "r>a r>a" << points({ { "r", { 500, 400 } }, { "a", at(3 * pi / 2, 200) } });
        // b>a leads back to a topic on the current descent and stops there; a sits at π on the 200
        // ring and b at π on the 380 ring.
        QTest::newRow("cycle reached from a root")
            << "r a b"
            << "r>a a>b b>a" << points({ { "r", { 500, 400 } }, { "a", { 300, 400 } }, { "b", { 120, 400 } } });
        // An edge target with no topic still gets a point, like a single leaf.
        QTest::newRow("dangling child id") << "r"
                                           << "r>x" << points({ { "r", { 500, 400 } }, { "x", { 300, 400 } } });
    }

    void placesSmallMaps()
    {
        QFETCH(QString, nodes);
        QFETCH(QString, edges);
        QFETCH(LayoutResult, expected);
        const Graph g = parse(nodes, edges);
        const LayoutResult actual = RadialLayout(200, 180).layout(g.nodes, g.edges, canvas);
        // The exact QCOMPARE runs only after nearlyEqual rejects the result, so it reports the
        // differing points rather than deciding the outcome.
        if (!nearlyEqual(actual, expected))
            QCOMPARE(actual, expected);
    }

    void leafCounts()
    {
        const Graph g = parse("r a b c", "r>a r>b a>c b>c c>a");
        const LayoutHierarchy h = LayoutHierarchy::derive(g.nodes, g.edges);
        RadialLayout::LeafCounts memo;
        QSet<QUuid> inProgress;
        // c leads back to a while a is being counted: that path counts 1.
        QCOMPARE(RadialLayout::leafCount(idOf("r"), memo, inProgress, h), 2.0);
        // c counts 1, so a and b each hold 1 in the memo and r sums them to 2.
        QCOMPARE(memo.value(idOf("a")), 1.0);
        QCOMPARE(memo.value(idOf("b")), 1.0);
        QVERIFY(inProgress.isEmpty());
        // sumLeafCounts reads the memo: 1 for a, 2 for r and 1 for the id with no entry give 4.
        QCOMPARE(RadialLayout::sumLeafCounts({ idOf("a"), idOf("r"), idOf("missing") }, memo), 4.0);
    }

    // Where several parents reach a topic, bit-identical to placing under each in turn.
    void matchesRecursiveForm()
    {
        QRandomGenerator rng(42);
        for (int i = 0; i < 2000; ++i) {
            const Graph g = random(rng, true);
            QCOMPARE(RadialLayout(200, 180).layout(g.nodes, g.edges, canvas),
                ReferenceLayouts::radial(g.nodes, g.edges, canvas, 200, 180));
        }
    }

    // Sixty levels of branches that split and rejoin: 2^60 descents placing under every
    // parent, one visit per topic here; the leaf counts stay exact.
    void rejoiningBranches()
    {
        QStringList nodes { "j0" };
        QStringList edges;
        for (int i = 0; i < 60; ++i) {
            const QString j = QStringLiteral("j%1").arg(i), l = QStringLiteral("l%1").arg(i),
                          r = QStringLiteral("r%1").arg(i), next = QStringLiteral("j%1").arg(i + 1);
            nodes << l << r << next;
            edges << j + '>' + l << j + '>' + r << l + '>' + next << r + '>' + next;
        }
        // Each level adds l, r and the next j: 1 + 3 × 60 = 181 topics.
        const Graph g = parse(nodes.join(' '), edges.join(' '));
        const LayoutResult result = RadialLayout(200, 180).layout(g.nodes, g.edges, canvas);
        QCOMPARE(result.size(), g.nodes.size());

        const LayoutHierarchy h = LayoutHierarchy::derive(g.nodes, g.edges);
        RadialLayout::LeafCounts memo;
        QSet<QUuid> inProgress;
        // The count doubles at each join, from 1 at j60 up to 2^60 at j0, which a double holds
        // exactly.
        QCOMPARE(RadialLayout::leafCount(idOf("j0"), memo, inProgress, h), std::ldexp(1.0, 60));
    }

    void deepChain()
    {
        const Graph g = chain(200000);
        const LayoutResult r = RadialLayout(200, 180).layout(g.nodes, g.edges, canvas);
        QCOMPARE(r.size(), 200000);
        QCOMPARE(*r.value(g.nodes.first().id), Point(500, 400));
        // Each topic is the only child and sits at angle π on its ring.
        QCOMPARE(*r.value(g.nodes.last().id), at(pi, 200 + 199998.0 * 180));
    }
};

QTEST_GUILESS_MAIN(RadialLayoutTest)
#include "tst_RadialLayout.moc"
