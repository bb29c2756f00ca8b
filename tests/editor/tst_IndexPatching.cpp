#include "EditorTestSupport.h"

#include "editor/ListRun.h"
#include "editor/TreeInfoPatch.h"

#include <QRandomGenerator>

// Maps that editing never makes (read ones may) fail the map check, so only the indexes are compared.
#define CHECK_INDEXES(vm)                                                                                              \
    do {                                                                                                               \
        const QString fault_ = MapInvariants::checkIndexes(vm);                                                        \
        QVERIFY2(fault_.isEmpty(), qPrintable(fault_));                                                                \
    } while (false)

// Inserting and deleting topics, and their undo and redo, bring the editor's node index and tree
// information up to date in place; what they hold must equal a rebuild from the new map.
class IndexPatchingTest : public QObject
{
    Q_OBJECT

    // root ─ a ─ a1, a2, a3 (a2 ─ a21 ─ a211); root ─ b; and a second tree s ─ s1.
    static NamedMap forest()
    {
        NamedMap m;
        m.topic("root").topic("a").topic("a1").topic("a2").topic("a3").topic("a21").topic("a211").topic("b");
        m.topic("s").topic("s1");
        m.edge("root", "a").edge("a", "a1").edge("a", "a2").edge("a", "a3").edge("a2", "a21").edge("a21", "a211");
        m.edge("root", "b").edge("s", "s1");
        return m;
    }

    static void apply(MindMapViewModel &vm, const NamedMap &m, const QString &what)
    {
        const auto ids = [&](std::initializer_list<const char *> names) {
            QList<QUuid> out;
            for (const char *n : names)
                out.append(m[n]);
            return out;
        };
        if (what == "delete leaf")
            vm.deleteNodes(ids({ "a1" }));
        else if (what == "delete middle child")
            vm.deleteNodes(ids({ "a2" }));
        else if (what == "delete branch top")
            vm.deleteNodes(ids({ "a" }));
        else if (what == "delete root")
            vm.deleteNodes(ids({ "root" }));
        else if (what == "delete deepest")
            vm.deleteNodes(ids({ "a211" }));
        else if (what == "delete two")
            vm.deleteNodes(ids({ "a1", "a3" }));
        else if (what == "delete by selection") {
            vm.setSelectedNodeIDs(OrderedIdSet { m["a21"] });
            vm.deleteSelection();
        } else if (what == "add child")
            vm.addChild(m["a3"]);
        else if (what == "add child below the deepest")
            vm.addChild(m["a211"]);
        else if (what == "add topic")
            vm.addNode(Point(900, 900));
        else if (what == "reparent")
            vm.reparent(m["a2"], m["b"]);
        else if (what == "delete edge")
            vm.deleteEdge(vm.mindMap().edges.at(2).id);
        else if (what == "connect roots")
            vm.connect(m["b"], m["s"]);
    }

private slots:
    void patchedIndexesEqualRebuiltOnes_data()
    {
        QTest::addColumn<QString>("edit");
        for (const char *e : { "delete leaf", "delete middle child", "delete branch top", "delete root", "delete deepest",
                 "delete two", "delete by selection", "add child", "add child below the deepest", "add topic",
                 "reparent", "delete edge", "connect roots" })
            QTest::newRow(e) << QString::fromLatin1(e);
    }
    void patchedIndexesEqualRebuiltOnes()
    {
        QFETCH(QString, edit);
        const NamedMap m = forest();
        EditorHarness h(m.map);
        // Built before each step, so each step patches rather than builds.
        const auto step = [&](const std::function<void()> &change) {
            h->indexOfNode(m["root"]);
            h->treeInfo();
            change();
            QVERIFY(!h->isNodeIndexStale());
            QVERIFY(h->hasCachedTreeInfo());
            CHECK_MAP(*h);
        };
        step([&] { apply(*h, m, edit); });
        step([&] { h->undo(); });
        step([&] { h->redo(); });
        step([&] { h->undo(); });
        QCOMPARE(h->mindMap(), m.map);
    }

    // What the patch cannot follow it leaves to a rebuild, which still comes out right.
    void patchesGiveWayToRebuilds_data()
    {
        QTest::addColumn<QString>("map");
        QTest::newRow("several parents") << "several parents";
        QTest::newRow("repeated id") << "repeated id";
        QTest::newRow("rootless cycle") << "cycle";
    }
    void patchesGiveWayToRebuilds()
    {
        QFETCH(QString, map);
        NamedMap m;
        m.topic("r").topic("x").topic("y").topic("z").edge("r", "x").edge("x", "y");
        if (map == "several parents") {
            m.edge("r", "y");
        } else if (map == "repeated id") {
            m.map.nodes.append(m.map.nodes.at(3));
        } else {
            m.topic("c1").topic("c2").topic("c3").edge("c1", "c2").edge("c2", "c3").edge("c3", "c1");
        }
        EditorHarness h(m.map);
        for (const char *name : { "z", "y" }) {
            h->indexOfNode(m["r"]);
            h->treeInfo();
            h->deleteNodes({ m[name] });
            CHECK_INDEXES(*h);
            h->undo();
            CHECK_INDEXES(*h);
        }
        if (map == "cycle") {
            h->deleteNodes({ m["c2"] });
            CHECK_INDEXES(*h);
            h->undo();
            CHECK_INDEXES(*h);
        }
    }

    // Maps as files may hold them: edges to and from topics that are missing, rootless cycles and
    // repeated edges. After every edit (and its undo and redo) the tree information the editor
    // kept must equal one built afresh from the map, whether it was patched or rebuilt.
    void patchedTreeEqualsRebuiltOne_data()
    {
        QTest::addColumn<int>("seed"); // 0 for the fixed case
        QTest::newRow("delete the parent of a missing topic, beside a rootless cycle") << 0;
        for (int seed = 1; seed <= 400; ++seed)
            QTest::addRow("random edits, seed %d", seed) << seed;
    }
    void patchedTreeEqualsRebuiltOne()
    {
        QFETCH(int, seed);
        if (seed == 0) {
            // root ─ x ─ (missing), and c1 ⇄ c2 with no root above them.
            NamedMap m;
            m.topic("root").topic("x").topic("c1").topic("c2");
            m.edge("c1", "c2").edge("c2", "c1").edge("root", "x");
            m.map.edges.append(Edge::make(m["x"], QUuid::createUuid()));
            EditorHarness h(m.map);
            QCOMPARE(h->treeInfo().maxDepth, 2);
            h->indexOfNode(m["root"]);
            h->deleteNodes({ m["x"] });
            QVERIFY(!h->isNodeIndexStale());
            QVERIFY(h->hasCachedTreeInfo()); // patched, not rebuilt
            CHECK_INDEXES(*h);
            QCOMPARE(h->treeInfo().maxDepth, 0);
            return;
        }
        QRandomGenerator dice { quint32(seed) };
        QStringList done; // the edits so far, for the failure message
        const auto pick = [&](qsizetype count) { return qsizetype(dice.bounded(int(std::max<qsizetype>(1, count)))); };

        // Topics 0 .. n-1 on the map; ids n .. n+missing-1 named by edges only.
        const int topics = 3 + dice.bounded(8);
        const int missing = dice.bounded(4);
        QList<QUuid> ids;
        MindMap map { MindMap::Blank {} };
        for (int i = 0; i < topics + missing; ++i) {
            ids.append(QUuid(uint(seed), ushort(i), 0, 0, 0, 0, 0, 0, 0, 0, 1));
            if (i < topics) {
                Node n = Node::make(QStringLiteral("t%1").arg(i), Point(40 * i, 0));
                n.id = ids.last();
                map.nodes.append(n);
            }
        }
        const int edges = dice.bounded(topics + missing + 3);
        for (int i = 0; i < edges; ++i) {
            const qsizetype from = pick(ids.size());
            // Mostly to another id; now and then a repeat of an earlier edge or a self-loop.
            const int kind = dice.bounded(10);
            if (kind == 0 && !map.edges.isEmpty()) {
                const Edge &earlier = map.edges.at(pick(map.edges.size()));
                map.edges.append(Edge::make(earlier.from, earlier.to));
            } else {
                map.edges.append(Edge::make(ids.at(from), kind == 1 ? ids.at(from) : ids.at(pick(ids.size()))));
            }
        }
        EditorHarness h(map);
        const auto someId = [&] {
            // A topic on the map, or now and then one that only edges name.
            const MindMap &now = h->mindMap();
            if (now.nodes.isEmpty() || dice.bounded(8) == 0)
                return ids.at(pick(ids.size()));
            return now.nodes.at(pick(now.nodes.size())).id;
        };
        for (int step = 0; step < 30; ++step) {
            h->indexOfNode(ids.first());
            h->treeInfo(); // built or kept now, so the edit patches it
            const int edit = dice.bounded(9);
            QString what;
            switch (edit) {
            case 0:
            case 1: {
                QList<QUuid> gone { someId() };
                if (dice.bounded(3) == 0)
                    gone.append(someId());
                h->deleteNodes(gone);
                what = QStringLiteral("delete %1 topic(s)").arg(gone.size());
                break;
            }
            case 2:
                h->addChild(someId());
                what = QStringLiteral("add child");
                break;
            case 3:
                h->addNode(Point(dice.bounded(500), dice.bounded(500)));
                what = QStringLiteral("add topic");
                break;
            case 4:
                h->reparent(someId(), someId());
                what = QStringLiteral("reparent");
                break;
            case 5:
                h->connect(someId(), someId());
                what = QStringLiteral("connect");
                break;
            case 6:
                if (!h->mindMap().edges.isEmpty())
                    h->deleteEdge(h->mindMap().edges.at(pick(h->mindMap().edges.size())).id);
                what = QStringLiteral("delete edge");
                break;
            case 7:
                h->undo();
                what = QStringLiteral("undo");
                break;
            default:
                h->redo();
                what = QStringLiteral("redo");
                break;
            }
            done.append(what);
            const QString fault = MapInvariants::checkIndexes(*h);
            QVERIFY2(fault.isEmpty(),
                qPrintable(
                    QStringLiteral("seed %1, after %2: %3").arg(seed).arg(done.join(QStringLiteral(", ")), fault)));
        }
    }

    void runsCoverWhatChanged()
    {
        SharedList<int> before { 1, 2, 3, 4, 5 };
        SharedList<int> after = before;
        after.removeAt(1);
        ListRun run = ListRun::between(before, after);
        QCOMPARE(run.first, 1);
        QCOMPARE(run.removed, 1);
        QCOMPARE(run.added, 0);
        after = before;
        after.append(6);
        run = ListRun::between(before, after);
        QCOMPARE(run.first, 5);
        QCOMPARE(run.removed, 0);
        QCOMPARE(run.added, 1);
        after = before;
        after.set(2, 9);
        run = ListRun::between(before, after);
        QCOMPARE(run.first, 2);
        QCOMPARE(run.removed, 1);
        QCOMPARE(run.added, 1);
        run = ListRun::between(before, SharedList<int> { 1, 2, 3, 4, 5 }); // equal values, no shared element
        QCOMPARE(run.first, 0);
        QCOMPARE(run.removed, 5);
    }
};

QTEST_GUILESS_MAIN(IndexPatchingTest)
#include "tst_IndexPatching.moc"
