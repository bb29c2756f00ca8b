#include "LayoutTestGraph.h"
#include "ReferenceLayouts.h"
#include "layout/LeftRightTreeLayout.h"

#include <QMap>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace LayoutTestGraph;

Q_DECLARE_METATYPE(LayoutTestGraph::Graph)

namespace {

// A root with 8 children and 6 or 7 leaves under each: 60 topics.
Graph sixtyTopics()
{
    QStringList topics { QStringLiteral("r") };
    QStringList edges;
    for (int c = 0; c < 8; ++c) {
        const QString child = QStringLiteral("c%1").arg(c);
        topics << child;
        edges << QStringLiteral("r>") + child;
        for (int l = 0; l < (c % 3 == 0 ? 7 : 6); ++l) {
            const QString leaf = QStringLiteral("c%1l%2").arg(c).arg(l);
            topics << leaf;
            edges << child + '>' + leaf;
        }
    }
    return parse(topics.join(' '), edges.join(' '));
}

// Where a result puts two topics on one point, or two topics of one column less than spacing
// apart; empty when it does neither.
QString crowding(const LayoutResult &result, double spacing)
{
    QMap<double, QList<double>> columns; // x -> the y of every topic there
    for (const LayoutResult::Entry &e : result)
        columns[e.point.x].append(e.point.y);
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        QList<double> &ys = *it;
        std::sort(ys.begin(), ys.end());
        for (qsizetype i = 1; i < ys.size(); ++i)
            if (ys.at(i) - ys.at(i - 1) < spacing)
                return QStringLiteral("x %1: y %2 and %3").arg(it.key()).arg(ys.at(i - 1)).arg(ys.at(i));
    }
    return {};
}

} // namespace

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
        // a's two leaves take two slots, so c starts two slots below a.
        QTest::newRow("neighbouring subtrees get bands of their own")
            << "r a b c x y z w"
            << "r>a r>b r>c a>x a>y c>z c>w"
            << points({ { "r", { 500, 400 } }, { "a", { 750, 400 } }, { "b", { 250, 400 } }, { "c", { 750, 560 } },
                   { "x", { 1000, 360 } }, { "y", { 1000, 440 } }, { "z", { 1000, 520 } }, { "w", { 1000, 600 } } });
        // b's band holds four slots (x, y, z under p, and q), centred on b; d's band lies above it.
        QTest::newRow("bands stacked upwards on the left")
            << "r a b e d p q x y z"
            << "r>a r>b r>e r>d b>p b>q p>x p>y p>z"
            << points({ { "r", { 500, 400 } }, { "a", { 750, 400 } }, { "b", { 250, 400 } }, { "e", { 750, 480 } },
                   { "d", { 250, 200 } }, { "p", { 0, 360 } }, { "q", { 0, 520 } }, { "x", { -250, 280 } },
                   { "y", { -250, 360 } }, { "z", { -250, 440 } } });
        // x is placed under a; under c it takes one slot, like a leaf.
        QTest::newRow("topic reached again takes one slot")
            << "r a b c x y"
            << "r>a r>b r>c a>x a>y c>x"
            << points({ { "r", { 500, 400 } }, { "a", { 750, 400 } }, { "b", { 250, 400 } }, { "c", { 750, 520 } },
                   { "x", { 1000, 360 } }, { "y", { 1000, 440 } } });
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

    // A root whose children are all leaves: right-hand children at 0, S, 2S below the root,
    // left-hand ones at 0, −S, −2S above, a repeated edge and a missing topic taking their turn.
    void rootWithOnlyLeaves_data()
    {
        QTest::addColumn<int>("leaves");
        QTest::addColumn<int>("repeated"); // a leaf whose edge comes twice, or -1
        for (int n = 1; n <= 9; ++n)
            QTest::addRow("%d leaves", n) << n << -1;
        QTest::newRow("5 leaves, one of them twice") << 5 << 1;
    }
    void rootWithOnlyLeaves()
    {
        QFETCH(int, leaves);
        QFETCH(int, repeated);
        QStringList topics { QStringLiteral("r") };
        QStringList edges;
        for (int i = 0; i < leaves; ++i) {
            topics << QStringLiteral("l%1").arg(i);
            edges << QStringLiteral("r>l%1").arg(i);
            if (i == repeated)
                edges << QStringLiteral("r>l%1").arg(i);
        }
        edges << QStringLiteral("r>missing");
        const Graph g = parse(topics.join(' '), edges.join(' '));
        const LayoutResult r = LeftRightTreeLayout(250, 80).layout(g.nodes, g.edges, canvas);
        QCOMPARE(*r.value(idOf("r")), Point(500, 400));
        QSet<QUuid> placed;
        for (qsizetype i = 0; i < g.edges.size(); ++i) {
            const QUuid leaf = g.edges.at(i).to;
            if (placed.contains(leaf))
                continue; // the repeated edge takes its turn, its leaf keeps the first point
            placed.insert(leaf);
            const double step = double(i / 2) * 80;
            QCOMPARE(*r.value(leaf), i % 2 == 0 ? Point(750, 400 + step) : Point(250, 400 - step));
        }
        QCOMPARE(r.size(), g.nodes.size() + 1);
    }

    void keepsTopicsApart_data()
    {
        QTest::addColumn<QList<Graph>>("maps");
        QTest::newRow("root with 8 children of 6-7 leaves") << QList<Graph> { sixtyTopics() };
        QRandomGenerator rng(61);
        for (int depth : { 2, 3, 4, 6 }) {
            QList<Graph> maps;
            for (int i = 0; i < 200; ++i)
                maps << randomTree(rng, depth);
            QTest::addRow("random trees of depth %d", depth) << maps;
        }
    }
    void keepsTopicsApart()
    {
        QFETCH(QList<Graph>, maps);
        for (const Graph &g : std::as_const(maps)) {
            const LayoutResult r = LeftRightTreeLayout(250, 80).layout(g.nodes, g.edges, canvas);
            QCOMPARE(r.size(), g.nodes.size());
            QCOMPARE(crowding(r, 80), QString());
        }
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
