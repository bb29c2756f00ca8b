/*
 * Checks the editor's link commands through the view model. These cover making tree edges, making
 * relationships, reparenting, moving an edge's ends, bending edges and relationships, styling and
 * deleting them, and the branch-creation mode that connect ends. Most slots build the small tree R
 * to A to B, R to C, plus a free root F. They issue commands that the editor must either refuse,
 * with no change, no snapshot and no dirty flag, or carry out as one undo step that keeps the tree
 * data consistent. Refused and accepted cases are often mixed in one slot, with the undo stack
 * size showing which calls changed the map.
 */
#include "EditorTestSupport.h"
#include "model/Theme.h"

// Reparenting, connecting, relationships, edge reconnection, bends, styles and branch mode.
class LinksTest : public QObject
{
    Q_OBJECT

    // R -> A -> B, R -> C, and a free root F.
    static NamedMap tree()
    {
        NamedMap m;
        // Topics take default positions; only the links matter here.
        m.topic("R").topic("A").topic("B").topic("C").topic("F");
        m.edge("R", "A").edge("A", "B").edge("R", "C");
        return m;
    }

    static qsizetype edgeIndex(const MindMapViewModel &vm, const QUuid &from, const QUuid &to)
    {
        // Yields -1 when no edge joins the pair, which callers test with `< 0`.
        return vm.mindMap().edges.indexWhere([&](const Edge &e) { return e.from == from && e.to == to; });
    }

private slots:
    // Each row is a link the editor must refuse: to itself, duplicating an edge, to or from an
    // unknown id, under its current parent, or under its own descendant.
    void refusedLinksChangeNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("connect to itself") << "connect"
                                           << "A"
                                           << "A";
        QTest::newRow("connect existing edge") << "connect"
                                               << "R"
                                               << "A";
        QTest::newRow("connect unknown") << "connect"
                                         << "A"
                                         << "ghost";
        QTest::newRow("reparent to itself") << "reparent"
                                            << "A"
                                            << "A";
        QTest::newRow("reparent under current parent") << "reparent"
                                                       << "A"
                                                       << "R";
        QTest::newRow("reparent under descendant") << "reparent"
                                                   << "A"
                                                   << "B";
        QTest::newRow("reparent under unknown") << "reparent"
                                                << "A"
                                                << "ghost";
        QTest::newRow("reparent unknown topic") << "reparent"
                                                << "ghost"
                                                << "A";
        QTest::newRow("relationship to itself") << "relationship"
                                                << "A"
                                                << "A";
        QTest::newRow("relationship to unknown") << "relationship"
                                                 << "ghost"
                                                 << "A";
    }
    void refusedLinksChangeNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, first);
        QFETCH(QString, second);
        NamedMap m = tree();
        // "ghost" gets an id with no topic, so rows can name a topic that does not exist.
        m.ids.insert("ghost", QUuid::createUuid());
        EditorHarness h(m.map);
        // With A selected, branch mode starts from A; a refused link must leave both the mode and
        // its source untouched.
        h->setSelectedNodeIDs(OrderedIdSet { m["A"] });
        h->beginEdgeCreation();
        const MindMap before = h->mindMap();
        if (operation == "connect")
            h->connect(m[first], m[second]);
        else if (operation == "reparent")
            h->reparent(m[first], m[second]);
        else
            h->addRelationship(m[first], m[second]);
        QCOMPARE(h->mindMap(), before);
        QVERIFY(h->undoStack().isEmpty());
        QVERIFY(!h->isDirty());
        QVERIFY(h->isEdgeCreationMode());
        QCOMPARE(h->edgeCreationSourceID(), m["A"]);
    }

    void connectMakesThemedEdgeAndEndsBranchMode()
    {
        NamedMap m = tree();
        EditorHarness h(m.map);
        h->beginEdgeCreation();
        QVERIFY(h->isEdgeCreationMode());
        // With nothing selected, branch mode starts with no source.
        QVERIFY(h->edgeCreationSourceID().isNull());
        // F is a root with no parent, so C to F becomes a tree edge.
        h->connect(m["C"], m["F"]);
        CHECK_MAP(*h);
        const qsizetype i = edgeIndex(*h, m["C"], m["F"]);
        QVERIFY(i >= 0);
        const Edge &made = h->mindMap().edges.at(i);
        // A new edge takes its colour from the current theme and otherwise uses a fixed look:
        // solid, triangle arrowhead, taper from 6 to 2 with quadratic-in easing, no label and no
        // bend.
        QCOMPARE(made.style.color, h->currentTheme().edgeColor);
        QVERIFY(!made.style.dashed);
        QCOMPARE(made.style.arrowHead, EdgeStyle::ArrowHead::triangle);
        QCOMPARE(made.style.taper, (EdgeStyle::TaperConfig { 6, 2, EdgeStyle::TaperEasing::quadraticIn }));
        QVERIFY(made.label.isEmpty() && !made.controlPointOffset);
        QVERIFY(!h->isEdgeCreationMode());
        QCOMPARE(h->undoStack().size(), 1);
    }

    // C to B is refused as an edge because B already has parent A; B to R is refused because R
    // lies above B, so the edge would close a loop. Both become relationships instead.
    void secondParentOrCycleBecomesRelationship_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::newRow("target has a parent") << "C"
                                             << "B";
        QTest::newRow("source below target") << "B"
                                             << "R";
    }
    void secondParentOrCycleBecomesRelationship()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        NamedMap m = tree();
        EditorHarness h(m.map);
        h->setSelectedNodeIDs(OrderedIdSet { m[source] });
        h->beginEdgeCreation();
        const qsizetype edges = h->mindMap().edges.size();
        h->connect(m[source], m[target]);
        CHECK_MAP(*h);
        QCOMPARE(h->mindMap().edges.size(), edges);
        QCOMPARE(h->mindMap().relationships.size(), 1);
        const Relationship &r = h->mindMap().relationships.first();
        QCOMPARE(r.from, m[source]);
        QCOMPARE(r.to, m[target]);
        QCOMPARE(r.color, QStringLiteral("#888888"));
        QVERIFY(r.label.isEmpty() && !r.controlPointOffset);
        QVERIFY(h->isEdgeCreationMode()); // only a new edge ends branch mode
        // The same relationship again is refused: the count stays 1 and no step is added.
        h->connect(m[source], m[target]);
        QCOMPARE(h->mindMap().relationships.size(), 1);
        QCOMPARE(h->undoStack().size(), 1);
        h->connect(m[target], m[source]); // the other direction follows the same rules on its own
        QCOMPARE(h->mindMap().edges.size(), edges);
        QCOMPARE(h->mindMap().relationships.size(), 2);
        QCOMPARE(h->mindMap().relationships.last().from, m[target]);
    }

    void reparentMovesTheTopic()
    {
        NamedMap m = tree();
        EditorHarness h(m.map);
        // Moving B under C removes A to B and adds C to B.
        h->reparent(m["B"], m["C"]);
        CHECK_MAP(*h);
        QVERIFY(edgeIndex(*h, m["A"], m["B"]) < 0);
        QVERIFY(edgeIndex(*h, m["C"], m["B"]) >= 0);
        // F has no parent, so reparenting it only adds B to F.
        h->reparent(m["F"], m["B"]); // a root
        CHECK_MAP(*h);
        QCOMPARE(h->treeInfo().parent.value(m["F"]), m["B"]);
        // Each reparent was one step, so two undos restore the original map.
        h->undo();
        h->undo();
        CHECK_MAP(*h);
        QCOMPARE(h->mindMap(), m.map);
    }

    void reparentReplacesEveryIncomingEdge()
    {
        NamedMap m = tree();
        // Gives B two parents, A and C.
        m.edge("C", "B"); // only possible in a loaded document
        EditorHarness h(m.map);
        // Every incoming edge of B is replaced, so exactly one edge, F to B, ends at B afterwards.
        h->reparent(m["B"], m["F"]);
        CHECK_MAP(*h);
        QCOMPARE(std::count_if(h->mindMap().edges.begin(), h->mindMap().edges.end(),
                     [&](const Edge &e) { return e.to == m["B"]; }),
            1);
    }

    void isDescendant()
    {
        NamedMap m = tree();
        MindMapViewModel vm(m.map);
        // The first argument is tested for lying below the second: B is below R, not the reverse.
        QVERIFY(vm.isDescendant(m["B"], m["R"]));
        QVERIFY(!vm.isDescendant(m["R"], m["B"]));
        // In a tree a topic is not its own descendant.
        QVERIFY(!vm.isDescendant(m["A"], m["A"]));
        NamedMap cycle;
        cycle.topic("X").topic("Y").edge("X", "Y").edge("Y", "X");
        MindMapViewModel cyclic(cycle.map);
        // In the loop X to Y to X, the walk from X comes back to X.
        QVERIFY(cyclic.isDescendant(cycle["X"], cycle["X"]));
        QVERIFY(!cyclic.isDescendant(QUuid::createUuid(), cycle["X"])); // the walk ends
    }

    void reconnectTarget()
    {
        NamedMap m = tree();
        EditorHarness h(m.map);
        const Edge ab = h->mindMap().edges.at(edgeIndex(*h, m["A"], m["B"]));
        // Each call below is refused: C already has a parent, B and A are the edge's own ends, R
        // lies above A, the id names nothing, and the copy's id matches no stored edge.
        h->reconnectEdgeTarget(ab, m["C"]); // C has a parent
        h->reconnectEdgeTarget(ab, m["B"]); // its own target
        h->reconnectEdgeTarget(ab, m["A"]); // its own source
        h->reconnectEdgeTarget(ab, m["R"]); // a root above the edge's source: a cycle
        h->reconnectEdgeTarget(ab, QUuid::createUuid()); // no such topic
        Edge stale = ab;
        stale.id = QUuid::createUuid();
        h->reconnectEdgeTarget(stale, m["F"]); // no stored edge
        QVERIFY(h->undoStack().isEmpty());
        // Moving the end of A to B onto F makes F A's child and leaves B a root.
        h->reconnectEdgeTarget(ab, m["F"]);
        CHECK_MAP(*h);
        QCOMPARE(h->treeInfo().parent.value(m["F"]), m["A"]);
        QVERIFY(h->treeInfo().roots.contains(m["B"]));
    }

    // The canvas passes the edge as it drew it; the ends that count are the stored ones.
    void reconnectReadsTheStoredEdge()
    {
        NamedMap m = tree();
        m.topic("G").edge("F", "G");
        EditorHarness h(m.map);
        Edge drawn = h->mindMap().edges.at(edgeIndex(*h, m["A"], m["B"]));
        // Judged by the stale `to` of A, the new edge R to A would duplicate one that exists;
        // judged by the stored `to` of B, R to B is new. The call succeeds, so the stored end is
        // the one read.
        drawn.to = m["A"]; // stale: R -> A exists, R -> B does not
        h->reconnectEdgeSource(drawn, m["R"]);
        QCOMPARE(h->treeInfo().parent.value(m["B"]), m["R"]);
        drawn = h->mindMap().edges.at(edgeIndex(*h, m["R"], m["B"]));
        // With G as source, F lies above G and the move would loop; with the stored R it is
        // allowed, so F becomes R's child.
        drawn.from = m["G"]; // stale: G lies below F, R does not
        h->reconnectEdgeTarget(drawn, m["F"]);
        CHECK_MAP(*h);
        QCOMPARE(h->treeInfo().parent.value(m["F"]), m["R"]);
        // Two accepted reconnects make two steps.
        QCOMPARE(h->undoStack().size(), 2);
    }

    // One row per link command that changes the map; each must stamp the time, mark dirty and add
    // one step.
    void changesSetUpdatedAt_data()
    {
        QTest::addColumn<QString>("operation");
        for (const char *op : { "reparent", "connect", "connect to a parented topic", "relationship",
                 "reconnect source", "reconnect target", "edge bend", "relationship bend", "edge style", "delete edge",
                 "delete relationship" })
            QTest::newRow(op) << QString::fromLatin1(op);
    }
    void changesSetUpdatedAt()
    {
        QFETCH(QString, operation);
        NamedMap m = tree();
        // A relationship B–C for the relationship bend and delete rows to act on.
        m.map.relationships.append(Relationship { QUuid::createUuid(), m["B"], m["C"], {}, "#888888", {} });
        EditorHarness h(m.map);
        // Jumping the clock a minute means `updatedAt` equals the clock only if the command
        // stamped it.
        h.advance(60000);
        const Edge ab = h->mindMap().edges.at(edgeIndex(*h, m["A"], m["B"]));
        if (operation == "reparent")
            h->reparent(m["F"], m["C"]);
        else if (operation == "connect")
            h->connect(m["C"], m["F"]);
        else if (operation == "connect to a parented topic")
            h->connect(m["C"], m["B"]);
        else if (operation == "relationship")
            h->addRelationship(m["F"], m["A"]);
        else if (operation == "reconnect source")
            h->reconnectEdgeSource(ab, m["C"]);
        else if (operation == "reconnect target")
            h->reconnectEdgeTarget(ab, m["F"]);
        else if (operation == "edge bend")
            h->setEdgeControlOffset(ab.id, Point(1, 2));
        else if (operation == "relationship bend")
            h->setRelationshipControlOffset(h->mindMap().relationships.first().id, Point(1, 2));
        else if (operation == "edge style")
            h->updateEdgeStyle(ab.id, EdgeStyle {});
        else if (operation == "delete edge")
            h->deleteEdge(ab.id);
        else
            h->deleteRelationship(h->mindMap().relationships.first().id);
        QCOMPARE(h->mindMap().updatedAt, h.clock);
        QVERIFY(h->isDirty());
        QCOMPARE(h->undoStack().size(), 1);
        CHECK_MAP(*h);
    }

    void reconnectTargetRefusesCycles()
    {
        NamedMap m;
        m.topic("P").topic("Q").topic("S").edge("P", "Q");
        // Gives S to P to Q with S a root.
        m.map.edges.append(Edge::make(m["S"], m["P"]));
        // S -> P -> Q; moving the end of S -> P onto the root S itself or above it would loop.
        EditorHarness h(m.map);
        const Edge sp = h->mindMap().edges.last();
        // Moving the end onto S would make S its own child, so the call is refused and nothing is
        // recorded.
        h->reconnectEdgeTarget(sp, m["S"]);
        QVERIFY(h->undoStack().isEmpty());
        CHECK_MAP(*h);
    }

    void reconnectSource()
    {
        NamedMap m = tree();
        EditorHarness h(m.map);
        const Edge ab = h->mindMap().edges.at(edgeIndex(*h, m["A"], m["B"]));
        // Each call below is refused: A to B already exists, B to B links a topic to itself, B
        // under A would loop, and the last id names nothing.
        h->reconnectEdgeSource(ab, m["A"]); // its own source: the edge exists
        h->reconnectEdgeSource(ab, m["B"]); // a self-link
        const Edge ra = h->mindMap().edges.at(edgeIndex(*h, m["R"], m["A"]));
        h->reconnectEdgeSource(ra, m["B"]); // B lies below A: a cycle
        h->reconnectEdgeSource(ab, QUuid::createUuid());
        QVERIFY(h->undoStack().isEmpty());
        // Moving the start of A to B onto C makes C B's parent.
        h->reconnectEdgeSource(ab, m["C"]);
        CHECK_MAP(*h);
        QCOMPARE(h->treeInfo().parent.value(m["B"]), m["C"]);
    }

    void bendsAreThrottled()
    {
        NamedMap m = tree();
        EditorHarness h(m.map);
        const QUuid edge = h->mindMap().edges.first().id;
        h->setEdgeControlOffset(edge, Point(10, 5));
        h.advance(100);
        // Within 100 ms the second bend folds into the first step, though the offset still updates
        // to (20, 5).
        h->setEdgeControlOffset(edge, Point(20, 5));
        QCOMPARE(h->undoStack().size(), 1);
        QCOMPARE(h->mindMap().edges.first().controlPointOffset, std::optional<Point>(Point(20, 5)));
        // After 600 ms a new bend takes its own step; `nullopt` clears the bend.
        h.advance(600);
        h->setEdgeControlOffset(edge, std::nullopt);
        QVERIFY(!h->mindMap().edges.first().controlPointOffset);
        QCOMPARE(h->undoStack().size(), 2);
        // Bending an unknown edge or relationship adds no step.
        h->setEdgeControlOffset(QUuid::createUuid(), Point(1, 1));
        h->setRelationshipControlOffset(QUuid::createUuid(), Point(1, 1));
        QCOMPARE(h->undoStack().size(), 2);
        h->addRelationship(m["B"], m["C"]);
        // Moves past the window so the relationship bend is not folded into the relationship's
        // creation step.
        h.advance(600);
        h->setRelationshipControlOffset(h->mindMap().relationships.first().id, Point(3, 4));
        QCOMPARE(h->mindMap().relationships.first().controlPointOffset, std::optional<Point>(Point(3, 4)));
    }

    void styleAndDeletion()
    {
        NamedMap m = tree();
        EditorHarness h(m.map);
        const QUuid edge = h->mindMap().edges.first().id;
        EdgeStyle dashed = EdgeStyle::standard();
        dashed.dashed = true;
        // An unknown edge id leaves history untouched.
        h->updateEdgeStyle(QUuid::createUuid(), dashed);
        QVERIFY(h->undoStack().isEmpty());
        h->updateEdgeStyle(edge, dashed);
        QCOMPARE(h->mindMap().edges.first().style, dashed);
        h->selectEdge(edge, false);
        // The first edge is R to A; deleting it drops it from the selection and leaves A a root.
        h->deleteEdge(edge);
        CHECK_MAP(*h);
        QVERIFY(h->selectedEdgeIDs().isEmpty());
        QVERIFY(h->treeInfo().roots.contains(m["A"]));
        const qsizetype steps = h->undoStack().size();
        h->deleteEdge(QUuid::createUuid());
        h->deleteRelationship(QUuid::createUuid());
        QCOMPARE(h->undoStack().size(), steps); // an id that names nothing deletes nothing
        h->undo(); // the deleted edge is back, selected again, then removed behind the editor's back
        h->selectEdge(edge, false);
        // Redo removes the edge again, and the selection made in between must lose it.
        h->redo();
        QVERIFY(h->selectedEdgeIDs().isEmpty()); // the edge the redo removed leaves the selection
        // The edge is already gone, so this delete adds no step.
        h->deleteEdge(edge);
        QVERIFY(h->selectedEdgeIDs().isEmpty());
        QCOMPARE(h->undoStack().size(), steps);
        h->addRelationship(m["A"], m["C"]);
        h->deleteRelationship(h->mindMap().relationships.first().id);
        QVERIFY(h->mindMap().relationships.isEmpty());
        CHECK_MAP(*h);
    }
};

// Runs the suite with a non-GUI application object, so no display is needed.
QTEST_GUILESS_MAIN(LinksTest)
#include "tst_Links.moc"
