/*
 * Checks applying an automatic layout to a map through the view model. For each layout value it
 * builds the algorithm the editor is expected to use, with the same spacings, and computes the
 * positions it would give for the same nodes, edges and canvas size. It then checks that
 * `applyLayout` writes exactly those positions, records the layout and timestamp, and adds one
 * undo step. Manual layout, an edge to a missing topic, and a blank map are covered as edge cases.
 */
#include "EditorTestSupport.h"
#include "layout/LeftRightTreeLayout.h"
#include "layout/OrgChartLayout.h"
#include "layout/RadialLayout.h"
#include "layout/TreeLayout.h"

// Applying an automatic layout to the map.
class LayoutsTest : public QObject
{
    Q_OBJECT

    // The algorithm and spacings each layout value stands for in the editor.
    static std::unique_ptr<LayoutAlgorithm> expectedAlgorithm(MindMap::Layout layout)
    {
        // Mirrors the editor's choice of algorithm and spacings so the expected positions match
        // exactly; any change to those constants must be made in both places.
        switch (layout) {
        case MindMap::Layout::tree:
            return std::make_unique<TreeLayout>(TreeLayout::Orientation::horizontal, 250, 100, 40);
        case MindMap::Layout::verticalTree:
            return std::make_unique<TreeLayout>(TreeLayout::Orientation::vertical, 250, 100, 40);
        case MindMap::Layout::radial:
            return std::make_unique<RadialLayout>(200, 180);
        case MindMap::Layout::leftRightTree:
            return std::make_unique<LeftRightTreeLayout>(250, 80);
        case MindMap::Layout::orgChart:
            return std::make_unique<OrgChartLayout>(150, 120, 50);
        case MindMap::Layout::manual:
            // Manual has no algorithm; callers must not ask for it, since it yields null.
            break;
        }
        return nullptr;
    }

    static NamedMap sample()
    {
        NamedMap m;
        m.topic("R", 3, 3).topic("A", 7, 7).topic("B", 9, 9).topic("C", 1, 1);
        m.edge("R", "A").edge("R", "B").edge("A", "C");
        return m;
    }

private slots:
    void manualDoesNothing()
    {
        EditorHarness h(sample().map);
        const MindMap before = h->mindMap();
        // Manual layout moves nothing, records no step and leaves the document clean.
        h->applyLayout(MindMap::Layout::manual, Size(800, 600));
        QCOMPARE(h->mindMap(), before);
        QVERIFY(h->undoStack().isEmpty() && !h->isDirty());
    }

    void layouts_data()
    {
        QTest::addColumn<MindMap::Layout>("layout");
        for (MindMap::Layout l : { MindMap::Layout::tree, MindMap::Layout::verticalTree, MindMap::Layout::radial,
                 MindMap::Layout::leftRightTree, MindMap::Layout::orgChart })
            QTest::newRow(qPrintable(enumToText(l))) << l;
    }
    void layouts()
    {
        QFETCH(MindMap::Layout, layout);
        NamedMap m = sample();
        EditorHarness h(m.map);
        const Size size(1000, 700);
        // Positions are computed from the original nodes and edges before the editor applies
        // anything.
        const LayoutResult expected = expectedAlgorithm(layout)->layout(m.map.nodes, m.map.edges, size);
        h->applyLayout(layout, size);
        CHECK_MAP(*h);
        for (const Node &n : h->mindMap().nodes)
            QCOMPARE(n.position, expected.value(n.id).value());
        QCOMPARE(h->mindMap().layout, layout);
        QCOMPARE(h->mindMap().updatedAt, h.clock);
        QCOMPARE(h->undoStack().size(), 1);
        h->applyLayout(layout, size); // moves nothing, still a step
        QCOMPARE(h->undoStack().size(), 2);
        h->undo();
        h->undo();
        QCOMPARE(h->mindMap(), m.map);
    }

    void idsWithoutTopicsAreSkipped()
    {
        NamedMap m = sample();
        // An edge to an id with no topic: the algorithm may place that id, but applying must add
        // no topic for it.
        m.map.edges.append(Edge::make(m["A"], QUuid::createUuid())); // the layout places it too
        EditorHarness h(m.map);
        h->applyLayout(MindMap::Layout::tree, Size(800, 600));
        QCOMPARE(h->mindMap().nodes.size(), m.map.nodes.size());
        QCOMPARE(h->mindMap().edges, m.map.edges);
        // R started at (3, 3); a changed position shows the layout still ran for the real topics.
        QVERIFY(h->mindMap().nodes.at(0).position != m.map.nodes.at(0).position);
    }

    void emptyMap()
    {
        // A blank map still records the chosen layout and timestamp, though there is nothing to
        // place.
        EditorHarness h { MindMap(MindMap::Blank {}) };
        h->applyLayout(MindMap::Layout::radial, Size(800, 600));
        QCOMPARE(h->mindMap().layout, MindMap::Layout::radial);
        QCOMPARE(h->mindMap().updatedAt, h.clock);
        QVERIFY(h->mindMap().nodes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(LayoutsTest)
#include "tst_Layouts.moc"
