/*
 * Checks how the editor's selection works and how edits act on it: adding and replacing topics,
 * edges and a region; deleting what is selected as one undo step; and sizing, colouring and
 * deleting regions. A table of refusals drives one data-driven test, each refusal being a lambda
 * run against a RefusalFixture map. Every refused edit must leave the map, the history and the
 * dirty mark untouched while pruning stale ids from all three parts of the selection.
 * Selection-change signals are hooked during that test, so the invariant is checked at each
 * announcement and not only at the end.
 */
#include "EditorTestSupport.h"

#include <QSignalSpy>

#include <functional>

namespace {

// R -> A -> B, and C beside them; a relationship R to C; one region.
struct RefusalFixture
{
    NamedMap m;
    // Set to edges.at(0), which is R -> A because that edge is added first.
    QUuid rootEdge; // R -> A
    QUuid missing = QUuid::createUuid(); // the id an edit names, never one that is selected

    RefusalFixture()
    {
        // A -> B makes B a child of A, which the reparent and reconnect refusals below use to form
        // cycles.
        m.topic("R").topic("A", 200).topic("B", 400).topic("C", 0, 200).edge("R", "A").edge("A", "B");
        rootEdge = m.map.edges.at(0).id;
        // R and C already share this relationship, so adding R to C again is refused.
        m.map.relationships.append(Relationship { QUuid::createUuid(), m["R"], m["C"], {}, "#888888", {} });
        m.map.regions.append(Region { QUuid::createUuid(), "Region", "#7C4DFF", Rect(0, 0, 100, 100) });
    }
    // Copies R -> A and swaps in the given id, so a reconnect gets real endpoints with either the
    // missing id or rootEdge. Moving rootEdge's source to B would close A -> B -> A.
    Edge edge(const QUuid &id) const
    {
        Edge e = m.map.edges.at(0);
        e.id = id;
        return e;
    }
};

// An edit the editor refuses. keepsPresent: existing topics and edges may stay selected beside
// the stale ids (not so where an existing one would let the edit act).
struct Refusal
{
    const char *name;
    std::function<void(MindMapViewModel &, const RefusalFixture &)> run;
    // False for deleteSelection and createRegion, which act on the whole selection: with B or R ->
    // A still selected, they would find something to delete or enclose.
    bool keepsPresent = true;
};

const QList<Refusal> &refusals()
{
    using VM = MindMapViewModel;
    using F = RefusalFixture;
    // Built once as a function-local static and indexed by both the _data function and the test,
    // so a row's number names the same entry each time.
    static const QList<Refusal> list {
        { "delete a missing edge", [](VM &vm, const F &f) { vm.deleteEdge(f.missing); } },
        { "delete missing edges", [](VM &vm, const F &f) { vm.deleteEdges({ f.missing }); } },
        { "delete a missing relationship", [](VM &vm, const F &f) { vm.deleteRelationship(f.missing); } },
        { "delete a missing region", [](VM &vm, const F &f) { vm.deleteRegion(f.missing); } },
        { "delete missing topics", [](VM &vm, const F &f) { vm.deleteNodes({ f.missing }); } },
        { "delete a missing topic on the canvas", [](VM &vm, const F &f) { vm.deleteNode(f.missing); } },
        { "delete a selection of missing things", [](VM &vm, const F &) { vm.deleteSelection(); }, false },
        { "connect to a missing topic", [](VM &vm, const F &f) { vm.connect(f.m["A"], f.missing); } },
        { "connect a topic to itself", [](VM &vm, const F &f) { vm.connect(f.m["A"], f.m["A"]); } },
        { "connect along an existing edge", [](VM &vm, const F &f) { vm.connect(f.m["R"], f.m["A"]); } },
        { "reparent under a missing topic", [](VM &vm, const F &f) { vm.reparent(f.m["A"], f.missing); } },
        { "reparent under its own child", [](VM &vm, const F &f) { vm.reparent(f.m["A"], f.m["B"]); } },
        { "relationship to a missing topic", [](VM &vm, const F &f) { vm.addRelationship(f.m["A"], f.missing); } },
        { "relationship already there", [](VM &vm, const F &f) { vm.addRelationship(f.m["R"], f.m["C"]); } },
        { "reconnect a missing edge", [](VM &vm, const F &f) { vm.reconnectEdgeSource(f.edge(f.missing), f.m["C"]); } },
        { "reconnect into a cycle", [](VM &vm, const F &f) { vm.reconnectEdgeSource(f.edge(f.rootEdge), f.m["B"]); } },
        { "reconnect to a missing topic",
            [](VM &vm, const F &f) { vm.reconnectEdgeTarget(f.edge(f.rootEdge), f.missing); } },
        { "style of a missing edge", [](VM &vm, const F &f) { vm.updateEdgeStyle(f.missing, EdgeStyle {}); } },
        { "bend of a missing edge", [](VM &vm, const F &f) { vm.setEdgeControlOffset(f.missing, Point(5, 5)); } },
        { "bend of a missing relationship",
            [](VM &vm, const F &f) { vm.setRelationshipControlOffset(f.missing, Point(5, 5)); } },
        { "look of missing edges", [](VM &vm, const F &f) { vm.applyEdgeLook({ f.missing }, "#FF0000", 2, 1); } },
        { "title of a missing topic", [](VM &vm, const F &f) { vm.updateNodeTitle(f.missing, "x"); } },
        { "title already there", [](VM &vm, const F &f) { vm.updateNodeTitle(f.m["A"], "A"); } },
        { "notes of a missing topic", [](VM &vm, const F &f) { vm.updateNodeNotes(f.missing, "x"); } },
        { "badge of a missing topic", [](VM &vm, const F &f) { vm.setBadge(f.missing, Badge::done); } },
        { "image that can't be encoded", [](VM &vm, const F &f) { vm.setNodeImage(f.m["A"], QImage()); } },
        { "image of a missing topic", [](VM &vm, const F &f) { vm.removeNodeImage(f.missing); } },
        { "colours of missing topics",
            [](VM &vm, const F &f) { vm.applyNodeColors({ f.missing }, "#000000", "#000000", "#FFFFFF"); } },
        { "align one existing topic",
            [](VM &vm, const F &f) {
                // Once the missing id is dropped only A is left, and aligning one topic changes
                // nothing.
                vm.alignNodes({ f.missing, f.m["A"] }, NodeArrangement::AlignMode::left);
            } },
        { "move missing topics", [](VM &vm, const F &f) { vm.moveNodes({ f.missing }, Point(10, 10)); } },
        { "child of a missing topic", [](VM &vm, const F &f) { vm.addChild(f.missing); } },
        { "child of a missing topic at a point",
            [](VM &vm, const F &f) { vm.addChildAtPosition(f.missing, Point(10, 10)); } },
        { "sibling of a root", [](VM &vm, const F &f) { vm.addSibling(f.m["R"]); } },
        { "region around missing topics", [](VM &vm, const F &) { vm.createRegion(); }, false },
        { "label of a missing region", [](VM &vm, const F &f) { vm.setRegionLabel(f.missing, "x"); } },
        { "colour of a missing region", [](VM &vm, const F &f) { vm.setRegionColor(f.missing, "#000000"); } },
        { "paste with nothing copied", [](VM &vm, const F &) { vm.paste(); } },
        { "smart paste of blank text",
            [](VM &vm, const F &) { vm.smartPaste(" \n\t\n", VM::SmartPasteMode::multipleNodes); } },
        { "manual layout", [](VM &vm, const F &) { vm.applyLayout(MindMap::Layout::manual, Size(800, 600)); } },
        { "background already there",
            [](VM &vm, const F &) { vm.setCanvasBackground(vm.mindMap().canvas.background); } },
        { "edge sizing already there", [](VM &vm, const F &) { vm.setHierarchicalConfig(vm.mindMap().hierarchical); } },
        { "undo with nothing to undo", [](VM &vm, const F &) { vm.undo(); } },
        { "redo with nothing to redo", [](VM &vm, const F &) { vm.redo(); } },
        { "apply an unknown chat reply", [](VM &vm, const F &f) { vm.applyChatAction(f.missing); } },
    };
    return list;
}

} // namespace

// Selection, deletion of what is selected, and regions.
class SelectionTest : public QObject
{
    Q_OBJECT

private slots:
    void selectNodeReplacesOrAdds()
    {
        EditorHarness h;
        // None of these ids is in the default map: these selection calls keep whatever ids they
        // are given.
        const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), e = QUuid::createUuid();
        h->selectEdge(e, false);
        h->setSelectedRegionID(QUuid::createUuid());
        // Adding a topic keeps the selected edge but clears the region.
        h->selectNode(a, true);
        QCOMPARE(h->selectedEdgeIDs(), OrderedIdSet { e });
        QVERIFY(h->selectedRegionID().isNull());
        h->selectNode(b, true);
        h->selectNode(a, true); // adding never removes nor reorders
        QCOMPARE(h->selectedNodeIDs(), (OrderedIdSet { a, b }));
        QCOMPARE(h->selectedNodeIDs().first(), a);
        // A non-additive select replaces the topics and clears the edges; selectEdge below
        // likewise clears the topics.
        h->selectNode(b, false);
        QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { b });
        QVERIFY(h->selectedEdgeIDs().isEmpty());
        h->selectEdge(e, false);
        QVERIFY(h->selectedNodeIDs().isEmpty());
        h->clearSelection();
        QVERIFY(h->selectedEdgeIDs().isEmpty() && h->selectedRegionID().isNull());
    }

    void deleteNothingTakesNoSnapshot()
    {
        EditorHarness h;
        // With nothing selected there is nothing to delete, so no snapshot is taken and the map
        // stays clean.
        h->deleteSelection();
        QVERIFY(h->undoStack().isEmpty());
        QVERIFY(!h->isDirty());
    }

    void deleteParentKeepsChildrenAsRoots()
    {
        NamedMap m;
        m.topic("P").topic("C1").topic("C2").topic("X").edge("P", "C1").edge("P", "C2");
        // X -> P must go with P, as must both of P's edges.
        Relationship r { QUuid::createUuid(), m["X"], m["P"], {}, "#888888", {} };
        m.map.relationships.append(r);
        EditorHarness h(m.map);
        const MindMap before = h->mindMap();
        h->selectNode(m["P"], false);
        h->deleteSelection();
        CHECK_MAP(*h);
        // C1, C2 and X remain; C1 and C2 lose their only parent and become roots.
        QCOMPARE(h->mindMap().nodes.size(), 3);
        QVERIFY(h->mindMap().edges.isEmpty() && h->mindMap().relationships.isEmpty());
        QVERIFY(h->treeInfo().roots.contains(m["C1"]));
        QVERIFY(h->selectedNodeIDs().isEmpty());
        QCOMPARE(h->undoStack().size(), 1);
        // One undo restores the whole map, relationship included.
        h->undo();
        CHECK_MAP(*h);
        QCOMPARE(h->mindMap(), before);
    }

    void deleteManyTopicsAndEdgesIsOneStep()
    {
        NamedMap m;
        m.topic("R").topic("A").topic("B").topic("C").edge("R", "A").edge("R", "B").edge("R", "C");
        EditorHarness h(m.map);
        h->selectNode(m["A"], true);
        h->selectNode(m["B"], true);
        // edges.at(2) is R -> C. Deleting A and B also takes R -> A and R -> B, so no edge is left
        // and only R and C remain.
        h->selectEdge(h->mindMap().edges.at(2).id, true);
        h->deleteSelection();
        CHECK_MAP(*h);
        QCOMPARE(h->mindMap().nodes.size(), 2);
        QVERIFY(h->mindMap().edges.isEmpty());
        QCOMPARE(h->undoStack().size(), 1);
    }

    // Every edit dates the map, regions included.
    void deletionsSetUpdatedAt_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::newRow("topic") << "topic";
        QTest::newRow("edge") << "edge";
        QTest::newRow("region") << "region";
    }
    void deletionsSetUpdatedAt()
    {
        QFETCH(QString, selection);
        NamedMap m;
        m.topic("P").topic("C").edge("P", "C");
        EditorHarness h(m.map);
        // createRegion selects the new region, so in the region row it is what deleteSelection
        // removes. This is the first of the two undo steps counted below.
        h->createRegion(Point(0, 0));
        h.advance(1000);
        // Proves that the clock has moved, so the later equality shows that the deletion stamped
        // the map.
        QVERIFY(h->mindMap().updatedAt != h.clock);
        if (selection == "topic")
            h->selectNode(m["C"], false);
        else if (selection == "edge")
            h->selectEdge(h->mindMap().edges.first().id, false);
        h->deleteSelection();
        CHECK_MAP(*h);
        QCOMPARE(h->mindMap().updatedAt, h.clock);
        QCOMPARE(h->mindMap().regions.size(), selection == "region" ? 0 : 1);
        // Deleting C also removes P -> C, so the topic row and the edge row both leave no edge.
        QCOMPARE(h->mindMap().edges.size(), selection == "region" ? 1 : 0);
        QVERIFY(h->selectedRegionID().isNull());
        QVERIFY(h->selectedNodeIDs().isEmpty() && h->selectedEdgeIDs().isEmpty());
        QCOMPARE(h->undoStack().size(), 2);
        h->createRegion();
        h.advance(1000);
        // Deleting a region by id stamps the map too.
        h->deleteRegion(h->mindMap().regions.last().id);
        QCOMPARE(h->mindMap().updatedAt, h.clock);
    }

    // The Delete key acts on selected topics only; the toolbar's Delete also takes edges alone.
    void deleteKeyNeedsATopic()
    {
        NamedMap m;
        m.topic("P").topic("C").edge("P", "C");
        EditorHarness h(m.map);
        h->setInputActivePredicate([] { return true; });
        h->selectEdge(h->mindMap().edges.first().id, false);
        // Delete with only an edge selected is not handled and changes nothing; deleteSelection
        // below does remove the edge.
        QVERIFY(!h->handleKeyDown(Qt::Key_Delete, Qt::NoModifier));
        QCOMPARE(h->mindMap().edges.size(), 1);
        QVERIFY(h->undoStack().isEmpty());
        h->deleteSelection();
        QVERIFY(h->mindMap().edges.isEmpty());
        h->undo();
        // Undo brought the edge back. With a topic now selected, Delete is handled and removes C.
        h->selectNode(m["C"], false);
        QVERIFY(h->handleKeyDown(Qt::Key_Delete, Qt::NoModifier));
        QCOMPARE(h->mindMap().nodes.size(), 1);
    }

    void regionRect_data()
    {
        QTest::addColumn<QList<Point>>("selected");
        QTest::addColumn<std::optional<Point>>("at");
        QTest::addColumn<Rect>("expected");
        // Read as x, y, width, height, the boxes reach 80 to the left and right of the topics'
        // positions, 100 above and 80 below. Here x runs from 100 - 80 = 20 to 300 + 80 = 380, and
        // y runs from 100 - 100 = 0 to 200 + 80 = 280.
        QTest::newRow("two topics") << QList<Point> { { 100, 100 }, { 300, 200 } } << std::optional<Point>()
                                    << Rect(20, 0, 360, 280);
        // The same margins around one topic: x runs from 320 to 480 and y from 200 to 380.
        QTest::newRow("one topic") << QList<Point> { { 400, 300 } } << std::optional<Point>()
                                   << Rect(320, 200, 160, 180);
        // With no topic selected, a 300 by 200 box is centred on the point: 500 - 150 = 350 and
        // 400 - 100 = 300.
        QTest::newRow("at a point") << QList<Point> {} << std::optional<Point>(Point(500, 400))
                                    << Rect(350, 300, 300, 200);
        // With no point either, the same box is centred on (400, 300).
        QTest::newRow("no point") << QList<Point> {} << std::optional<Point>() << Rect(250, 200, 300, 200);
    }
    void regionRect()
    {
        QFETCH(QList<Point>, selected);
        QFETCH(std::optional<Point>, at);
        QFETCH(Rect, expected);
        MindMap map(MindMap::Blank {});
        // Far off and never selected, so a box that took it in would fail every row.
        map.nodes.append(Node::make("unselected", Point(-999, -999)));
        OrderedIdSet ids;
        for (const Point &p : selected) {
            map.nodes.append(Node::make("t", p));
            ids.insert(map.nodes.last().id);
        }
        EditorHarness h(map);
        h->setSelectedNodeIDs(ids);
        h->createRegion(at);
        const Region &r = h->mindMap().regions.last();
        QCOMPARE(r.rect, expected);
        QCOMPARE(r.label, QStringLiteral("Region"));
        QCOMPARE(h->selectedRegionID(), r.id);
        QVERIFY(h->selectedNodeIDs().isEmpty() && h->selectedEdgeIDs().isEmpty());
    }

    void regionOfMissingTopicsIsRefused()
    {
        EditorHarness h;
        // The selection names only a topic that does not exist, so there is nothing to enclose and
        // neither a region nor an undo step is made.
        h->setSelectedNodeIDs(OrderedIdSet { QUuid::createUuid() });
        h->createRegion();
        QVERIFY(h->mindMap().regions.isEmpty());
        QCOMPARE(h->undoStack().size(), 0);
    }

    // Every edit that changes nothing (it names something missing, would break the tree, or finds
    // nothing to change) leaves the map, the history and the dirty mark as they were, and drops
    // every id the map lacks from the selection, whichever ids the edit named; ids of things that
    // exist stay selected. Each part of the selection is already pruned when any of them is
    // announced.
    void everyRefusedEditDropsEveryMissingId_data()
    {
        QTest::addColumn<int>("refusal");
        // Each row is named after its refusal and carries only that refusal's index into the
        // table.
        for (qsizetype i = 0; i < refusals().size(); ++i)
            QTest::newRow(refusals().at(i).name) << int(i);
    }
    void everyRefusedEditDropsEveryMissingId()
    {
        QFETCH(int, refusal);
        const Refusal &r = refusals().at(refusal);
        RefusalFixture f;
        EditorHarness h(f.m.map);
        const MindMap before = h->mindMap();
        const QUuid goneTopic = QUuid::createUuid(), goneEdge = QUuid::createUuid();
        const QUuid goneRelationship = QUuid::createUuid(), goneRegion = QUuid::createUuid();
        // The editor's selection has no place of its own for relationships: a stale one can only
        // sit among the edges.
        const OrderedIdSet keptNodes = r.keepsPresent ? OrderedIdSet { f.m["B"] } : OrderedIdSet {};
        const OrderedIdSet keptEdges = r.keepsPresent ? OrderedIdSet { f.rootEdge } : OrderedIdSet {};
        // Each part mixes stale ids with one present id, where keepsPresent holds.
        OrderedIdSet nodes = keptNodes, edges = keptEdges;
        nodes.insert(goneTopic);
        edges.insert(goneEdge);
        edges.insert(goneRelationship);
        h->setSelectedNodeIDs(nodes);
        h->setSelectedEdgeIDs(edges);
        h->setSelectedRegionID(goneRegion);
        // Counts map writes; a refused edit must emit none.
        QSignalSpy changes(h.vm.get(), &MindMapViewModel::mindMapChanged);
        QStringList faults;
        // Runs on every selection signal, so a part announced while another still holds stale ids
        // shows up as a fault even if everything is pruned by the end.
        const auto checkWhenAnnounced = [&] {
            const QString fault = MapInvariants::checkSelection(*h);
            if (!fault.isEmpty())
                faults << fault;
        };
        QObject::connect(h.vm.get(), &MindMapViewModel::selectedNodeIDsChanged, checkWhenAnnounced);
        QObject::connect(h.vm.get(), &MindMapViewModel::selectedEdgeIDsChanged, checkWhenAnnounced);
        QObject::connect(h.vm.get(), &MindMapViewModel::selectedRegionIDChanged, checkWhenAnnounced);

        r.run(*h, f);

        QCOMPARE(h->mindMap(), before);
        QCOMPARE(h->mindMap().updatedAt, before.updatedAt);
        QCOMPARE(changes.count(), 0);
        QVERIFY(h->undoStack().isEmpty());
        QVERIFY(h->redoStack().isEmpty());
        QVERIFY(!h->isDirty());
        // Only present ids survive: B and R -> A, or nothing where keepsPresent is false.
        QCOMPARE(h->selectedNodeIDs(), keptNodes);
        QCOMPARE(h->selectedEdgeIDs(), keptEdges);
        QVERIFY(h->selectedRegionID().isNull());
        QCOMPARE(faults, QStringList());
        CHECK_MAP(*h);
    }

    void regionPaletteCycles()
    {
        EditorHarness h;
        QStringList colours;
        // Across eight regions, colour i is entry i mod 7 of the palette, so the eighth repeats
        // the first.
        for (int i = 0; i < 8; ++i) {
            h->createRegion();
            colours << h->mindMap().regions.last().color;
        }
        QCOMPARE(colours.first(), QStringLiteral("#7C4DFF"));
        QCOMPARE(colours.at(6), QStringLiteral("#9CCC65"));
        QCOMPARE(colours.at(7), QStringLiteral("#7C4DFF"));
        // The colour follows the current count of regions, not how many were ever made: the ninth
        // region is created with seven present.
        h->deleteRegion(h->mindMap().regions.first().id);
        h->createRegion();
        QCOMPARE(h->mindMap().regions.last().color, QStringLiteral("#7C4DFF")); // seven left: 7 mod 7
    }

    void deleteRegionKeepsOtherSelection()
    {
        EditorHarness h;
        h->createRegion();
        const QUuid first = h->mindMap().regions.first().id;
        h->createRegion();
        // createRegion selects what it creates, so the second region is the selected one.
        const QUuid second = h->selectedRegionID();
        // Deleting a region that is not selected leaves the selection alone.
        h->deleteRegion(first);
        QCOMPARE(h->selectedRegionID(), second);
        h->deleteRegion(second);
        QVERIFY(h->selectedRegionID().isNull());
        const qsizetype steps = h->undoStack().size();
        h->deleteRegion(QUuid::createUuid()); // names nothing: no undo step
        QCOMPARE(h->undoStack().size(), steps);
    }
};

// Non-GUI Qt test entry point. The .moc include provides the meta-object code for SelectionTest.
QTEST_GUILESS_MAIN(SelectionTest)
#include "tst_Selection.moc"
