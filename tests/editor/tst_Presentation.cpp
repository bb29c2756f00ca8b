/*
 * Checks presentation mode, which visits the map's topics in a fixed order. The order is built
 * when presenting starts. Next and previous move an index through this order with wraparound, and
 * each step selects the topic at the new index. The tests also check when the order is rebuilt,
 * where the index lands after a rebuild, and what entering and leaving do to the zoom, offset and
 * selection. Each test builds a small map with named topics and runs the editor through its
 * harness.
 */
#include "EditorTestSupport.h"
#include "TestSupport.h"

// Presenting the topics one at a time: the order, stepping and leaving.
class PresentationTest : public QObject
{
    Q_OBJECT

    static QStringList titles(const MindMapViewModel &vm, const QList<QUuid> &ids)
    {
        // Turns ids into titles so an order can be compared against readable lists.
        return TestSupport::strings(ids, [&vm](const QUuid &id) { return topicOf(vm, id).title; });
    }

private slots:
    void order_data()
    {
        QTest::addColumn<QStringList>("topics");
        QTest::addColumn<QStringList>("edges"); // "from>to"
        QTest::addColumn<QStringList>("expected");
        // Each child's subtree comes before the next sibling, so C under A comes ahead of B.
        QTest::newRow("parents before children")
            << QStringList { "R", "A", "B", "C" } << QStringList { "R>A", "R>B", "A>C" }
            << QStringList { "R", "A", "C", "B" };
        QTest::newRow("children in edge order")
            << QStringList { "R", "A", "B" } << QStringList { "R>B", "R>A" } << QStringList { "R", "B", "A" };
        // Roots are taken in map order, so X comes before R even though the edges list R first.
        QTest::newRow("forest: roots in map order") << QStringList { "X", "R", "Xa",
            "Ra" } << QStringList { "R>Ra", "X>Xa" } << QStringList { "X", "Xa", "R", "Ra" };
        // C1 and C2 point at each other and neither is a root, so they go after all the reachable
        // topics, in map order.
        QTest::newRow("cycle without root comes last, in map order") << QStringList { "C1", "R", "C2",
            "A" } << QStringList { "C1>C2", "C2>C1", "R>A" } << QStringList { "R", "A", "C1", "C2" };
        // D is reached first through R and A, and S adds nothing later because D is already in the
        // order.
        QTest::newRow("two parents: visited once")
            << QStringList { "R", "S", "A", "D" } << QStringList { "R>A", "A>D", "S>D" }
            << QStringList { "R", "A", "D", "S" };
    }
    void order()
    {
        QFETCH(QStringList, topics);
        QFETCH(QStringList, edges);
        QFETCH(QStringList, expected);
        NamedMap m;
        for (const QString &t : topics)
            m.topic(t);
        for (const QString &e : edges)
            m.edge(e.section('>', 0, 0), e.section('>', 1, 1));
        EditorHarness h(m.map);
        h->togglePresentation();
        QCOMPARE(titles(*h, h->presentationOrder()), expected);
    }

    // A chain 200000 topics deep must come out whole, ending with its deepest topic.
    void deepChainDoesNotRecurse()
    {
        NamedMap m;
        m.topic("0");
        for (int i = 1; i < 200000; ++i)
            m.topic(QString::number(i)).edge(QString::number(i - 1), QString::number(i));
        EditorHarness h(m.map);
        h->togglePresentation();
        QCOMPARE(h->presentationOrder().size(), 200000);
        QCOMPARE(h->presentationOrder().last(), m["199999"]);
    }

    void enteringSelectsFirstAtZoom()
    {
        NamedMap m;
        m.topic("R", 400, 300).topic("A", 600, 300).edge("R", "A");
        EditorHarness h(m.map);
        // A selected edge is set first so the test can show that entering presentation clears it.
        h->setSelectedEdgeIDs(OrderedIdSet { h->mindMap().edges.first().id });
        h->togglePresentation();
        QVERIFY(h->isPresentationMode());
        QCOMPARE(h->presentationNodeIndex(), 0);
        QCOMPARE(h->currentPresentationNodeID(), m["R"]);
        QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { m["R"] });
        QVERIFY(h->selectedEdgeIDs().isEmpty());
        QCOMPARE(h->canvasZoom(), 1.8);
        // At zoom 1.8 R's screen position is kept: 400 × 1.8 + (400 − 720) gives 400 again, and
        // the same for y with 300.
        QCOMPARE(h->canvasOffset(), QSizeF(400 - 400 * 1.8, 300 - 300 * 1.8));
    }

    void steppingWraps()
    {
        NamedMap m;
        m.topic("R").topic("A").topic("B").edge("R", "A").edge("R", "B");
        EditorHarness h(m.map);
        h->togglePresentation();
        // Stepping back from index 0 wraps to the last topic, B.
        h->presentationPrevious();
        QCOMPARE(h->currentPresentationNodeID(), m["B"]);
        h->presentationNext();
        QCOMPARE(h->currentPresentationNodeID(), m["R"]);
        h->presentationNext();
        QCOMPARE(h->currentPresentationNodeID(), m["A"]);
        QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { m["A"] });
    }

    // Stepping follows (index + 1) mod n and (index + n - 1) mod n from wherever the index
    // stands, also outside the order.
    void steppingFromAnyIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("expected");
        QTest::newRow("next from -1 is the first") << -1 << true << 0;
        // From -1 with three topics, (-1 + 3 - 1) mod 3 gives 1.
        QTest::newRow("previous from -1") << -1 << false << 1;
        QTest::newRow("previous from the first is the last") << 0 << false << 2;
        QTest::newRow("next from the last is the first") << 2 << true << 0;
        QTest::newRow("next from past the end") << 5 << true << 0;
        QTest::newRow("previous from past the end") << 5 << false << 1;
        // (-5 + 1) mod 3 gives 2, so the remainder is taken as non-negative.
        QTest::newRow("next from far below") << -5 << true << 2;
    }
    void steppingFromAnyIndex()
    {
        QFETCH(int, index);
        QFETCH(bool, forward);
        QFETCH(int, expected);
        NamedMap m;
        m.topic("R").topic("A").topic("B").edge("R", "A").edge("R", "B");
        EditorHarness h(m.map);
        h->togglePresentation(); // R, A, B
        h->setPresentationNodeIndex(index);
        if (forward)
            h->presentationNext();
        else
            h->presentationPrevious();
        QCOMPARE(h->presentationNodeIndex(), expected);
        QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { h->presentationOrder().at(expected) });
    }

    void emptyMap()
    {
        // With no topics, entering leaves the zoom at 1 and selects nothing.
        EditorHarness h(MindMap { MindMap::Blank {} });
        h->togglePresentation();
        QVERIFY(h->isPresentationMode());
        QCOMPARE(h->canvasZoom(), 1.0);
        QVERIFY(h->selectedNodeIDs().isEmpty());
        // Stepping with an empty order leaves the index at 0 and no current topic.
        h->presentationNext();
        QCOMPARE(h->presentationNodeIndex(), 0);
        QVERIFY(h->currentPresentationNodeID().isNull());
    }

    void newTopicRebuildsFromSelection()
    {
        NamedMap m;
        m.topic("R").topic("A").topic("B").edge("R", "A").edge("R", "B");
        EditorHarness h(m.map);
        h->togglePresentation();
        h->presentationNext(); // A
        h->addChild(m["A"]); // selects the new child
        // The order is rebuilt from the selected new child, so the step goes to the child's next
        // sibling, B.
        h->presentationNext();
        QCOMPARE(titles(*h, h->presentationOrder()), (QStringList { "R", "A", "New Node", "B" }));
        QCOMPARE(h->currentPresentationNodeID(), m["B"]); // continued after the new child
    }

    void otherEditsKeepTheOrder()
    {
        NamedMap m;
        m.topic("R").topic("A").topic("B").edge("R", "A").edge("R", "B");
        EditorHarness h(m.map);
        h->togglePresentation();
        // After the reparent the order is still R, A, B and the index is still 0. Had it been
        // rebuilt from the selected B, at index 2, the next step would have wrapped to R rather
        // than moving to A.
        h->reparent(m["B"], m["A"]);
        h->setSelectedNodeIDs(OrderedIdSet { m["B"] });
        h->presentationNext();
        QCOMPARE(h->currentPresentationNodeID(), m["A"]);
    }

    void buildKeepsCurrentWhenSelectionIsGone()
    {
        NamedMap m;
        m.topic("R").topic("A").topic("B").edge("R", "A").edge("R", "B");
        EditorHarness h(m.map);
        h->togglePresentation();
        h->presentationNext(); // A, index 1
        h->setSelectedNodeIDs({});
        h->setSelectedNodeIDs(OrderedIdSet { m["R"] });
        h->deleteSelection(); // R gone: the order becomes A, B
        // With no selection left, the rebuild finds the current topic A at its new index 0.
        h->buildPresentationOrder();
        QCOMPARE(h->currentPresentationNodeID(), m["A"]);
        QCOMPARE(h->presentationNodeIndex(), 0);
    }

    // Rebuilding keeps the place: the selected topic, else the current one, else the nearest index.
    void buildRepositions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("selected"); // "" for none
        QTest::addColumn<QString>("removed"); // "" for none
        QTest::addColumn<int>("expected");
        QTest::newRow("selected topic wins") << 0 << "B"
                                             << "" << 2;
        QTest::newRow("current topic without selection") << 1 << ""
                                                         << "R" << 0;
        QTest::newRow("selection gone: current topic") << 1 << "R"
                                                       << "R" << 0;
        // B was at index 2 and is gone, and the shorter order R, A has no index 2, so the index is
        // kept inside the order at 1.
        QTest::newRow("both gone: index kept inside the order") << 2 << "B"
                                                                << "B" << 1;
        // Index 7 is outside the three-topic order and ends at the last index, 2.
        QTest::newRow("index outside the order") << 7 << ""
                                                 << "" << 2;
    }
    void buildRepositions()
    {
        QFETCH(int, index);
        QFETCH(QString, selected);
        QFETCH(QString, removed);
        QFETCH(int, expected);
        NamedMap m;
        m.topic("R").topic("A").topic("B").edge("R", "A").edge("R", "B");
        EditorHarness h(m.map);
        h->togglePresentation(); // R, A, B
        h->setPresentationNodeIndex(index);
        // An empty name in the row means no selection.
        h->setSelectedNodeIDs(selected.isEmpty() ? OrderedIdSet {} : OrderedIdSet { m[selected] });
        if (!removed.isEmpty()) {
            // The topic is removed from a copy of the map, which then replaces the editor's map,
            // so the order goes stale until it is rebuilt.
            MindMap map = h->mindMap();
            map.removeNode(m[removed]);
            h->setMindMap(map);
        }
        h->buildPresentationOrder();
        QCOMPARE(h->presentationNodeIndex(), expected);
    }

    void steppingOutsidePresentationDoesNothing()
    {
        NamedMap m;
        m.topic("R").topic("A").edge("R", "A");
        EditorHarness h(m.map);
        h->togglePresentation();
        // Entering and then leaving right away, so the steps below happen outside presentation.
        h->togglePresentation();
        h->setSelectedNodeIDs(OrderedIdSet { m["A"] });
        h->presentationNext();
        h->presentationPrevious();
        // Neither step changes the index or the selection.
        QCOMPARE(h->presentationNodeIndex(), 0);
        QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { m["A"] });
    }

    void leaving()
    {
        NamedMap m;
        m.topic("R", 0, 0).topic("A", 1880, 0).edge("R", "A");
        EditorHarness h(m.map);
        h->togglePresentation();
        const QSizeF offset = h->canvasOffset();
        // No canvas size has been reported yet, so the zoom and offset from entering stay.
        h->togglePresentation(); // the canvas has not reported its size: nothing moves
        QVERIFY(!h->isPresentationMode());
        QCOMPARE(h->canvasZoom(), 1.8);
        QCOMPARE(h->canvasOffset(), offset);
        QVERIFY(h->currentPresentationNodeID().isNull());
        // Once a size is known, leaving fits the map to it.
        h->lastKnownCanvasSize = QSizeF(1200, 800);
        h->togglePresentation();
        h->togglePresentation();
        // Same zoom and offset as the "wide map" row of the zoom-to-fit test for this map in a
        // 1200 × 800 view.
        QCOMPARE(h->canvasZoom(), 0.5);
        QCOMPARE(h->canvasOffset(), QSizeF(130, 400));
        QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { m["R"] });
        // Presenting and leaving add nothing to the undo stack.
        QCOMPARE(h->undoStack().size(), 0);
    }
};

QTEST_GUILESS_MAIN(PresentationTest)
#include "tst_Presentation.moc"
