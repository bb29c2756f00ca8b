#include "EditorTestSupport.h"

// Selection, deletion of what is selected, and regions.
class SelectionTest : public QObject
{
    Q_OBJECT

private slots:
    void selectNodeReplacesOrAdds()
    {
        EditorHarness h;
        const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), e = QUuid::createUuid();
        h->selectEdge(e, false);
        h->setSelectedRegionID(QUuid::createUuid());
        h->selectNode(a, true);
        QCOMPARE(h->selectedEdgeIDs(), OrderedIdSet { e });
        QVERIFY(h->selectedRegionID().isNull());
        h->selectNode(b, true);
        h->selectNode(a, true); // adding never removes nor reorders
        QCOMPARE(h->selectedNodeIDs(), (OrderedIdSet { a, b }));
        QCOMPARE(h->selectedNodeIDs().first(), a);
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
        h->deleteSelection();
        QVERIFY(h->undoStack().isEmpty());
        QVERIFY(!h->isDirty());
    }

    void deleteParentKeepsChildrenAsRoots()
    {
        NamedMap m;
        m.topic("P").topic("C1").topic("C2").topic("X").edge("P", "C1").edge("P", "C2");
        Relationship r { QUuid::createUuid(), m["X"], m["P"], {}, "#888888", {} };
        m.map.relationships.append(r);
        EditorHarness h(m.map);
        const MindMap before = h->mindMap();
        h->selectNode(m["P"], false);
        h->deleteSelection();
        CHECK_MAP(*h);
        QCOMPARE(h->mindMap().nodes.size(), 3);
        QVERIFY(h->mindMap().edges.isEmpty() && h->mindMap().relationships.isEmpty());
        QVERIFY(h->treeInfo().roots.contains(m["C1"]));
        QVERIFY(h->selectedNodeIDs().isEmpty());
        QCOMPARE(h->undoStack().size(), 1);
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
        h->createRegion(Point(0, 0));
        h.advance(1000);
        QVERIFY(h->mindMap().updatedAt != h.clock);
        if (selection == "topic")
            h->selectNode(m["C"], false);
        else if (selection == "edge")
            h->selectEdge(h->mindMap().edges.first().id, false);
        h->deleteSelection();
        CHECK_MAP(*h);
        QCOMPARE(h->mindMap().updatedAt, h.clock);
        QCOMPARE(h->mindMap().regions.size(), selection == "region" ? 0 : 1);
        QCOMPARE(h->mindMap().edges.size(), selection == "region" ? 1 : 0);
        QVERIFY(h->selectedRegionID().isNull());
        QVERIFY(h->selectedNodeIDs().isEmpty() && h->selectedEdgeIDs().isEmpty());
        QCOMPARE(h->undoStack().size(), 2);
        h->createRegion();
        h.advance(1000);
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
        QVERIFY(!h->handleKeyDown(Qt::Key_Delete, Qt::NoModifier));
        QCOMPARE(h->mindMap().edges.size(), 1);
        QVERIFY(h->undoStack().isEmpty());
        h->deleteSelection();
        QVERIFY(h->mindMap().edges.isEmpty());
        h->undo();
        h->selectNode(m["C"], false);
        QVERIFY(h->handleKeyDown(Qt::Key_Delete, Qt::NoModifier));
        QCOMPARE(h->mindMap().nodes.size(), 1);
    }

    void regionRect_data()
    {
        QTest::addColumn<QList<Point>>("selected");
        QTest::addColumn<std::optional<Point>>("at");
        QTest::addColumn<Rect>("expected");
        QTest::newRow("two topics") << QList<Point> { { 100, 100 }, { 300, 200 } } << std::optional<Point>()
                                    << Rect(20, 0, 360, 280);
        QTest::newRow("one topic") << QList<Point> { { 400, 300 } } << std::optional<Point>()
                                   << Rect(320, 200, 160, 180);
        QTest::newRow("at a point") << QList<Point> {} << std::optional<Point>(Point(500, 400))
                                    << Rect(350, 300, 300, 200);
        QTest::newRow("no point") << QList<Point> {} << std::optional<Point>() << Rect(250, 200, 300, 200);
    }
    void regionRect()
    {
        QFETCH(QList<Point>, selected);
        QFETCH(std::optional<Point>, at);
        QFETCH(Rect, expected);
        MindMap map(MindMap::Blank {});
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
        h->setSelectedNodeIDs(OrderedIdSet { QUuid::createUuid() });
        h->createRegion();
        QVERIFY(h->mindMap().regions.isEmpty());
        QCOMPARE(h->undoStack().size(), 0);
    }

    // An edit that names only missing things changes nothing (no undo step, no dirty mark) but
    // drops the missing ids from the selection, so no command stays enabled for them; ids of
    // things that exist stay selected.
    void refusedEditsDropMissingIds_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("keepsExisting"); // an existing topic is selected beside the ghost
        QTest::newRow("delete a selection of a missing topic") << "deleteSelection" << false;
        QTest::newRow("delete a selection of a missing edge and region") << "deleteGhostEdgeAndRegion" << false;
        QTest::newRow("region around missing topics") << "createRegion" << false;
        QTest::newRow("delete a selected missing region") << "deleteRegion" << false;
        QTest::newRow("label of a selected missing region") << "setRegionLabel" << false;
        QTest::newRow("title of a selected missing topic") << "updateNodeTitle" << true;
        QTest::newRow("notes of a selected missing topic") << "updateNodeNotes" << true;
        QTest::newRow("badge of a selected missing topic") << "setBadge" << true;
        QTest::newRow("delete a selected missing topic on the canvas") << "deleteNode" << true;
        QTest::newRow("move selected missing topics") << "moveNodes" << false;
        QTest::newRow("style of a selected missing edge") << "updateEdgeStyle" << false;
    }
    void refusedEditsDropMissingIds()
    {
        QFETCH(QString, operation);
        QFETCH(bool, keepsExisting);
        NamedMap m;
        m.topic("A").topic("B").edge("A", "B");
        EditorHarness h(m.map);
        const MindMap before = h->mindMap();
        const QUuid ghost = QUuid::createUuid();
        const QUuid ghostEdge = QUuid::createUuid();
        const QUuid ghostRegion = QUuid::createUuid();
        h->selectNode(ghost, false);
        if (keepsExisting)
            h->selectNode(m["A"], true);
        if (operation == "deleteGhostEdgeAndRegion" || operation == "updateEdgeStyle")
            h->selectEdge(ghostEdge, false);
        if (operation == "deleteGhostEdgeAndRegion" || operation.contains("Region"))
            h->setSelectedRegionID(ghostRegion);

        if (operation == "deleteSelection" || operation == "deleteGhostEdgeAndRegion")
            h->deleteSelection();
        else if (operation == "createRegion")
            h->createRegion();
        else if (operation == "deleteRegion")
            h->deleteRegion(ghostRegion);
        else if (operation == "setRegionLabel")
            h->setRegionLabel(ghostRegion, QStringLiteral("x"));
        else if (operation == "updateNodeTitle")
            h->updateNodeTitle(ghost, QStringLiteral("x"));
        else if (operation == "updateNodeNotes")
            h->updateNodeNotes(ghost, QStringLiteral("x"));
        else if (operation == "setBadge")
            h->setBadge(ghost, Badge::done);
        else if (operation == "deleteNode")
            h->deleteNode(ghost);
        else if (operation == "moveNodes")
            h->moveNodes({ ghost }, Point(10, 10));
        else if (operation == "updateEdgeStyle")
            h->updateEdgeStyle(ghostEdge, EdgeStyle {});

        CHECK_MAP(*h);
        QCOMPARE(h->mindMap(), before);
        QVERIFY(h->undoStack().isEmpty());
        QVERIFY(!h->isDirty());
        QCOMPARE(h->selectedNodeIDs(), keepsExisting ? OrderedIdSet { m["A"] } : OrderedIdSet {});
        QVERIFY(h->selectedEdgeIDs().isEmpty());
        QVERIFY(h->selectedRegionID().isNull());
    }

    void regionPaletteCycles()
    {
        EditorHarness h;
        QStringList colours;
        for (int i = 0; i < 8; ++i) {
            h->createRegion();
            colours << h->mindMap().regions.last().color;
        }
        QCOMPARE(colours.first(), QStringLiteral("#7C4DFF"));
        QCOMPARE(colours.at(6), QStringLiteral("#9CCC65"));
        QCOMPARE(colours.at(7), QStringLiteral("#7C4DFF"));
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
        const QUuid second = h->selectedRegionID();
        h->deleteRegion(first);
        QCOMPARE(h->selectedRegionID(), second);
        h->deleteRegion(second);
        QVERIFY(h->selectedRegionID().isNull());
        const qsizetype steps = h->undoStack().size();
        h->deleteRegion(QUuid::createUuid()); // names nothing: no undo step
        QCOMPARE(h->undoStack().size(), steps);
    }
};

QTEST_GUILESS_MAIN(SelectionTest)
#include "tst_Selection.moc"
