/*
 * Checks how OutlineModel lists a mind map as indented rows, how OutlineTitleOrder orders root
 * topics, and how OutlineRowGeometry lays out a single row. Each model test builds a map with
 * NamedMap and opens it in an EditorHarness. It then constructs an OutlineModel over the harness
 * and compares a dotted listing of its rows with the expected titles. Expansion tests call
 * toggleExpanded by row index and read the listing again, including after setMindMap replaces the
 * map. Geometry tests pass a row rectangle, depth, title width and notes flag to
 * OutlineRowGeometry::of and check the rectangles it returns.
 */
#include "../editor/EditorTestSupport.h"

#include "panels/OutlineModel.h"
#include "panels/OutlineRowBuilder.h"
#include "panels/OutlineRowGeometry.h"
#include "panels/OutlineTitleOrder.h"

// The outline's rows as listed from a map: root order, children, loops, expansion, geometry.
class OutlineRowsTest : public QObject
{
    Q_OBJECT

    // The titles of the listed rows, each prefixed by its depth in dots.
    static QStringList listing(const OutlineModel &model)
    {
        QStringList out;
        // A row at depth 2 titled A1 becomes "..A1", so one list comparison checks order, nesting
        // and titles together.
        for (int i = 0; i < model.rowCount(); ++i)
            out << QString(model.rows().at(i).depth, QLatin1Char('.')) + model.index(i).data().toString();
        return out;
    }

private slots:
    // The expected orders put the empty title first, capitals before small letters, and a prefix
    // before its longer forms.
    void titleOrder_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("capitals first, empty first")
            << QStringList { "beta", "alpha", "Alpha", "" } << QStringList { "", "Alpha", "alpha", "beta" };
        QTest::newRow("capitals before small letters")
            << QStringList { "alpha", "Zebra", "beta", "Alpha" } << QStringList { "Alpha", "Zebra", "alpha", "beta" };
        QTest::newRow("prefix first") << QStringList { "abc", "ab", "a" } << QStringList { "a", "ab", "abc" };
        // U+FF21 (fullwidth A) is below U+1F600 as a scalar value, but above its UTF-16 units.
        QTest::newRow("scalar values, not UTF-16 units") << QStringList { QStringLiteral("\U0001F600"),
            QStringLiteral("\uFF21") } << QStringList { QStringLiteral("\uFF21"), QStringLiteral("\U0001F600") };
        // "e" + combining acute composes to U+00E9, which sorts after "f".
        QTest::newRow("composed forms") << QStringList { QStringLiteral("f"), QStringLiteral("e\u0301") }
                                        << QStringList { QStringLiteral("f"), QStringLiteral("e\u0301") };
    }

    // No edges are added, so the order read back through topicOf comes from sortedRoots alone.
    void titleOrder()
    {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, sorted);
        NamedMap m;
        for (const QString &t : titles)
            m.topic(t);
        EditorHarness h(m.map);
        QStringList got;
        for (const QUuid &id : OutlineTitleOrder::sortedRoots(*h))
            got << topicOf(*h, id).title;
        QCOMPARE(got, sorted);
    }

    // Each edge is written "from>to". Children follow the order of the edges, while separate trees
    // follow the order of their root titles.
    void rows_data()
    {
        QTest::addColumn<QStringList>("topics");
        QTest::addColumn<QStringList>("edges"); // "from>to"
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("children in edge order, not by title") << QStringList { "R", "c", "a",
            "b" } << QStringList { "R>c", "R>a", "R>b" } << QStringList { "R", ".c", ".a", ".b" };
        QTest::newRow("nested with depths")
            << QStringList { "R", "A", "A1", "A2", "B" } << QStringList { "R>A", "A>A1", "A1>A2", "R>B" }
            << QStringList { "R", ".A", "..A1", "...A2", ".B" };
        QTest::newRow("two trees by title")
            << QStringList { "Zed", "Apple", "z1", "a1" } << QStringList { "Zed>z1", "Apple>a1" }
            << QStringList { "Apple", ".a1", "Zed", ".z1" };
        QTest::newRow("repeated edge lists a child once")
            << QStringList { "R", "A" } << QStringList { "R>A", "R>A" } << QStringList { "R", ".A" };
        // Tracing the expected rows: X lists itself once at depth 2, that copy lists Y at depth 3
        // but not X again, and then X's own Y follows at depth 2.
        QTest::newRow("self-loop shows once more beneath itself") << QStringList { "R", "X",
            "Y" } << QStringList { "R>X", "X>X", "X>Y" } << QStringList { "R", ".X", "..X", "...Y", "..Y" };
        // X has an edge into it, so it is not listed as a root, and no other topic leads to it, so
        // the outline is empty.
        QTest::newRow("a topic that is only its own child is no root")
            << QStringList { "X" } << QStringList { "X>X" } << QStringList {};
        // A and B each have an edge into them, so neither starts a tree; only the unconnected R is
        // listed.
        QTest::newRow("closed loop shows nothing")
            << QStringList { "A", "B", "R" } << QStringList { "A>B", "B>A" } << QStringList { "R" };
        QTest::newRow("loop below a root ends on the path")
            << QStringList { "R", "A", "B" } << QStringList { "R>A", "A>B", "B>A" } << QStringList { "R", ".A", "..B" };
        QTest::newRow("edge to a missing topic gives no row")
            << QStringList { "R", "A" } << QStringList { "R>ghost", "R>A" } << QStringList { "R", ".A" };
    }

    void rows()
    {
        QFETCH(QStringList, topics);
        QFETCH(QStringList, edges);
        QFETCH(QStringList, expected);
        NamedMap m;
        for (const QString &t : topics)
            m.topic(t);
        for (const QString &e : edges) {
            const QStringList ends = e.split(QLatin1Char('>'));
            // A name that is not a known topic gets a fresh random id that matches no node, which
            // makes the "ghost" edge point at nothing.
            const QUuid to = m.ids.contains(ends.at(1)) ? m[ends.at(1)] : QUuid::createUuid();
            m.map.edges.append(Edge::make(m[ends.at(0)], to));
        }
        EditorHarness h(m.map);
        OutlineModel model(*h);
        QCOMPARE(listing(model), expected);
    }

    // A single chain gives one root and 200000 rows, the last at depth 199999. Collapsing row 0
    // must leave one row, and expanding it must list the whole chain again.
    void deepChainNeedsNoRecursion()
    {
        constexpr int depth = 200000;
        MindMap map { MindMap::Blank {} };
        QUuid previous;
        for (int i = 0; i < depth; ++i) {
            Node n = Node::make(QString::number(i), Point(i, 0));
            if (!previous.isNull())
                map.edges.append(Edge::make(previous, n.id));
            previous = n.id;
            map.nodes.append(n);
        }
        EditorHarness h(map);
        OutlineModel model(*h);
        QCOMPARE(model.rowCount(), depth);
        QCOMPARE(model.rows().last().depth, depth - 1);
        model.toggleExpanded(0);
        QCOMPARE(model.rowCount(), 1);
        model.toggleExpanded(0);
        QCOMPARE(model.rowCount(), depth);
    }

    void collapsedRowForgetsWhenItsParentCollapses()
    {
        NamedMap m;
        m.topic("R").topic("A").topic("A1").topic("B").edge("R", "A").edge("A", "A1").edge("R", "B");
        EditorHarness h(m.map);
        OutlineModel model(*h);
        // Row 1 is A, because R's children follow edge order (A before B); collapsing it hides A1.
        model.toggleExpanded(1); // A
        QCOMPARE(listing(model), (QStringList { "R", ".A", ".B" }));
        QVERIFY(!model.rows().at(1).expanded);
        model.toggleExpanded(0); // R
        QCOMPARE(listing(model), (QStringList { "R" }));
        // After R is collapsed and expanded, A1 is listed again, so A's collapsed state did not
        // outlive its parent's collapse.
        model.toggleExpanded(0);
        QCOMPARE(listing(model), (QStringList { "R", ".A", "..A1", ".B" }));
    }

    void collapsedRowStaysCollapsedAcrossEdits()
    {
        NamedMap m;
        m.topic("R").topic("A").topic("A1").topic("B").edge("R", "A").edge("A", "A1").edge("R", "B");
        EditorHarness h(m.map);
        OutlineModel model(*h);
        model.toggleExpanded(1);
        MindMap renamed = h->mindMap();
        // Index 3 is B, because the topics were added as R, A, A1, B.
        renamed.nodes.mutableAt(3).title = QStringLiteral("B2");
        h->setMindMap(renamed); // an edit elsewhere keeps the row collapsed
        QCOMPARE(listing(model), (QStringList { "R", ".A", ".B2" }));
        // Moved elsewhere in the tree, the row is a new row and starts expanded.
        MindMap moved = h->mindMap();
        // Edge 0 is R>A; moving its start to B makes A a child of B2, and the A row starts
        // expanded, showing A1.
        moved.edges.mutableAt(0).from = m["B"];
        h->setMindMap(moved);
        QCOMPARE(listing(model), (QStringList { "R", ".B2", "..A", "...A1" }));
    }

    void repeatedTopicRowsCollapseOnTheirOwn()
    {
        // A topic with two parents (possible in a read file) shows under both; each row has its
        // own expansion.
        NamedMap m;
        m.topic("P").topic("Q").topic("C").topic("D").edge("P", "C").edge("Q", "C").edge("C", "D");
        EditorHarness h(m.map);
        OutlineModel model(*h);
        QCOMPARE(listing(model), (QStringList { "P", ".C", "..D", "Q", ".C", "..D" }));
        // Row 1 is C under P; only that copy hides D, while C under Q still lists it.
        model.toggleExpanded(1);
        QCOMPARE(listing(model), (QStringList { "P", ".C", "Q", ".C", "..D" }));
    }

    void selectionIsARole()
    {
        NamedMap m;
        m.topic("R").topic("A").edge("R", "A");
        EditorHarness h(m.map);
        OutlineModel model(*h);
        // Only A is selected, so SelectedRole is true for row 1 and false for the root row R.
        h->setSelectedNodeIDs(OrderedIdSet { m["A"] });
        QVERIFY(!model.index(0).data(OutlineModel::SelectedRole).toBool());
        QVERIFY(model.index(1).data(OutlineModel::SelectedRole).toBool());
    }

    void notesMark_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("marked");
        // The mark follows whether the notes string is empty: a single space counts as notes, a
        // null string does not.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("space") << QStringLiteral(" ") << true;
        QTest::newRow("text") << QStringLiteral("note") << true;
    }

    void notesMark()
    {
        QFETCH(QString, notes);
        QFETCH(bool, marked);
        NamedMap m;
        m.topic("R");
        m.map.nodes.mutableAt(0).notes = notes;
        EditorHarness h(m.map);
        OutlineModel model(*h);
        QCOMPARE(model.index(0).data(OutlineModel::HasNotesRole).toBool(), marked);
    }

    void geometry_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<double>("titleWidth");
        QTest::addColumn<bool>("notes");
        QTest::addColumn<double>("chevronX");
        QTest::addColumn<double>("dotX");
        QTest::addColumn<double>("titleX");
        QTest::addColumn<double>("shownTitleWidth");
        // Row 260 wide: content from 8 to 252.
        QTest::newRow("root") << 0 << 50.0 << false << 8.0 << 26.0 << 38.0 << 50.0;
        // Each level indents 16. At depth 1 the chevron sits at 8 + 16 + 4 = 28, the dot 18
        // further on at 46 and the title 12 further on at 58. The root's chevron sits at the
        // content edge, 8.
        QTest::newRow("depth 1") << 1 << 50.0 << false << 28.0 << 46.0 << 58.0 << 50.0;
        QTest::newRow("depth 3 starts with 48 points") << 3 << 50.0 << false << 60.0 << 78.0 << 90.0 << 50.0;
        // A cut title runs to the content's right edge, 252 − 38 = 214; with notes the mark takes
        // 14 more, leaving 200.
        QTest::newRow("long title is cut") << 0 << 900.0 << false << 8.0 << 26.0 << 38.0 << 214.0;
        QTest::newRow("long title leaves room for the note") << 0 << 900.0 << true << 8.0 << 26.0 << 38.0 << 200.0;
        // The indentation stops growing at 40% of the row's width (104 of 260).
        QTest::newRow("depth 6 still indents") << 6 << 50.0 << false << 108.0 << 126.0 << 138.0 << 50.0;
        // Depth 7 would indent 112, which is over the 104 limit, so the indent is held at 104 and
        // the chevron stays at 8 + 104 + 4 = 116 for any deeper row.
        QTest::newRow("depth 7 stops at the limit") << 7 << 50.0 << false << 116.0 << 134.0 << 146.0 << 50.0;
        // Past the limit the title keeps 252 − 146 = 106, or 92 when the note mark is shown.
        QTest::newRow("depth 13 keeps its title") << 13 << 900.0 << false << 116.0 << 134.0 << 146.0 << 106.0;
        QTest::newRow("depth 200 keeps its title") << 200 << 900.0 << true << 116.0 << 134.0 << 146.0 << 92.0;
    }

    void geometry()
    {
        QFETCH(int, depth);
        QFETCH(double, titleWidth);
        QFETCH(bool, notes);
        QFETCH(double, chevronX);
        QFETCH(double, dotX);
        QFETCH(double, titleX);
        QFETCH(double, shownTitleWidth);
        const OutlineRowGeometry g = OutlineRowGeometry::of(QRectF(0, 0, 260, 24), depth, titleWidth, notes);
        QCOMPARE(g.chevron.x(), chevronX);
        // The chevron width and dot size do not depend on depth or title. The note mark is empty
        // exactly when there are no notes, and when shown it ends inside the content edge.
        QCOMPARE(g.chevron.width(), 14.0);
        QCOMPARE(g.dot.x(), dotX);
        QCOMPARE(g.dot.size(), QSizeF(8, 8));
        QCOMPARE(g.title.x(), titleX);
        QCOMPARE(g.title.width(), shownTitleWidth);
        QCOMPARE(g.noteMark.isEmpty(), !notes);
        if (notes)
            QVERIFY(g.noteMark.right() <= 252);
    }

    // However deep, a row at the outline's narrowest keeps a readable part of its title.
    void deepRowInANarrowOutline_data()
    {
        QTest::addColumn<double>("rowWidth");
        QTest::addColumn<double>("indentation");
        QTest::addColumn<double>("shownTitleWidth");
        QTest::newRow("narrowest outline") << 180.0 << 72.0 << 44.0;
        QTest::newRow("wide outline") << 400.0 << 160.0 << 176.0;
    }

    void deepRowInANarrowOutline()
    {
        QFETCH(double, rowWidth);
        QFETCH(double, indentation);
        QFETCH(double, shownTitleWidth);
        // The indentation limit is 40% of the row: 72 of 180 and 160 of 400.
        QCOMPARE(OutlineRowGeometry::indentation(50, rowWidth), indentation);
        // For 180: the chevron is at 84, the title at 114, and the content ends at 172, so 58
        // remain; less 14 for the note mark, that gives 44.
        const OutlineRowGeometry g = OutlineRowGeometry::of(QRectF(0, 0, rowWidth, 24), 50, 900, true);
        QCOMPARE(g.chevron.x(), 8 + indentation + 4);
        QCOMPARE(g.title.width(), shownTitleWidth);
    }
};

QTEST_MAIN(OutlineRowsTest)
#include "tst_OutlineRows.moc"
