/*
 * Checks that makeLayout turns each MindMap::Layout value into a layout object of the expected
 * concrete type with the expected spacings, and gives no object for manual. It also checks that
 * every layout it makes places each topic of a 200,000-topic chain exactly once, with or without a
 * loop back.
 */
#include "LayoutTestGraph.h"
#include "layout/LayoutFactory.h"
#include "layout/LeftRightTreeLayout.h"
#include "layout/OrgChartLayout.h"
#include "layout/RadialLayout.h"
#include "layout/TreeLayout.h"

#include <QTest>

using namespace LayoutTestGraph;

class LayoutFactoryTest : public QObject
{
    Q_OBJECT

    template <typename T> static void expect(MindMap::Layout value, const T &expected)
    {
        // dynamic_cast yields null when makeLayout built another type or nothing, so
        // QVERIFY(typed) catches a wrong kind; the equality then checks the constructor arguments.
        const auto made = makeLayout(value);
        const auto *typed = dynamic_cast<const T *>(made.get());
        QVERIFY(typed);
        QVERIFY(*typed == expected);
    }

private slots:
    void buildsTheEditorsLayouts()
    {
        // manual maps to an empty pointer, so a caller must test the result before calling layout
        // on it.
        QVERIFY(!makeLayout(MindMap::Layout::manual));
        expect(MindMap::Layout::tree, TreeLayout(TreeLayout::Orientation::horizontal, 250, 100, 40));
        expect(MindMap::Layout::verticalTree, TreeLayout(TreeLayout::Orientation::vertical, 250, 100, 40));
        expect(MindMap::Layout::radial, RadialLayout(200, 180));
        expect(MindMap::Layout::leftRightTree, LeftRightTreeLayout(250, 80));
        expect(MindMap::Layout::orgChart, OrgChartLayout(150, 120, 50));
    }

    // 200,000 levels of nesting, far deeper than any call stack would take.
    void deepChainInEveryLayout()
    {
        const Graph g = chain(200000);
        for (auto value : { MindMap::Layout::tree, MindMap::Layout::verticalTree, MindMap::Layout::radial,
                 MindMap::Layout::leftRightTree, MindMap::Layout::orgChart }) {
            const LayoutResult r = makeLayout(value)->layout(g.nodes, g.edges, Size(800, 600));
            QCOMPARE(r.size(), 200000);
        }
    }

    // The same deep chain closed into a loop back to its second topic.
    void deepCycleInEveryLayout()
    {
        Graph g = chain(200000);
        // The first topic keeps no incoming edge, so it stays a root while topics 1 to 199,999
        // form a loop.
        g.edges.append(Edge::make(g.nodes.last().id, g.nodes.at(1).id));
        for (auto value : { MindMap::Layout::tree, MindMap::Layout::radial, MindMap::Layout::leftRightTree,
                 MindMap::Layout::orgChart }) {
            const LayoutResult r = makeLayout(value)->layout(g.nodes, g.edges, Size(800, 600));
            QCOMPARE(r.size(), 200000);
        }
    }
};

QTEST_GUILESS_MAIN(LayoutFactoryTest)
#include "tst_LayoutFactory.moc"
