/*
 * Tests that SpatialGrid queries return the same rows as a brute-force overlap scan, and that
 * CanvasSceneIndex, synced after each edit of a MindMap, matches an index built from scratch. The
 * tests also check the Update that each sync returns: whether it fell back to a full rebuild
 * (everything), whether rows were added or removed (structural), and which areas changed (rects).
 * They count the calls to the frame function to show which topics a sync measures again. They also
 * check that NodeLayout's quick box measure agrees with its full layout.
 */
#include "../editor/EditorTestSupport.h"

#include "SampleMaps.h"

#include "canvas/CanvasSceneIndex.h"
#include "canvas/SpatialGrid.h"
#include "draw/NodeLayout.h"
#include "draw/NodeView.h"
#include "editor/ImageEmbedding.h"

#include <QRandomGenerator>
#include <QtTest>

Q_DECLARE_METATYPE(Node)

// The spatial index answers like a scan of every item, and the scene index, kept up to date edit by
// edit, equals one built afresh and names only what an edit touched.
class tst_SceneIndex : public QObject
{
    Q_OBJECT

private:
    // Reference answer: the indices of all overlapping items in ascending order, where touching
    // edges count as overlap (the comparisons use <=) and null rectangles, which mark removed
    // items, are skipped. QCOMPARE checks list order, so the grid's query must return rows in this
    // order too.
    static QList<qsizetype> scan(const QList<QRectF> &items, const QRectF &r)
    {
        QList<qsizetype> out;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QRectF &b = items[i];
            if (!b.isNull() && b.left() <= r.right() && r.left() <= b.right() && b.top() <= r.bottom()
                && r.top() <= b.bottom())
                out.append(i);
        }
        return out;
    }

    // The frame is centred on the position, 30 high and 80 + 2·(title length) wide, so a rename
    // changes it; for example, title "ab" at (100, 50) gives x 58..142 and y 35..65.
    static QRectF frameOf(const Node &n)
    {
        return QRectF(n.position.x - 40 - n.title.size(), n.position.y - 15, 80 + 2 * n.title.size(), 30);
    }

    // Builds a second index from the same map and checks that row counts, every topic frame, every
    // edge's bounds, the whole-plane queries and the per-node lookups all agree.
    static void compareWithFresh(const CanvasSceneIndex &kept, const MindMap &map)
    {
        CanvasSceneIndex fresh;
        fresh.sync(map, frameOf);
        QCOMPARE(kept.topics().rowCount(), fresh.topics().rowCount());
        for (qsizetype i = 0; i < map.nodes.size(); ++i)
            QCOMPARE(kept.topicFrame(i), fresh.topicFrame(i));
        for (qsizetype i = 0; i < map.edges.size(); ++i)
            QCOMPARE(kept.edges().bounds(i), fresh.edges().bounds(i));
        // This rectangle spans −1e6..1e6 on both axes, which covers every item in these maps, so
        // the queries return all indexed rows.
        const QRectF all(-1e6, -1e6, 2e6, 2e6);
        QCOMPARE(kept.topics().query(all), fresh.topics().query(all));
        QCOMPARE(kept.edges().query(all), fresh.edges().query(all));
        for (const Node &n : map.nodes) {
            QCOMPARE(kept.rowOfNode(n.id), fresh.rowOfNode(n.id));
            QList<qsizetype> a = kept.edgesOfNode(n.id), b = fresh.edgesOfNode(n.id);
            // Sorted so that only the set of edges for a node is compared, not the order in which
            // each index lists them.
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            QCOMPARE(a, b);
        }
    }

private slots:
    // Every tenth item gets up to maxExtent on each side and the rest stay under 200, so larger
    // values mix coarse or huge items among small ones.
    void gridAnswersLikeAScan_data()
    {
        QTest::addColumn<double>("maxExtent");
        QTest::newRow("small items") << 200.0;
        QTest::newRow("mixed with coarse items") << 8000.0;
        QTest::newRow("mixed with huge items") << 200000.0;
    }
    void gridAnswersLikeAScan()
    {
        QFETCH(double, maxExtent);
        // A fixed seed makes every run build and query the same rectangles.
        QRandomGenerator rng(7);
        SpatialGrid grid;
        QList<QRectF> items;
        // Top-left lies in −10000..10000 and each side is between 1 and extent+1, so no generated
        // rectangle is null and every one counts in the scan.
        const auto randomRect = [&](double extent) {
            const double x = rng.bounded(20000.0) - 10000, y = rng.bounded(20000.0) - 10000;
            return QRectF(x, y, rng.bounded(extent) + 1, rng.bounded(extent) + 1);
        };
        for (int i = 0; i < 2000; ++i) {
            items.append(randomRect(i % 10 == 0 ? maxExtent : 200));
            grid.set(i, items.last());
        }
        // Move some, remove some.
        for (int i = 0; i < 300; ++i) {
            const int row = int(rng.bounded(2000));
            // Every third of the 300 steps removes a row and the others move it. The same row can
            // be hit more than once, and a removed row can come back. A removed row is nulled in
            // items so that scan skips it, mirroring grid.remove.
            if (i % 3 == 0) {
                grid.remove(row);
                items[row] = QRectF();
            } else {
                items[row] = randomRect(maxExtent);
                grid.set(row, items[row]);
            }
        }
        for (int q = 0; q < 200; ++q) {
            // Odd-numbered queries use large rectangles (sides up to 3000) and even-numbered ones
            // use small ones (up to 50).
            const QRectF r = randomRect(q % 2 ? 3000 : 50);
            QCOMPARE(grid.query(r), scan(items, r));
        }
        // A point far outside every item must give an empty answer rather than a stray hit.
        QCOMPARE(grid.queryPoint(QPointF(1e9, 1e9)), QList<qsizetype> {});
    }

    void gridIgnoresRectanglesThatAreNotFinite()
    {
        SpatialGrid grid;
        // Row 0 has a NaN coordinate and row 1 an infinite width; even a query spanning ±1e300
        // must return only row 2.
        grid.set(0, QRectF(qQNaN(), 0, 10, 10));
        grid.set(1, QRectF(0, 0, qInf(), 10));
        grid.set(2, QRectF(0, 0, 10, 10));
        QCOMPARE(grid.query(QRectF(-1e300, -1e300, 2e300, 2e300)), QList<qsizetype> { 2 });
    }

    void editsKeepTheIndexEqualToAFreshOne()
    {
        NamedMap m;
        // Root with children a and b, then 150 further topics all hanging off a, enough to spread
        // over several chunks.
        m.topic("root", 0, 0).topic("a", 300, -100).topic("b", 300, 100).edge("root", "a").edge("root", "b");
        for (int i = 0; i < 150; ++i) // several chunks of topics
            m.topic(QStringLiteral("t%1").arg(i), 600 + i * 10, i * 40).edge("a", QStringLiteral("t%1").arg(i));
        MindMap map = m.map;
        CanvasSceneIndex index;
        index.sync(map, frameOf);

        // Move one topic: only its area and its edges' areas change.
        map.nodes.mutableAt(2).position = Point(320, 120);
        // Moving one topic is neither a rebuild nor a change of rows; the update lists only the
        // areas that moved.
        CanvasSceneIndex::Update u = index.sync(map, frameOf);
        QVERIFY(!u.everything);
        QVERIFY(!u.structural);
        QCOMPARE(u.rects.size(), 4); // the topic and its one edge, before and after
        compareWithFresh(index, map);

        // Rename (the frame grows), append a child, reparent, remove a topic, edit a relationship.
        map.nodes.mutableAt(3).title = QStringLiteral("a much longer title");
        // A longer title widens the frame by two units per extra character (see frameOf), yet sync
        // still updates in place.
        QVERIFY(!index.sync(map, frameOf).everything);
        compareWithFresh(index, map);
        Node child = Node::make("new", Point(900, 900));
        // Appending a topic and an edge adds rows, so the update is structural, but it is still
        // incremental.
        map.nodes.append(child);
        map.edges.append(Edge::make(m["b"], child.id));
        u = index.sync(map, frameOf);
        QVERIFY(u.structural);
        QVERIFY(!u.everything);
        compareWithFresh(index, map);
        // Retargeting edge 0 changes edgesOfNode for the old and the new end; compareWithFresh
        // checks both.
        map.edges.mutableAt(0).to = child.id;
        index.sync(map, frameOf);
        compareWithFresh(index, map);
        // Removing a topic shifts every later row down by one; the index must follow that shift
        // without rebuilding.
        map.removeNode(m["t7"]);
        u = index.sync(map, frameOf);
        QVERIFY(!u.everything);
        QVERIFY(u.structural);
        compareWithFresh(index, map);
    }

    // Deleting topics and undoing it shift every later row: the index follows without measuring
    // or indexing the other topics again, names only the areas that changed, and still equals a
    // fresh index, also where it must fall back to rebuilding.
    void removalsAndInsertionsFollowTheRows_data()
    {
        // edit selects a branch of the if-chain below; incremental states whether the final sync
        // should avoid a full rebuild.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("incremental");
        QTest::newRow("delete a leaf") << "leaf" << true;
        QTest::newRow("delete a parent and its edges") << "parent" << true;
        QTest::newRow("delete every third topic") << "many" << true;
        QTest::newRow("delete a topic, keep its edge") << "keep edge" << true;
        QTest::newRow("undo a deletion") << "undo" << true;
        QTest::newRow("undo a deletion of many") << "undo many" << true;
        QTest::newRow("delete the first topic") << "first" << true;
        // Only these two cases fall back to a rebuild: a deletion combined with a rename, and an
        // inserted topic whose id already exists.
        QTest::newRow("delete and rename") << "delete and rename" << false;
        QTest::newRow("insert a topic with a known id") << "duplicate" << false;
    }
    void removalsAndInsertionsFollowTheRows()
    {
        QFETCH(QString, edit);
        QFETCH(bool, incremental);
        NamedMap m;
        m.topic("root", 0, 0).topic("a", 300, -100).topic("b", 300, 100).edge("root", "a").edge("root", "b");
        for (int i = 0; i < 150; ++i) // several chunks of topics and edges
            m.topic(QStringLiteral("t%1").arg(i), 600 + i * 10, i * 40)
                .edge(i % 2 ? "a" : "b", QStringLiteral("t%1").arg(i));
        // Kept unchanged so that the undo cases can restore the whole map at once.
        const MindMap original = m.map;
        MindMap map = original;
        CanvasSceneIndex index;
        int measured = 0;
        // Wraps frameOf so the test can count how many topics each sync measures.
        const CanvasSceneIndex::FrameOf counted = [&measured](const Node &n) {
            ++measured;
            return frameOf(n);
        };
        index.sync(map, counted);
        // Removes t0, t3, …, t147, which is 50 topics.
        const auto removeMany = [&] {
            for (int i = 0; i < 150; i += 3)
                map.removeNode(m[QStringLiteral("t%1").arg(i)]);
        };
        if (edit == "leaf") {
            map.removeNode(m["t70"]);
        } else if (edit == "parent") {
            map.removeNode(m["a"]);
        } else if (edit == "many") {
            removeMany();
        } else if (edit == "keep edge") {
            // Drops only the node and leaves its edge in map.edges, so that edge now names a
            // missing topic.
            map.nodes.removeIf([&](const Node &n) { return n.id == m["t70"]; });
        } else if (edit == "first") {
            // Root is row 0, so its removal shifts every other row.
            map.removeNode(m["root"]);
        } else if (edit == "undo" || edit == "undo many") {
            if (edit == "undo")
                map.removeNode(m["t70"]);
            else
                removeMany();
            // The index first catches up with the deleted state; restoring the map afterwards
            // makes the next sync see the topics come back.
            index.sync(map, counted);
            map = original;
        } else if (edit == "delete and rename") {
            map.removeNode(m["t70"]);
            map.nodes.mutableAt(100).title = QStringLiteral("renamed");
        } else {
            Node twin = Node::make("twin", Point(5000, 5000));
            // The twin reuses t3's id and is inserted at row 10, so two rows carry the same id.
            twin.id = m["t3"];
            map.nodes.insert(10, twin);
        }
        // Reset so that only measurements made by the final sync are counted.
        measured = 0;
        const CanvasSceneIndex::Update u = index.sync(map, counted);
        QCOMPARE(!u.everything, incremental);
        QVERIFY(u.structural);
        if (incremental) {
            // Only topics that reappear are measured: 1 for a single undo, 50 for the undo of
            // removeMany, and none when rows are only removed.
            const qsizetype inserted = edit == "undo" ? 1 : edit == "undo many" ? 50 : 0;
            QCOMPARE(measured, inserted); // only the topics that came back are measured
            QVERIFY(!u.rects.isEmpty());
        }
        compareWithFresh(index, map);
    }

    // Rows shift under the index while its tables keep their keys: a chain of deletions, their
    // undo and moves of every topic (a layout) still leaves an index equal to a fresh one.
    void shiftsAndLayoutsInTurnKeepTheIndexExact()
    {
        NamedMap m;
        // Root plus 300 children, each joined to the root by an edge.
        m.topic("root", 0, 0);
        for (int i = 0; i < 300; ++i)
            m.topic(QStringLiteral("t%1").arg(i), 300 + i * 7, i * 30).edge("root", QStringLiteral("t%1").arg(i));
        const MindMap original = m.map;
        MindMap map = original;
        CanvasSceneIndex index;
        index.sync(map, frameOf);
        // Shifts every topic by (dx, −dx), which moves every topic and every edge.
        const auto moveAll = [&](double dx) {
            for (qsizetype i = 0; i < map.nodes.size(); ++i)
                map.nodes.mutableAt(i).position = map.nodes.at(i).position + Point(dx, -dx);
        };
        map.removeNode(m["t10"]);
        index.sync(map, frameOf);
        map.removeNode(m["t200"]);
        index.sync(map, frameOf);
        moveAll(50);
        // Moving every topic is reported as a full rebuild.
        QVERIFY(index.sync(map, frameOf).everything);
        compareWithFresh(index, map);
        map.removeNode(m["t0"]);
        // After that rebuild, a single removal is handled incrementally again.
        QVERIFY(!index.sync(map, frameOf).everything);
        compareWithFresh(index, map);
        map = original; // undo all the way: every removed topic comes back, every other moves back
        index.sync(map, frameOf);
        compareWithFresh(index, map);
        map.removeNode(m["t150"]);
        QVERIFY(!index.sync(map, frameOf).everything);
        compareWithFresh(index, map);
        // Picks the middle row after t150 is gone; since the frame is centred on the position, a
        // point query there must find exactly that row.
        const Node &moved = map.nodes.at(map.nodes.size() / 2);
        QCOMPARE(index.topics().queryPoint(moved.position.toQPointF()), QList<qsizetype> { map.nodes.size() / 2 });
    }

    // Measuring a topic shapes its text, which costs most of a rebuild on a large map: an edit that
    // removes, reorders or moves topics measures only the topics whose look it changed.
    void removingOrMovingTopicsMeasuresNoOther_data()
    {
        // measured is the number of frame calls expected from the final sync alone.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("measured");
        QTest::newRow("remove a leaf") << "remove" << 0;
        QTest::newRow("remove a leaf and rename another") << "remove and rename" << 1;
        QTest::newRow("move a topic to the front") << "reorder" << 0;
        QTest::newRow("move every topic (a layout)") << "layout" << 0;
        QTest::newRow("remove a leaf and move the others") << "remove and layout" << 0;
        // Only the topic given a NaN position is measured again.
        QTest::newRow("move a topic to a position that is not finite") << "not finite" << 1;
    }
    void removingOrMovingTopicsMeasuresNoOther()
    {
        QFETCH(QString, edit);
        QFETCH(int, measured);
        NamedMap m;
        m.topic("root", 0, 0);
        for (int i = 0; i < 200; ++i)
            m.topic(QStringLiteral("t%1").arg(i), 300, i * 40).edge("root", QStringLiteral("t%1").arg(i));
        MindMap map = m.map;
        CanvasSceneIndex index;
        int calls = 0;
        const CanvasSceneIndex::FrameOf counted = [&calls](const Node &n) {
            ++calls;
            return frameOf(n);
        };
        index.sync(map, counted);
        // The first sync measures each of the 201 topics exactly once.
        QCOMPARE(calls, 201);
        calls = 0;
        if (edit == "layout") {
            for (qsizetype i = 0; i < map.nodes.size(); ++i)
                map.nodes.mutableAt(i).position = Point(i * 3, -i * 7);
        } else if (edit == "not finite") {
            map.nodes.mutableAt(5).position = Point(qQNaN(), 0);
        } else if (edit == "reorder") {
            // Moving the last topic to the front shifts every row, yet no topic is measured again.
            const Node last = map.nodes.at(map.nodes.size() - 1);
            map.nodes.removeAt(map.nodes.size() - 1);
            map.nodes.insert(0, last);
        } else {
            map.removeNode(m["t7"]);
        }
        if (edit == "remove and rename")
            map.nodes.mutableAt(150).title = QStringLiteral("renamed");
        if (edit == "remove and layout") {
            for (qsizetype i = 0; i < map.nodes.size(); ++i)
                map.nodes.mutableAt(i).position = Point(i * 3, -i * 7);
        }
        const CanvasSceneIndex::Update u = index.sync(map, counted);
        // A sync that changed something reports either a rebuild or at least one changed area.
        QVERIFY(u.everything || u.rects.size() > 0);
        QCOMPARE(calls, measured);
        compareWithFresh(index, map);
    }

    void measuredBoxesEqualTheDrawnOnes_data()
    {
        QTest::addColumn<Node>("node");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("sized");
        const MindMap rich = SampleMaps::richMap();
        for (qsizetype i = 0; i < rich.nodes.size(); ++i) {
            // Each node of the sample map is tested twice, once while not being edited and once
            // while being edited.
            QTest::addRow("rich %lld", qlonglong(i)) << rich.nodes.at(i) << false << false;
            QTest::addRow("rich %lld editing", qlonglong(i)) << rich.nodes.at(i) << true << false;
        }
        // Covers a 300×120 embedded picture, an emoji and a two-line title in one topic; only this
        // row enables the sized argument.
        Node pictured = Node::make("A picture\nwith two lines", Point(10, 20));
        QImage image(300, 120, QImage::Format_RGB32);
        image.fill(Qt::red);
        pictured.imageData = ImageEmbedding::encode(image);
        pictured.emoji = QStringLiteral("🌱");
        QTest::newRow("image, emoji, two lines") << pictured << false << true;
        Node broken = Node::make("Broken picture", Point(0, 0));
        // Undecodable image data; the quick measure and the full layout must still agree on the
        // box.
        broken.imageData = QStringLiteral("not base64!");
        QTest::newRow("broken image") << broken << false << false;
    }
    void measuredBoxesEqualTheDrawnOnes()
    {
        QFETCH(Node, node);
        QFETCH(bool, editing);
        QFETCH(bool, sized);
        HierarchicalConfig config;
        config.nodeSizing = true;
        const NodeMetrics metrics = NodeMetrics::make(sized ? std::optional(0.3) : std::nullopt, config, false);
        // measureBox must give exactly the boxSize that the full layout computes for the same
        // metrics and editing state.
        QCOMPARE(NodeLayout::measureBox(node, metrics, editing), NodeLayout::compute(node, metrics, editing).boxSize);
    }

    void edgesToMissingTopicsAreNotIndexed()
    {
        NamedMap m;
        m.topic("a", 0, 0);
        // The edge points at a freshly created id that belongs to no topic in the map.
        m.map.edges.append(Edge::make(m["a"], QUuid::createUuid()));
        CanvasSceneIndex index;
        index.sync(m.map, frameOf);
        // That edge gets no bounds in the index, so a query over a large area finds no edges.
        QCOMPARE(index.edges().query(QRectF(-1e5, -1e5, 2e5, 2e5)), QList<qsizetype> {});
    }
};

QTEST_MAIN(tst_SceneIndex)
#include "tst_SceneIndex.moc"
