/*
 * Checks the edits an inspector panel makes through the view model. These are single-topic field
 * edits, commands over several topics or edges, and canvas-wide settings, each tested for its
 * undo, dirty-flag, timestamp, selection and index rules. Every slot builds an EditorHarness
 * around a map, drives the view model through `operator->`, and moves the harness clock to place
 * an edit inside or outside the snapshot window. It then checks the undo stack size and that undo
 * gives back the earlier map exactly. Data-driven slots pass each edit as a callable taking the
 * view model, a topic id and a step number, so one body covers many edits.
 */
#include "EditorTestSupport.h"
#include "editor/TreeInfo.h"

#include <QSignalSpy>

#include <functional>

// The edits the side panel makes: field edits of one topic, commands over several topics or
// edges, and the canvas-wide settings, each with its undo rule.
class InspectionTest : public QObject
{
    Q_OBJECT

    using Edit = std::function<void(MindMapViewModel &, const QUuid &topic, int step)>;

    // Kept indexes must equal a fresh rebuild after every edit.
    static void checkIndexes(MindMapViewModel &vm)
    {
        CHECK_MAP(vm);
        // Any edit that leaves the incrementally kept tree data out of step with the map fails
        // here, because it must equal one built from scratch.
        QCOMPARE(vm.treeInfo(), TreeInfo::build(vm.mindMap()));
        // `indexOfNode` must give each node's current position in `nodes`, so a lookup left stale
        // by a removal or reorder shows up as a mismatch.
        for (qsizetype i = 0; i < vm.mindMap().nodes.size(); ++i)
            QCOMPARE(vm.indexOfNode(vm.mindMap().nodes.at(i).id), i);
    }

    // R -> A, R -> B, R -> C, and a relationship A ~ C.
    static NamedMap fan()
    {
        NamedMap m;
        // Positions are chosen so the align rows can be read off: x runs 100, 300, 200 and y runs
        // 50, 200, 120 for A, B, C.
        m.topic("R", 0, 0).topic("A", 100, 50).topic("B", 300, 200).topic("C", 200, 120);
        m.edge("R", "A").edge("R", "B").edge("R", "C");
        // Links A and C by a relationship so that deleting either topic must also drop it.
        m.map.relationships.append(Relationship { QUuid::createUuid(), m["A"], m["C"], {}, "#888888", {} });
        return m;
    }

    // Names are looked up in the order given, so callers control the order of the id list they
    // pass on.
    static QList<QUuid> ids(const NamedMap &m, const QStringList &names)
    {
        QList<QUuid> out;
        for (const QString &n : names)
            out << m[n];
        return out;
    }

private slots:
    // Four rows edit the root topic and two edit canvas-wide settings; the step number changes the
    // value so that successive calls always differ.
    void continuousEditsShareTheThrottle_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("title") << Edit([](MindMapViewModel &vm, const QUuid &id, int step) {
            vm.updateNodeTitle(id, QStringLiteral("T%1").arg(step));
        });
        QTest::newRow("style") << Edit([](MindMapViewModel &vm, const QUuid &id, int step) {
            NodeStyle s = vm.nodeWithID(id)->style;
            // Bold flips with the step's parity: step 1 sets it, step 2 clears it, step 3 sets it
            // again.
            s.bold = step % 2 == 1;
            vm.updateNodeStyle(id, s);
        });
        QTest::newRow("emoji") << Edit([](MindMapViewModel &vm, const QUuid &id, int step) {
            vm.setNodeEmoji(id, step % 2 ? QStringLiteral("🎯") : QStringLiteral("💡"));
        });
        QTest::newRow("link") << Edit([](MindMapViewModel &vm, const QUuid &id, int step) {
            vm.setNodeURL(id, QStringLiteral("example.com/%1").arg(step));
        });
        QTest::newRow("background") << Edit([](MindMapViewModel &vm, const QUuid &, int step) {
            // The step is padded to two digits, so step 1 gives "#000001" and step 3 gives
            // "#000003".
            vm.setCanvasBackground(QStringLiteral("#0000%1").arg(step, 2, 10, QLatin1Char('0')));
        });
        QTest::newRow("branch sizing") << Edit([](MindMapViewModel &vm, const QUuid &, int step) {
            HierarchicalConfig c = vm.mindMap().hierarchical;
            // Steps 1, 2 and 3 give root font sizes 21, 22 and 23.
            c.rootFontSize = 20 + step;
            vm.setHierarchicalConfig(c);
        });
    }
    void continuousEditsShareTheThrottle()
    {
        QFETCH(Edit, edit);
        EditorHarness h;
        const QUuid root = h->mindMap().nodes.first().id;
        const MindMap before = h->mindMap();
        // A minute's jump puts the first edit well clear of any earlier snapshot, so it takes one.
        h.advance(60000);
        edit(*h, root, 1);
        QVERIFY(h->isDirty());
        // Every change stamps `updatedAt` with the harness clock, even one that takes no snapshot.
        QCOMPARE(h->mindMap().updatedAt, h.clock);
        // Clearing the dirty flag here lets the next check prove that an edit without a snapshot
        // still marks the document changed.
        h->recordSave({}, false);
        h.advance(300);
        edit(*h, root, 2); // inside the window: no snapshot, but the document changed
        QCOMPARE(h->undoStack().size(), 1);
        QVERIFY(h->isDirty());
        QCOMPARE(h->mindMap().updatedAt, h.clock);
        // The third edit is 600 ms after the second and 900 ms after the first, so it lies past
        // the window either way and takes a second snapshot.
        h.advance(600);
        edit(*h, root, 3);
        QCOMPARE(h->undoStack().size(), 2);
        checkIndexes(*h);
        // The first undo returns to the state after edit 2, since the second snapshot was taken
        // just before edit 3. The second undo returns to before edit 1, so edit 2 was folded into
        // the first step.
        h->undo();
        h->undo();
        QCOMPARE(h->mindMap(), before);
    }

    // Each row is a call that finds nothing to change: an unknown id, a value equal to the current
    // one, or fewer than two known topics to arrange.
    void editsThatChangeNothingLeaveNoTrace_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("unknown topic") << Edit([](MindMapViewModel &vm, const QUuid &, int) {
            vm.updateNodeTitle(QUuid::createUuid(), QStringLiteral("x"));
        });
        QTest::newRow("same title") << Edit(
            [](MindMapViewModel &vm, const QUuid &id, int) { vm.updateNodeTitle(id, vm.nodeWithID(id)->title); });
        QTest::newRow("same background") << Edit(
            [](MindMapViewModel &vm, const QUuid &, int) { vm.setCanvasBackground(vm.mindMap().canvas.background); });
        QTest::newRow("same sizing") << Edit(
            [](MindMapViewModel &vm, const QUuid &, int) { vm.setHierarchicalConfig(vm.mindMap().hierarchical); });
        QTest::newRow("colours of unknown topics") << Edit([](MindMapViewModel &vm, const QUuid &, int) {
            vm.applyNodeColors({ QUuid::createUuid() }, "#FFFFFF", "#000000", "#000000");
        });
        QTest::newRow("align one topic") << Edit([](MindMapViewModel &vm, const QUuid &id, int) {
            // Only one of the two ids names a topic, so there is nothing to align against.
            vm.alignNodes({ id, QUuid::createUuid() }, NodeArrangement::AlignMode::left);
        });
        QTest::newRow("distribute one topic") << Edit([](MindMapViewModel &vm, const QUuid &id, int) {
            vm.distributeNodes({ id, QUuid::createUuid() }, NodeArrangement::DistributeAxis::vertical);
        });
        QTest::newRow("look of unknown edges") << Edit([](MindMapViewModel &vm, const QUuid &, int) {
            vm.applyEdgeLook({ QUuid::createUuid() }, "#FFFFFF", 3, 1);
        });
        QTest::newRow("delete unknown edges")
            << Edit([](MindMapViewModel &vm, const QUuid &, int) { vm.deleteEdges({ QUuid::createUuid() }); });
        QTest::newRow("delete unknown topics")
            << Edit([](MindMapViewModel &vm, const QUuid &, int) { vm.deleteNodes({ QUuid::createUuid() }); });
    }
    void editsThatChangeNothingLeaveNoTrace()
    {
        QFETCH(Edit, edit);
        EditorHarness h;
        const QUuid root = h->mindMap().nodes.first().id;
        // Counts `mindMapChanged` emissions: a no-op edit must neither notify, nor snapshot, nor
        // mark the document dirty.
        QSignalSpy changes(h.vm.get(), &MindMapViewModel::mindMapChanged);
        edit(*h, root, 0);
        QVERIFY(h->undoStack().isEmpty());
        QVERIFY(!h->isDirty());
        QCOMPARE(changes.size(), 0);
    }

    void editNodeNeverRenamesTheTopic()
    {
        EditorHarness h;
        const QUuid root = h->mindMap().nodes.first().id;
        // The callback overwrites the id, yet the title change lands on the original id, so
        // `editNode` keeps the topic's identity whatever the callback does.
        h->editNode(root, false, [](Node &n) {
            n.id = QUuid::createUuid();
            n.title = QStringLiteral("kept id");
        });
        QCOMPARE(topicOf(*h, root).title, QStringLiteral("kept id"));
        checkIndexes(*h);
    }

    // Rows give the expected positions of A, B and C after aligning them in the fan map; R is not
    // selected and must stay at the origin.
    void alignIsOneStep_data()
    {
        QTest::addColumn<NodeArrangement::AlignMode>("mode");
        QTest::addColumn<QList<Point>>("expected"); // A, B, C
        using M = NodeArrangement::AlignMode;
        QTest::newRow("left") << M::left << QList<Point> { { 100, 50 }, { 100, 200 }, { 100, 120 } };
        QTest::newRow("center H") << M::centerH << QList<Point> { { 200, 50 }, { 200, 200 }, { 200, 120 } };
        // Bottom moves every y to 200, the largest of 50, 200 and 120, and leaves each x alone.
        QTest::newRow("bottom") << M::bottom << QList<Point> { { 100, 200 }, { 300, 200 }, { 200, 200 } };
    }
    void alignIsOneStep()
    {
        QFETCH(NodeArrangement::AlignMode, mode);
        QFETCH(QList<Point>, expected);
        const NamedMap m = fan();
        EditorHarness h(m.map);
        // Ids arrive out of map order and include a name with no topic; the command still succeeds
        // and moves only the three known topics.
        QVERIFY(h->alignNodes(ids(m, { "C", "A", "B", "ghost" }), mode));
        checkIndexes(*h);
        QCOMPARE(topicOf(*h, m["A"]).position, expected.at(0));
        QCOMPARE(topicOf(*h, m["B"]).position, expected.at(1));
        QCOMPARE(topicOf(*h, m["C"]).position, expected.at(2));
        QCOMPARE(topicOf(*h, m["R"]).position, Point(0, 0));
        // All three moves form one undo step, and one undo restores the map exactly.
        QCOMPARE(h->undoStack().size(), 1);
        h->undo();
        QCOMPARE(h->mindMap(), m.map);
    }

    void distributeTakesMapOrderForTies()
    {
        NamedMap m;
        // All three topics share x = 50, so on the horizontal axis their order is a tie.
        m.topic("P", 50, 0).topic("Q", 50, 10).topic("S", 50, 20);
        EditorHarness h(m.map);
        // Passing S first shows that ties are broken by order in the map, P, Q, S, not by the
        // order of the argument list.
        QVERIFY(h->distributeNodes(ids(m, { "S", "P", "Q" }), NodeArrangement::DistributeAxis::horizontal));
        // P keeps x = 50 and the others follow 80 apart, at 130 and 210; each y is unchanged.
        QCOMPARE(topicOf(*h, m["P"]).position, Point(50, 0));
        QCOMPARE(topicOf(*h, m["Q"]).position, Point(130, 10));
        QCOMPARE(topicOf(*h, m["S"]).position, Point(210, 20));
        QCOMPARE(h->undoStack().size(), 1);
    }

    void largeBatchStaysUndoable()
    {
        // One snapshot per command: the state before it stays on the 50-step history.
        NamedMap m;
        for (int i = 0; i < 80; ++i)
            m.topic(QStringLiteral("t%1").arg(i), i * 3, i);
        EditorHarness h(m.map);
        // 49 added topics fill 49 history steps, so the distribute below is the 50th.
        for (int i = 0; i < 49; ++i)
            h->addNode(Point(5000 + i * 200, 0));
        const MindMap before = h->mindMap();
        // Moves all 80 topics in one command; if each move took its own step, the top of history
        // would not be the pre-distribute state.
        QVERIFY(h->distributeNodes(m.ids.values(), NodeArrangement::DistributeAxis::horizontal));
        QCOMPARE(h->undoStack().size(), 50);
        h->undo();
        QCOMPARE(h->mindMap(), before);
    }

    void deleteNodesIsOneStep()
    {
        NamedMap m = fan();
        // D hangs under A, so deleting A leaves D without a parent.
        m.topic("D", 0, 400).edge("A", "D");
        EditorHarness h(m.map);
        const QUuid unrelated = QUuid::createUuid();
        // The node selection also holds an id the map never had, to show that it is dropped as
        // well.
        h->setSelectedNodeIDs(OrderedIdSet { m["A"], m["B"], m["C"], unrelated });
        // `edges.first()` is R to A, the first edge `fan` adds.
        const QUuid edgeRA = m.map.edges.first().id;
        h->setSelectedEdgeIDs(OrderedIdSet { edgeRA });
        h->deleteNodes(ids(m, { "A", "B", "C" }));
        checkIndexes(*h);
        // A, B and C go, leaving R and D. Every edge touches a deleted topic (R to A, R to B, R to
        // C, A to D), and so does the A–C relationship.
        QCOMPARE(h->mindMap().nodes.size(), 2);
        QVERIFY(h->mindMap().edges.isEmpty());
        QVERIFY(h->mindMap().relationships.isEmpty());
        QVERIFY(h->treeInfo().roots.contains(m["D"])); // a child of a deleted topic becomes a root
        // Nothing selected names what the map no longer holds (nor the id it never held).
        QVERIFY(h->selectedNodeIDs().isEmpty());
        QVERIFY(h->selectedEdgeIDs().isEmpty());
        QCOMPARE(h->undoStack().size(), 1);
        h->undo();
        checkIndexes(*h);
        QCOMPARE(h->mindMap(), m.map);
    }

    void applyColorsKeepsTheRestOfTheStyle()
    {
        NamedMap m = fan();
        // Index 1 is A, since `fan` adds R, A, B, C in that order.
        NodeStyle s = m.map.nodes.at(1).style;
        s.bold = true;
        s.italic = true;
        s.shape = NodeStyle::Shape::circle;
        s.iconSize = 31;
        s.fillGradient = QStringLiteral("#123456");
        m.map.nodes.mutableAt(1).style = s;
        EditorHarness h(m.map);
        // Only fill, stroke and text colour are replaced; bold, italic, shape, icon size and
        // gradient must survive on A, and C, not listed, keeps its whole style.
        h->applyNodeColors(ids(m, { "A", "B", "ghost" }), "#FFFFFF", "#000000", "#000001");
        checkIndexes(*h);
        NodeStyle expected = s;
        expected.fill = "#FFFFFF";
        expected.stroke = "#000000";
        expected.textColor = "#000001";
        QCOMPARE(topicOf(*h, m["A"]).style, expected);
        QCOMPARE(topicOf(*h, m["B"]).style.fill, QStringLiteral("#FFFFFF"));
        QCOMPARE(topicOf(*h, m["C"]).style, m.map.nodes.at(3).style);
        QCOMPARE(h->undoStack().size(), 1);
        h->undo();
        QCOMPARE(h->mindMap(), m.map);
    }

    void applyEdgeLookKeepsEachEdgesOwnStyle()
    {
        NamedMap m = fan();
        const QList<EdgeStyle::TaperEasing> easings { EdgeStyle::TaperEasing::linear,
            EdgeStyle::TaperEasing::quadraticIn, EdgeStyle::TaperEasing::cubicIn };
        // Each of the three edges gets its own easing, only edge 1 is dashed, and only edge 2 has
        // no arrowhead, so any field overwritten by the batch shows.
        for (int i = 0; i < 3; ++i) {
            EdgeStyle &s = m.map.edges.mutableAt(i).style;
            s.taper.easing = easings.at(i);
            s.dashed = i == 1;
            s.arrowHead = i == 2 ? EdgeStyle::ArrowHead::none : EdgeStyle::ArrowHead::triangle;
        }
        EditorHarness h(m.map);
        QList<QUuid> edgeIds;
        for (const Edge &e : m.map.edges)
            edgeIds << e.id;
        // Sets colour, start width 8 and end width 2 on every edge; easing, dash and arrowhead
        // must stay per edge.
        h->applyEdgeLook(edgeIds, "#A0A0A4", 8, 2);
        checkIndexes(*h);
        for (int i = 0; i < 3; ++i) {
            const EdgeStyle &s = h->mindMap().edges.at(i).style;
            QCOMPARE(s.color, QStringLiteral("#A0A0A4"));
            QCOMPARE(s.taper.startWidth, 8.0);
            QCOMPARE(s.taper.endWidth, 2.0);
            QCOMPARE(s.taper.easing, easings.at(i));
            QCOMPARE(s.dashed, i == 1);
            QCOMPARE(s.arrowHead, m.map.edges.at(i).style.arrowHead);
        }
        QCOMPARE(h->undoStack().size(), 1);
        h->undo();
        QCOMPARE(h->mindMap(), m.map);
    }

    void deleteEdgesEmptiesTheEdgeSelection()
    {
        const NamedMap m = fan();
        EditorHarness h(m.map);
        const QUuid stale = QUuid::createUuid();
        // Edges 0 and 2 are R to A and R to C; the stale id names nothing, so only R to B is left.
        const QList<QUuid> chosen { m.map.edges.at(0).id, m.map.edges.at(2).id, stale };
        h->setSelectedEdgeIDs(OrderedIdSet::fromList(chosen));
        h->deleteEdges(chosen);
        checkIndexes(*h);
        QVERIFY(h->selectedEdgeIDs().isEmpty());
        QCOMPARE(h->mindMap().edges.size(), 1);
        QCOMPARE(h->undoStack().size(), 1);
        h->undo();
        QCOMPARE(h->mindMap(), m.map);
        // Undo brings back the map but not the selection that was cleared with the delete.
        QVERIFY(h->selectedEdgeIDs().isEmpty()); // undo does not select them again

        h->setSelectedEdgeIDs(OrderedIdSet { stale });
        h->deleteEdges({ stale }); // nothing to remove: no snapshot, but the id leaves the selection
        QCOMPARE(h->undoStack().size(), 0);
        QVERIFY(h->selectedEdgeIDs().isEmpty());
    }
};

// Runs the suite with a non-GUI application object, so no display is needed.
QTEST_GUILESS_MAIN(InspectionTest)
#include "tst_Inspection.moc"
