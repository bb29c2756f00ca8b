/*
 * Checks smartPaste in its three modes. singleNode keeps the trimmed text as one topic,
 * multipleNodes makes one topic per non-blank line, and nestedOutline turns indentation into
 * parent-child edges. The default harness map has one topic, Start Here at (400, 300). prepare
 * picks the anchor through the selection or an explicit parent, and pastedTopics reads back every
 * topic added after a given index with its position and parent title. Other tests pin down styles
 * by depth, show that blank text is refused, and show that a long outline lands as one write and
 * one undo step.
 */
#include "EditorTestSupport.h"
#include "model/Theme.h"

#include <QSignalSpy>

// Turning pasted text into one topic, a list of topics or a nested outline.
class SmartPasteTest : public QObject
{
    Q_OBJECT

    using Mode = MindMapViewModel::SmartPasteMode;

    // One pasted topic: its title, position and the title of its parent ("" for a root).
    struct Pasted
    {
        QString title;
        Point position;
        QString parent;
        friend bool operator==(const Pasted &, const Pasted &) = default;
    };

    // An editor holding T at (400, 300), with T selected, or a deleted topic selected, or
    // nothing selected; returns the explicit parent to pass.
    static QUuid prepare(EditorHarness &h, const QString &anchor)
    {
        const QUuid t = h->mindMap().nodes.first().id;
        if (anchor == "selected")
            h->setSelectedNodeIDs(OrderedIdSet { t });
        // A random id that no topic has, so the paste has to ignore it.
        if (anchor == "stale")
            h->setSelectedNodeIDs(OrderedIdSet { QUuid::createUuid() });
        // Only the explicit case passes the parent in; the others pass a null id and leave the
        // anchor to the selection.
        return anchor == "explicit" ? t : QUuid();
    }

    static QList<Pasted> pastedTopics(const MindMapViewModel &vm, qsizetype firstNew)
    {
        QHash<QUuid, QString> titles;
        for (const Node &n : vm.mindMap().nodes)
            titles.insert(n.id, n.title);
        QHash<QUuid, QString> parents;
        // Each edge's target maps to its source's title; for a topic with two incoming edges, the
        // last one listed would win.
        for (const Edge &e : vm.mindMap().edges)
            parents.insert(e.to, titles.value(e.from));
        QList<Pasted> out;
        // Pasted topics are appended after the existing ones, so they are read from firstNew on.
        for (qsizetype i = firstNew; i < vm.mindMap().nodes.size(); ++i) {
            const Node &n = vm.mindMap().nodes.at(i);
            out.append({ n.title, n.position, parents.value(n.id) });
        }
        return out;
    }

private slots:
    void paste_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("anchor"); // none, selected, stale or explicit
        QTest::addColumn<QList<Pasted>>("expected");
        const QString abcd = "A\n  B\n  C\nD";
        QTest::newRow("single, no anchor")
            << "  Alpha\nBeta  " << Mode::singleNode << "none" << QList<Pasted> { { "Alpha\nBeta", { 400, 300 }, "" } };
        QTest::newRow("single, selected") << "  Alpha\nBeta  " << Mode::singleNode << "selected"
                                          << QList<Pasted> { { "Alpha\nBeta", { 580, 300 }, "Start Here" } };
        QTest::newRow("single, stale selection")
            << "Alpha\nBeta" << Mode::singleNode << "stale" << QList<Pasted> { { "Alpha\nBeta", { 400, 300 }, "" } };
        QTest::newRow("list, selected") << "A\nB\nC" << Mode::multipleNodes << "selected"
                                        << QList<Pasted> { { "A", { 580, 240 }, "Start Here" },
                                               { "B", { 580, 300 }, "Start Here" },
                                               { "C", { 580, 360 }, "Start Here" } };
        QTest::newRow("list, explicit parent")
            << "A\nB" << Mode::multipleNodes << "explicit"
            << QList<Pasted> { { "A", { 580, 240 }, "Start Here" }, { "B", { 580, 300 }, "Start Here" } };
        // Blank and whitespace-only lines are dropped, and \r\n ends a line just as \n does.
        QTest::newRow("list, no anchor") << "A\n\n  \nB\r\nC" << Mode::multipleNodes << "none"
                                         << QList<Pasted> { { "A", { 400, 300 }, "" }, { "B", { 400, 360 }, "" },
                                                { "C", { 400, 420 }, "" } };
        QTest::newRow("list, stale selection")
            << "A\nB" << Mode::multipleNodes << "stale"
            << QList<Pasted> { { "A", { 400, 300 }, "" }, { "B", { 400, 360 }, "" } };
        QTest::newRow("list keeps a dash")
            << "- Item\u2028X" << Mode::multipleNodes << "none"
            << QList<Pasted> { { "- Item", { 400, 300 }, "" }, { "X", { 400, 360 }, "" } };
        QTest::newRow("outline, selected")
            << abcd << Mode::nestedOutline << "selected"
            << QList<Pasted> { { "A", { 580, 240 }, "Start Here" }, { "B", { 760, 240 }, "A" },
                   { "C", { 760, 300 }, "A" }, { "D", { 580, 420 }, "Start Here" } };
        // With no anchor the first line becomes the root, and D goes under A even though it sits
        // at A's indent.
        QTest::newRow("outline, no anchor") << abcd << Mode::nestedOutline << "none"
                                            << QList<Pasted> { { "A", { 400, 300 }, "" }, { "B", { 580, 300 }, "A" },
                                                   { "C", { 580, 360 }, "A" }, { "D", { 580, 420 }, "A" } };
        QTest::newRow("outline, stale selection")
            << "A\n B" << Mode::nestedOutline << "stale"
            << QList<Pasted> { { "A", { 400, 300 }, "" }, { "B", { 580, 300 }, "A" } };
        QTest::newRow("outline: a tab weighs as a space")
            << "A\n\tB\n C" << Mode::nestedOutline << "none"
            << QList<Pasted> { { "A", { 400, 300 }, "" }, { "B", { 580, 300 }, "A" }, { "C", { 580, 360 }, "A" } };
        QTest::newRow("outline: deeper, then back")
            << "A\n B\n   C\n  D" << Mode::nestedOutline << "none"
            << QList<Pasted> { { "A", { 400, 300 }, "" }, { "B", { 580, 300 }, "A" }, { "C", { 760, 360 }, "B" },
                   { "D", { 760, 420 }, "B" } };
        QTest::newRow("outline bullets") << "- Item\n  * Star\n  -  Two" << Mode::nestedOutline << "none"
                                         << QList<Pasted> { { "Item", { 400, 300 }, "" },
                                                { "* Star", { 580, 300 }, "Item" }, { " Two", { 580, 360 }, "Item" } };
    }
    void paste()
    {
        QFETCH(QString, text);
        QFETCH(Mode, mode);
        QFETCH(QString, anchor);
        QFETCH(QList<Pasted>, expected);
        EditorHarness h;
        const QUuid parent = prepare(h, anchor);
        const qsizetype before = h->mindMap().nodes.size();
        h->smartPaste(text, mode, parent);
        CHECK_MAP(*h);
        QCOMPARE(pastedTopics(*h, before), expected);
        OrderedIdSet created;
        for (qsizetype i = before; i < h->mindMap().nodes.size(); ++i)
            created.insert(h->mindMap().nodes.at(i).id);
        // A paste selects exactly the topics it created, in order.
        QCOMPARE(h->selectedNodeIDs(), created);
        QCOMPARE(h->undoStack().size(), 1);
        QVERIFY(h->isDirty());
        h->undo();
        QCOMPARE(h->mindMap().nodes.size(), before);
        // The default map has no edges, so undo must take away every pasted edge too.
        QVERIFY(h->mindMap().edges.isEmpty());
    }

    void blankTextDoesNothing()
    {
        EditorHarness h;
        const MindMap before = h->mindMap();
        h->smartPaste(" \n\t\n\u2029  ", Mode::nestedOutline);
        QCOMPARE(h->mindMap(), before);
        QVERIFY(h->undoStack().isEmpty());
        QVERIFY(!h->isDirty());
    }

    void stylesAndEdges()
    {
        EditorHarness h;
        const QUuid t = h->mindMap().nodes.first().id;
        h->setSelectedNodeIDs(OrderedIdSet { t });
        h->smartPaste("A\n B", Mode::nestedOutline);
        const SharedList<Node> &nodes = h->mindMap().nodes;
        QCOMPARE(nodes.at(1).style, h->nodeStyleForDepth(1));
        QCOMPARE(nodes.at(2).style, h->nodeStyleForDepth(2));
        EdgeStyle themed = EdgeStyle::standard();
        // Pasted edges take the standard style in the theme's edge colour.
        themed.color = h->currentTheme().edgeColor;
        for (const Edge &e : h->mindMap().edges) {
            QCOMPARE(e.style, themed);
            QVERIFY(e.label.isEmpty() && !e.controlPointOffset);
        }
        h->setSelectedNodeIDs(OrderedIdSet { nodes.at(2).id }); // B, at depth 2
        h->smartPaste("Deeper\n Still", Mode::nestedOutline);
        QCOMPARE(h->mindMap().nodes.at(3).style, h->nodeStyleForDepth(3));
        QCOMPARE(h->mindMap().nodes.at(4).style, h->nodeStyleForDepth(4));
        h->setSelectedNodeIDs(OrderedIdSet { nodes.at(1).id }); // A, at depth 1
        h->smartPaste("List", Mode::multipleNodes);
        QCOMPARE(h->mindMap().nodes.last().style, h->nodeStyleForDepth(2));
        // The List paste selected its new topic, so this goes under it; yet singleNode gives the
        // default style, not a depth style.
        h->smartPaste("Single\nNode", Mode::singleNode);
        QCOMPARE(h->mindMap().nodes.last().style, NodeStyle::defaultStyle());
        h->setSelectedNodeIDs({});
        h->smartPaste("Root-level", Mode::multipleNodes);
        QCOMPARE(h->mindMap().nodes.last().style, h->nodeStyleForDepth(1)); // a root, styled as depth 1
    }

    // Each pasted topic takes the style of its parent's depth in the tree information plus one,
    // as a paste line by line would see it: a topic that no root reaches has depth 0, and so
    // does everything pasted below it.
    void nestedStylesFollowTheTreeInformation_data()
    {
        QTest::addColumn<QString>("anchor");
        QTest::newRow("root") << "R";
        QTest::newRow("topic at depth 2") << "B";
        QTest::newRow("topic on a cycle no root reaches") << "X";
        QTest::newRow("topic below such a cycle") << "Z";
        QTest::newRow("no anchor") << "";
    }
    void nestedStylesFollowTheTreeInformation()
    {
        QFETCH(QString, anchor);
        NamedMap m;
        m.topic("R").topic("A").topic("B").topic("X").topic("Y").topic("Z");
        // X and Y form a cycle that no root reaches, and Z hangs below it.
        m.edge("R", "A").edge("A", "B").edge("X", "Y").edge("Y", "X").edge("Y", "Z");
        EditorHarness h(m.map);
        QVERIFY(h->nodeStyleForDepth(1) != h->nodeStyleForDepth(2)); // else the test shows nothing
        // The four lines give a with children b and d, and c under b.
        h->smartPaste("a\n  b\n    c\n  d", Mode::nestedOutline, anchor.isEmpty() ? QUuid() : m[anchor]);
        QCOMPARE(MapInvariants::checkIndexes(*h), QString()); // the map has a cycle: only the indexes
        const MindMap &map = h->mindMap();
        // Built afresh from the final map, so the expected styles do not come from the editor's
        // own tree information.
        const TreeInfo fresh = TreeInfo::build(map);
        // Six topics plus one per pasted line.
        QCOMPARE(map.nodes.size(), 10);
        for (qsizetype i = 6; i < map.nodes.size(); ++i) {
            const Node &topic = map.nodes.at(i);
            const std::optional<QUuid> parent = fresh.firstParent(topic.id, map);
            // A parent missing from the depths, as on the cycle, counts as depth 0.
            const int parentDepth = parent ? fresh.depth.value(*parent, 0) : 0;
            QVERIFY2(topic.style == h->nodeStyleForDepth(parentDepth + 1), qPrintable(topic.title));
        }
    }

    void longOutlineIsOneWriteAndOneSnapshot()
    {
        QString text;
        // The indent is i % 40 spaces: each line is one level deeper than the one before, up to 39
        // spaces, then drops back to 0.
        for (int i = 0; i < 10000; ++i)
            text += QString(i % 40, QLatin1Char(' ')) + QString("line %1\n").arg(i);
        EditorHarness h;
        h->setSelectedNodeIDs(OrderedIdSet { h->mindMap().nodes.first().id });
        QSignalSpy writes(h.vm.get(), &MindMapViewModel::mindMapChanged);
        h->smartPaste(text, Mode::nestedOutline);
        QCOMPARE(writes.size(), 1);
        QCOMPARE(h->undoStack().size(), 1);
        // Start Here plus one topic per line. Each line gets a parent because the paste is
        // anchored, hence 10000 edges.
        QCOMPARE(h->mindMap().nodes.size(), 10001);
        QCOMPARE(h->mindMap().edges.size(), 10000);
        // Start Here is at depth 0, so indents 0 to 39 give depths 1 to 40.
        QCOMPARE(h->treeInfo().maxDepth, 40);
        CHECK_MAP(*h);
    }
};

// Non-GUI Qt test entry point. The .moc include provides the meta-object code for SmartPasteTest.
QTEST_GUILESS_MAIN(SmartPasteTest)
#include "tst_SmartPaste.moc"
