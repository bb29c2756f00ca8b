#include "EditorTestSupport.h"
#include "layout/LayoutFactory.h"

// Applying an automatic layout to the map.
class LayoutsTest : public QObject
{
    Q_OBJECT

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
        const LayoutResult expected = makeLayout(layout)->layout(m.map.nodes, m.map.edges, size);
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

    void emptyMap()
    {
        EditorHarness h { MindMap(MindMap::Blank {}) };
        h->applyLayout(MindMap::Layout::radial, Size(800, 600));
        QCOMPARE(h->mindMap().layout, MindMap::Layout::radial);
        QVERIFY(h->mindMap().nodes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(LayoutsTest)
#include "tst_Layouts.moc"
