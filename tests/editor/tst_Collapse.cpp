/*
 * Exercises three view-state features of MindMapViewModel through EditorHarness on small NamedMap
 * fixtures: folding branches, arrow-key selection moves, and centring on a topic. The collapse
 * tests toggle topics and then ask isHiddenByCollapse about every topic, including cycles, a
 * self-loop, a 200000-long chain and a reparent with its undo. A pair of toggles is shown to leave
 * the map, the tree generation, the undo stack and the dirty flag untouched. The movement tests
 * place topics relative to a current one at the origin and check the new selection and the canvas
 * offset. The centring tests vary the zoom and where the view size comes from.
 */
#include "EditorTestSupport.h"

// Folding branches away, moving the selection with the arrow keys, centring a topic.
class CollapseTest : public QObject
{
    Q_OBJECT

    using Direction = MindMapViewModel::Direction;

    // R → A → A1 → A2, R → B, and a separate root S.
    static NamedMap tree()
    {
        NamedMap m;
        m.topic("R").topic("A").topic("A1").topic("A2").topic("B").topic("S");
        m.edge("R", "A").edge("A", "A1").edge("A1", "A2").edge("R", "B");
        return m;
    }

    // Walks the topics in map order, so each expected list in visibility_data must follow creation
    // order (R, A, A1, A2, B, S) or QCOMPARE fails even when the set is right.
    static QStringList hidden(const MindMapViewModel &vm)
    {
        QStringList out;
        for (const Node &n : vm.mindMap().nodes)
            if (vm.isHiddenByCollapse(n.id))
                out << n.title;
        return out;
    }

private slots:
    void visibility_data()
    {
        QTest::addColumn<QStringList>("collapsed");
        QTest::addColumn<QStringList>("hidden");
        // S stands in no row because it is a separate root that no collapse here reaches.
        QTest::newRow("nothing") << QStringList {} << QStringList {};
        QTest::newRow("root hides its whole branch") << QStringList { "R" } << QStringList { "A", "A1", "A2", "B" };
        // A collapsed topic stays visible itself; only what lies below it is hidden.
        QTest::newRow("inner topic") << QStringList { "A1" } << QStringList { "A2" };
        QTest::newRow("leaf hides nothing") << QStringList { "B" } << QStringList {};
        // A is already hidden by R, so also collapsing A adds nothing to the list.
        QTest::newRow("collapsed inside a collapsed branch")
            << QStringList { "R", "A" } << QStringList { "A", "A1", "A2", "B" };
        // Only A is toggled here, once, which leaves the same state as collapsing A, collapsing R
        // and then expanding R.
        QTest::newRow("inner one left after expanding the outer") << QStringList { "A" } << QStringList { "A1", "A2" };
    }
    void visibility()
    {
        QFETCH(QStringList, collapsed);
        QFETCH(QStringList, hidden);
        const NamedMap m = tree();
        EditorHarness h(m.map);
        // Each name is toggled once, in order; a name listed twice would expand again and cancel
        // itself.
        for (const QString &c : collapsed)
            h->toggleCollapse(m[c]);
        QCOMPARE(CollapseTest::hidden(*h), hidden);
    }

    // Collapsing is view state only: after a toggle pair the map equals the copy taken before, the
    // generation is unchanged, nothing is on the undo stack, the model is not dirty and the
    // collapsed set is empty again.
    void toggleIsViewStateOnly()
    {
        const NamedMap m = tree();
        EditorHarness h(m.map);
        const MindMap before = h->mindMap();
        const quint64 generation = h->treeGeneration();
        h->toggleCollapse(m["R"]);
        QVERIFY(h->isHiddenByCollapse(m["A"]));
        h->toggleCollapse(m["R"]);
        QVERIFY(!h->isHiddenByCollapse(m["A"]));
        QVERIFY(h->collapsedNodeIDs().isEmpty());
        QCOMPARE(h->mindMap(), before);
        QCOMPARE(h->treeGeneration(), generation);
        QVERIFY(h->undoStack().isEmpty());
        QVERIFY(!h->isDirty());
    }

    // Each topic's fold is kept on its own. A1 stays folded while R hides it, so once R is
    // expanded again A1 is visible but A2 is still hidden.
    void expandingOuterKeepsInnerFolded()
    {
        const NamedMap m = tree();
        EditorHarness h(m.map);
        h->toggleCollapse(m["A1"]);
        h->toggleCollapse(m["R"]);
        QVERIFY(h->isHiddenByCollapse(m["A1"]));
        h->toggleCollapse(m["R"]);
        QVERIFY(!h->isHiddenByCollapse(m["A1"]));
        QVERIFY(h->isHiddenByCollapse(m["A2"]));
    }

    // Hiding follows the current tree rather than a snapshot: reparenting B under the folded A
    // hides it, and undoing the reparent shows it again.
    void followsEditsOfTheMap()
    {
        const NamedMap m = tree();
        EditorHarness h(m.map);
        h->toggleCollapse(m["A"]);
        QVERIFY(!h->isHiddenByCollapse(m["B"]));
        h->reparent(m["B"], m["A"]);
        QVERIFY(h->isHiddenByCollapse(m["B"]));
        h->undo();
        QVERIFY(!h->isHiddenByCollapse(m["B"]));
    }

    // X and Y form a two-topic cycle and Z has a self-loop; collapsing X and Z must still finish
    // and return an answer.
    void cyclesEnd()
    {
        NamedMap m;
        m.topic("X").topic("Y").topic("Z").edge("X", "Y").edge("Y", "X").edge("Z", "Z");
        EditorHarness h(m.map);
        h->toggleCollapse(m["X"]);
        h->toggleCollapse(m["Z"]);
        QVERIFY(h->isHiddenByCollapse(m["Y"]));
        QVERIFY(h->isHiddenByCollapse(m["X"])); // its own ancestor through the cycle
        // Z is hidden through its own self-edge.
        QVERIFY(h->isHiddenByCollapse(m["Z"]));
    }

    // A chain of 200000 topics, so the ancestor walk is tested on a very deep tree, not only on
    // shallow ones.
    void deepChain()
    {
        NamedMap m;
        m.topic("0");
        for (int i = 1; i < 200000; ++i)
            m.topic(QString::number(i)).edge(QString::number(i - 1), QString::number(i));
        EditorHarness h(m.map);
        h->toggleCollapse(m["1"]);
        QVERIFY(h->isHiddenByCollapse(m["199999"]));
        // The collapsed topic itself stays visible even at this depth.
        QVERIFY(!h->isHiddenByCollapse(m["1"]));
    }

    void moveSelection_data()
    {
        QTest::addColumn<QList<Point>>("others"); // the current topic is at (0, 0)
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("expected"); // index into others, -1: nothing
        // Index 0 lies straight right at distance 200, index 1 is nearer at (150, 60) but off the
        // axis, and index 2 lies almost straight down. No topic has a negative x or y, so left and
        // up find nothing.
        const QList<Point> spread { { 200, 0 }, { 150, 60 }, { 5, 300 } };
        QTest::newRow("right: straight beats near but aside") << spread << int(Direction::right) << 0;
        QTest::newRow("down") << spread << int(Direction::down) << 2;
        QTest::newRow("left: nothing") << spread << int(Direction::left) << -1;
        QTest::newRow("up: nothing") << spread << int(Direction::up) << -1;
        // For right, an x offset of 8 and one of exactly 10 both fall inside the dead zone, even
        // though (10, 0) lies straight along the axis.
        QTest::newRow("within 10 along the axis is never a target")
            << QList<Point> { { 8, 500 }, { 10, 0 } } << int(Direction::right) << -1;
        QTest::newRow("just over 10") << QList<Point> { { 10.5, 0 } } << int(Direction::right) << 0;
        // (100, 30) and (100, -30) are mirror images, so they score alike and the one earlier in
        // the map is chosen.
        QTest::newRow("equal scores: the earlier topic")
            << QList<Point> { { 100, 30 }, { 100, -30 } } << int(Direction::right) << 0;
        // Screen coordinates are used, so up means decreasing y and picks (0, -100).
        QTest::newRow("up goes to negative y") << QList<Point> { { 0, 100 }, { 0, -100 } } << int(Direction::up) << 1;
        // (-50, 40) wins over (-300, 0) although it is off the axis, so nearness can outweigh
        // straightness when the gap is large.
        QTest::newRow("left") << QList<Point> { { -50, 40 }, { -300, 0 } } << int(Direction::left) << 0;
    }
    void moveSelection()
    {
        QFETCH(QList<Point>, others);
        QFETCH(int, direction);
        QFETCH(int, expected);
        NamedMap m;
        m.topic("current", 0, 0);
        for (qsizetype i = 0; i < others.size(); ++i)
            m.topic(QString::number(i), others.at(i).x, others.at(i).y);
        EditorHarness h(m.map);
        h->setSelectedNodeIDs(OrderedIdSet { m["current"] });
        // A made-up edge id is selected so the test can check that a successful move clears the
        // edge selection.
        h->setSelectedEdgeIDs(OrderedIdSet { QUuid::createUuid() });
        const bool moved = h->moveSelection(Direction(direction));
        QCOMPARE(moved, expected >= 0);
        if (expected < 0) {
            QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { m["current"] });
            return;
        }
        QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { m[QString::number(expected)] });
        QVERIFY(h->selectedEdgeIDs().isEmpty());
        const Point p = others.at(expected);
        // The move also centres the target. Offset is 400 - x, 300 - y; for example, a target at
        // (200, 0) gives (200, 300).
        QCOMPARE(h->canvasOffset(), QSizeF(400 - p.x, 300 - p.y));
    }

    // near at (100, 0) is folded under P, so moving right must skip it and land on far at 300
    // rather than on P at 500.
    void moveSkipsHiddenTopics()
    {
        NamedMap m;
        m.topic("current", 0, 0).topic("P", 500, 0).topic("near", 100, 0).topic("far", 300, 0).edge("P", "near");
        EditorHarness h(m.map);
        h->toggleCollapse(m["P"]);
        h->setSelectedNodeIDs(OrderedIdSet { m["current"] });
        QVERIFY(h->moveSelection(Direction::right));
        QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { m["far"] });
    }

    // With nothing selected, or with a selected id that names no topic, every direction returns
    // false and the canvas offset stays at zero.
    void moveWithoutSelection()
    {
        NamedMap m;
        m.topic("current", 0, 0).topic("L", -100, 0).topic("R", 100, 0).topic("U", 0, -100).topic("D", 0, 100);
        EditorHarness h(m.map);
        for (const Direction d : { Direction::left, Direction::right, Direction::up, Direction::down }) {
            h->setSelectedNodeIDs({});
            QVERIFY(!h->moveSelection(d));
            h->setSelectedNodeIDs(OrderedIdSet { QUuid::createUuid() }); // names no topic
            QVERIFY(!h->moveSelection(d));
        }
        QCOMPARE(h->canvasOffset(), QSizeF(0, 0));
    }

    void centerOnNode_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<std::optional<QSizeF>>("known");
        QTest::addColumn<std::optional<Size>>("given");
        QTest::addColumn<QSizeF>("offset");
        QTest::newRow("default view, zoom 1")
            << 1.0 << std::optional<QSizeF>() << std::optional<Size>() << QSizeF(0, 0);
        QTest::newRow("default view, zoom 2")
            << 2.0 << std::optional<QSizeF>() << std::optional<Size>() << QSizeF(-400, -300);
        // The last known size of 1000 by 1000 gives (500 - 400, 500 - 300).
        QTest::newRow("last known size") << 1.0 << std::optional<QSizeF>(QSizeF(1000, 1000)) << std::optional<Size>()
                                         << QSizeF(100, 200);
        // The size passed to centerOnNode overrides the remembered one: (100 - 400, 50 - 300).
        QTest::newRow("given size wins") << 1.0 << std::optional<QSizeF>(QSizeF(1000, 1000))
                                         << std::optional<Size>(Size(200, 100)) << QSizeF(-300, -250);
    }
    void centerOnNode()
    {
        QFETCH(double, zoom);
        QFETCH(std::optional<QSizeF>, known);
        QFETCH(std::optional<Size>, given);
        QFETCH(QSizeF, offset);
        EditorHarness h; // its root is at (400, 300)
        h->setCanvasZoom(zoom);
        h->lastKnownCanvasSize = known;
        h->centerOnNode(h->mindMap().nodes.first().id, given);
        QCOMPARE(h->canvasOffset(), offset);
        // Centring moves only the offset and leaves the zoom as set.
        QCOMPARE(h->canvasZoom(), zoom);
    }

    // An id that names no topic leaves the offset where it was set.
    void centerOnMissingTopicDoesNothing()
    {
        EditorHarness h;
        h->setCanvasOffset(QSizeF(7, 8));
        h->centerOnNode(QUuid::createUuid());
        QCOMPARE(h->canvasOffset(), QSizeF(7, 8));
    }
};

// Runs as a core application with no GUI, which is enough because only the view model is tested.
QTEST_GUILESS_MAIN(CollapseTest)
#include "tst_Collapse.moc"
