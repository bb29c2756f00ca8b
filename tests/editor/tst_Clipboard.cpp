/*
 * Drives the editor's internal clipboard through EditorHarness. copySelection records the selected
 * topics and the edges between them; paste adds fresh copies 40 points down and right, with new
 * ids. A paste after cutSelection puts the cut topics back under their own ids. Each test builds a
 * small named map, drives the editor, checks the map with CHECK_MAP, and compares selection,
 * positions and undo results. Later tests cover when a paste after a cut moves and when it copies,
 * an empty clipboard, and two topics that share one id.
 */
#include "EditorTestSupport.h"

// Copying selected topics into the internal clipboard and pasting fresh copies.
class ClipboardTest : public QObject
{
    Q_OBJECT

    // P -> C, P -> U; P carries every optional field.
    static NamedMap sample()
    {
        NamedMap m;
        // P, C and U are added in that order, so P is nodes[0] and P -> C is edges[0]; the tests
        // rely on these indices.
        m.topic("P", 100, 100).topic("C", 300, 100).topic("U", 300, 300).edge("P", "C").edge("P", "U");
        Node &p = m.map.nodes.mutableAt(0);
        p.notes = "notes";
        p.badge = Badge::done;
        p.emoji = "x";
        p.url = "https://example.org";
        p.imageData = "AAAA";
        p.icon = IconRef { IconRef::IconType::sfSymbol, "star" };
        // P -> C gets a label, a bend and a style so the tests can see which of these a paste
        // keeps.
        Edge &e = m.map.edges.mutableAt(0);
        e.label = "label";
        e.controlPointOffset = Point(5, 5);
        e.style.color = "#112233";
        e.style.dashed = true;
        return m;
    }

private slots:
    void copyAndPaste()
    {
        NamedMap m = sample();
        EditorHarness h(m.map);
        h->setSelectedNodeIDs(OrderedIdSet { m["P"], m["C"] });
        h->copySelection();
        QCOMPARE(h->copiedNodes().size(), 2);
        QCOMPARE(h->copiedEdges().size(), 1); // P -> U leaves the selection
        const QUuid region = QUuid::createUuid();
        // An edge and a region are selected before pasting to show that paste replaces them with
        // the pasted topics.
        h->setSelectedEdgeIDs(OrderedIdSet { m.map.edges.at(1).id });
        h->setSelectedRegionID(region);
        h->paste();
        CHECK_MAP(*h);
        const MindMap &map = h->mindMap();
        // Three originals plus two pasted topics; pasted topics are appended, so the copy of P is
        // nodes[3] and the copy of C is nodes[4].
        QCOMPARE(map.nodes.size(), 5);
        const Node &p = map.nodes.at(3);
        QVERIFY(p.id != m["P"]);
        // P was at (100, 100), so its copy lands at (140, 140).
        QCOMPARE(p.position, Point(140, 140));
        QCOMPARE(p.title, QStringLiteral("P"));
        QCOMPARE(p.notes, QStringLiteral("notes"));
        QCOMPARE(p.icon, m.map.nodes.at(0).icon);
        // A copying paste keeps title, notes and icon but drops badge, emoji, url, image and the
        // aiGenerated mark.
        QVERIFY(!p.badge && !p.emoji && !p.url && !p.imageData && !p.aiGenerated);
        const Edge &e = map.edges.last();
        QCOMPARE(e.from, p.id);
        // The pasted edge joins the two new topics, not the originals.
        QCOMPARE(e.to, map.nodes.at(4).id);
        QCOMPARE(e.label, QStringLiteral("label"));
        QCOMPARE(e.style, m.map.edges.at(0).style);
        QVERIFY(e.id != m.map.edges.at(0).id);
        // A copied edge keeps label and style but loses its bend.
        QVERIFY(!e.controlPointOffset);
        QCOMPARE(h->selectedNodeIDs(), (OrderedIdSet { p.id, map.nodes.at(4).id }));
        QVERIFY(h->selectedEdgeIDs().isEmpty());
        QVERIFY(h->selectedRegionID().isNull()); // it names no region of the map
        QCOMPARE(map.updatedAt, h.clock);
        // Copying pushes no undo step, so the paste is the only one, and undoing it restores the
        // original map exactly.
        QCOMPARE(h->undoStack().size(), 1);
        h->undo();
        CHECK_MAP(*h);
        QCOMPARE(h->mindMap(), m.map);
    }

    void pastingTwiceUsesTheCopiedPositions()
    {
        NamedMap m = sample();
        EditorHarness h(m.map);
        h->setSelectedNodeIDs(OrderedIdSet { m["C"] });
        h->copySelection();
        QVERIFY(h->copiedEdges().isEmpty());
        h->paste();
        h->paste();
        CHECK_MAP(*h);
        // Both pastes add 40 to the position recorded at copy time, so C at (300, 100) lands twice
        // at (340, 140) instead of moving further on.
        QCOMPARE(h->mindMap().nodes.at(3).position, Point(340, 140));
        QCOMPARE(h->mindMap().nodes.at(4).position, Point(340, 140));
        QVERIFY(h->mindMap().nodes.at(3).id != h->mindMap().nodes.at(4).id);
        QCOMPARE(h->mindMap().edges.size(), 2); // the pasted child is a root
    }

    void emptySelectionKeepsClipboard()
    {
        NamedMap m = sample();
        EditorHarness h(m.map);
        h->setSelectedNodeIDs(OrderedIdSet { m["U"] });
        h->copySelection();
        h->clearSelection();
        h->copySelection();
        // Copying with nothing selected leaves the earlier clipboard in place, so it still holds
        // U.
        QCOMPARE(h->copiedNodes().size(), 1);
        h->setSelectedNodeIDs(OrderedIdSet { m["U"] });
        h->deleteSelection(); // later edits don't change what was copied
        h->paste();
        CHECK_MAP(*h);
        QCOMPARE(h->mindMap().nodes.last().title, QStringLiteral("U"));
    }

    void emptyClipboardTakesNoSnapshot()
    {
        EditorHarness h;
        h->paste();
        // Pasting an empty clipboard pushes no undo step and leaves the document not dirty.
        QVERIFY(h->undoStack().isEmpty() && !h->isDirty());
    }

    // A cut moves: the paste after it puts the cut topics back as they were (every field, their
    // ids, the edges among them with their bends), 40 points on. What the cut deleted around
    // them stays deleted, as Delete does it; the cut and the paste are one undo step each.
    void cutAndPasteMovesTheTopicsWhole()
    {
        NamedMap m = sample();
        m.topic("R", 500, 500);
        // aiGenerated is set on P to show that a moving paste keeps it, unlike a copying paste.
        m.map.nodes.mutableAt(0).aiGenerated = true;
        // A relationship from P to R shows that relationships touching cut topics are deleted by
        // the cut and not brought back by the paste.
        m.map.relationships.append(Relationship { QUuid::createUuid(), m["P"], m["R"], "rel", "#123456", {} });
        EditorHarness h(m.map);
        h->setSelectedNodeIDs(OrderedIdSet { m["P"], m["C"] });
        h->cutSelection();
        CHECK_MAP(*h);
        const MindMap afterCut = h->mindMap();
        QVERIFY(!afterCut.node(m["P"]) && !afterCut.node(m["C"]));
        QVERIFY(afterCut.relationships.isEmpty());
        h->paste();
        CHECK_MAP(*h);
        const MindMap &map = h->mindMap();
        for (const char *name : { "P", "C" }) {
            Node expected = *m.map.node(m[name]);
            // Every field of a moved topic matches the original except its position, which is 40
            // points on in both directions.
            expected.position = expected.position + Point(40, 40);
            const Node *moved = map.node(m[name]);
            QVERIFY(moved);
            QCOMPARE(*moved, expected);
        }
        QCOMPARE(map.edges.size(), 1); // P -> U went with the cut; U stays a root
        const Edge &e = map.edges.first();
        QCOMPARE(e.from, m["P"]);
        QCOMPARE(e.to, m["C"]);
        QCOMPARE(e.label, m.map.edges.at(0).label);
        QCOMPARE(e.style, m.map.edges.at(0).style);
        // Unlike a copying paste, the moving paste brings the bend of P -> C back.
        QCOMPARE(e.controlPointOffset, m.map.edges.at(0).controlPointOffset);
        QVERIFY(map.relationships.isEmpty());
        QCOMPARE(h->selectedNodeIDs(), (OrderedIdSet { m["P"], m["C"] }));
        QCOMPARE(h->undoStack().size(), 2);
        h->undo();
        QCOMPARE(h->mindMap(), afterCut);
        // Two undos, one per step, return first the map after the cut and then the map from before
        // it.
        h->undo();
        QCOMPARE(h->mindMap(), m.map);
    }

    // Once the cut topics are in the map again, a paste copies them as any paste does; while
    // they are not (the paste undone), it moves them again.
    void pasteCopiesWhileTheCutTopicsAreThere_data()
    {
        QTest::addColumn<QStringList>("steps"); // after cutting P
        QTest::addColumn<bool>("moves"); // the last paste
        QTest::newRow("first paste") << QStringList { "paste" } << true;
        QTest::newRow("second paste") << QStringList { "paste", "paste" } << false;
        // Undoing the cut puts P back in the map, so the following paste copies it.
        QTest::newRow("cut undone") << QStringList { "undo", "paste" } << false;
        // Undoing the first paste takes P out again, so the next paste moves it once more.
        QTest::newRow("paste undone") << QStringList { "paste", "undo", "paste" } << true;
        // Copying U replaces what the cut put on the clipboard, so the paste copies U.
        QTest::newRow("duplicate of another topic after") << QStringList { "copy U", "paste" } << false;
    }
    void pasteCopiesWhileTheCutTopicsAreThere()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, moves);
        NamedMap m = sample();
        EditorHarness h(m.map);
        h->setSelectedNodeIDs(OrderedIdSet { m["P"] });
        h->cutSelection();
        for (const QString &step : steps) {
            if (step == QLatin1String("paste")) {
                h->paste();
            } else if (step == QLatin1String("undo")) {
                h->undo();
            } else {
                h->setSelectedNodeIDs(OrderedIdSet { m["U"] });
                h->copySelection();
            }
            CHECK_MAP(*h);
        }
        const Node &last = h->mindMap().nodes.last();
        QCOMPARE(last.title, steps.contains("copy U") ? QStringLiteral("U") : QStringLiteral("P"));
        // A moved P keeps its badge, image and id, while a copy loses the badge and image and gets
        // a new id.
        QCOMPARE(last.badge.has_value(), moves);
        QCOMPARE(last.imageData.has_value(), moves);
        QCOMPARE(last.id == m["P"], moves);
    }

    void repeatedIdsGetDistinctCopies()
    {
        MindMap map(MindMap::Blank {});
        const Node a = Node::make("a", Point());
        map.nodes.append(a);
        // The same node is appended twice, so two topics share one id.
        map.nodes.append(a);
        EditorHarness h(map);
        h->setSelectedNodeIDs(OrderedIdSet { a.id });
        h->copySelection();
        h->paste();
        // nodes[2] and nodes[3] are the two pasted copies after the two originals, and they must
        // not share an id.
        QVERIFY(h->mindMap().nodes.at(2).id != h->mindMap().nodes.at(3).id);
    }
};

// Runs the tests without a GUI application; the moc include supplies the Q_OBJECT code for the
// class defined in this file.
QTEST_GUILESS_MAIN(ClipboardTest)
#include "tst_Clipboard.moc"
