/*
 * Tests how MindMapViewModel owns its map: the lazily built node index and cached TreeInfo, the
 * generation counter and mindMapChanged signal on each replacement, and edits, undo and redo that
 * keep those indexes exact instead of dropping them. TreeInfo is also checked on empty maps,
 * topics with two parents, rootless and reachable cycles, dangling edge targets and repeated ids.
 * The remaining tests cover the held scoped URL, CommandCenter's observe and post delivery (in
 * order on the posting thread, queued from a worker, forgetting destroyed contexts) and the
 * Bookmark create and resolve round trip.
 */
#include "EditorTestSupport.h"
#include "editor/Bookmark.h"
#include "editor/CommandCenter.h"

#include <QSignalSpy>
#include <QThread>

#include <memory>

// Map ownership: the replacement rule, the node index, the tree index and the command centre.
class EditorStateTest : public QObject
{
    Q_OBJECT

private slots:
    // A new model holds a default map whose first topic is titled "Start Here". Both indexes start
    // unbuilt: nodeWithID builds the node index, and treeInfo fills the tree cache.
    void newEditorHasNothingBuilt()
    {
        MindMapViewModel vm;
        QVERIFY(vm.isNodeIndexStale());
        QVERIFY(!vm.hasCachedTreeInfo());
        QCOMPARE(vm.treeGeneration(), 0u);
        QVERIFY(!vm.isDirty());
        QVERIFY(vm.selectedNodeIDs().isEmpty() && vm.undoStack().isEmpty());
        QCOMPARE(vm.canvasZoom(), 1.0);
        const QUuid root = vm.mindMap().nodes.first().id;
        QCOMPARE(vm.nodeWithID(root)->title, QStringLiteral("Start Here"));
        QVERIFY(!vm.isNodeIndexStale());
        vm.treeInfo();
        QVERIFY(vm.hasCachedTreeInfo());
    }

    // Every write publishes and advances the generation; the indexes stay only where the new map
    // keeps what they were built from.
    void everyWritePublishesAndKeepsOnlyExactIndexes()
    {
        MindMapViewModel vm;
        QSignalSpy spy(&vm, &MindMapViewModel::mindMapChanged);
        // Looked up only to build the node index before the write, so the checks below can see
        // whether setMindMap keeps it.
        vm.nodeWithID(QUuid());
        const TreeInfo before = vm.treeInfo();
        vm.setMindMap(vm.mindMap()); // an equal map still counts
        QCOMPARE(spy.count(), 1);
        QVERIFY(!vm.isNodeIndexStale());
        QVERIFY(vm.hasCachedTreeInfo());
        QCOMPARE(vm.treeGeneration(), 1u);
        // The map is equal, so the kept TreeInfo must equal the one taken before.
        QCOMPARE(vm.treeInfo(), before);
        // Replacing the map marks nothing dirty and pushes no undo step.
        QVERIFY(!vm.isDirty() && vm.undoStack().isEmpty());
        // A different map publishes again and moves the generation to 2.
        vm.setMindMap(MindMap::fromTemplate(QStringLiteral("Other"), { QStringLiteral("a") }));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(vm.treeGeneration(), 2u);
        CHECK_MAP(vm);
    }

    // Undo and redo tell from the shared storage what the edit changed, and keep the indexes it
    // left exact, so undoing an edit of one topic costs what the edit did.
    void undoAndRedoKeepWhatTheirEditKept_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("title") << "title";
        QTest::newRow("badge") << "badge";
        QTest::newRow("move") << "move";
        QTest::newRow("edge deleted") << "delete edge";
        QTest::newRow("topic added") << "add";
        QTest::newRow("topic deleted") << "delete";
    }
    void undoAndRedoKeepWhatTheirEditKept()
    {
        QFETCH(QString, edit);
        NamedMap m;
        m.topic("root").topic("a").topic("b").edge("root", "a").edge("a", "b");
        EditorHarness h(m.map);
        if (edit == "title")
            h->updateNodeTitle(m["a"], QStringLiteral("A"));
        else if (edit == "badge")
            h->setBadge(m["b"], Badge::done);
        else if (edit == "move")
            h->moveNodes({ m["a"] }, Point(10, 0));
        else if (edit == "delete edge")
            h->deleteEdge(h->mindMap().edges.at(1).id);
        else if (edit == "add")
            h->addChild(m["b"]);
        else
            h->deleteNodes({ m["b"] });
        for (const bool undo : { true, false }) {
            // Both indexes are built before each undo or redo, so the checks after it show whether
            // they were carried over rather than built lazily again.
            h->indexOfNode(m["root"]);
            h->treeInfo();
            undo ? h->undo() : h->redo();
            QVERIFY(!h->isNodeIndexStale());
            QVERIFY(h->hasCachedTreeInfo());
            CHECK_MAP(*h);
        }
    }

    void emptyMapTree()
    {
        // A blank map gives empty depth, parent, children and roots, and maxDepth 0.
        MindMapViewModel vm { MindMap(MindMap::Blank {}) };
        const TreeInfo &t = vm.treeInfo();
        QVERIFY(t.depth.isEmpty() && t.parent.isEmpty() && t.children.isEmpty() && t.roots.isEmpty());
        QCOMPARE(t.maxDepth, 0);
    }

    // D has two parents: C at depth 1 and the root B. D takes the nearer depth, 1 through B, and
    // the later parent, B. Both parents list it as a child, the roots are A and B in map order,
    // and maxDepth stays 1.
    void twoParentsTakeTheNearerDepthAndTheLaterParent()
    {
        NamedMap m;
        m.topic("A").topic("B").topic("C").topic("D").edge("A", "C").edge("C", "D").edge("B", "D");
        MindMapViewModel vm(m.map);
        const TreeInfo &t = vm.treeInfo();
        QCOMPARE(t.depth.value(m["D"]), 1);
        QCOMPARE(t.parent.value(m["D"]), m["B"]);
        QVERIFY(t.children.value(m["C"]).contains(m["D"]) && t.children.value(m["B"]).contains(m["D"]));
        QCOMPARE(t.roots, (OrderedIdSet { m["A"], m["B"] }));
        QCOMPARE(t.maxDepth, 1);
    }

    // Neither topic has a root above it, so both get depth 0, there are no roots, and each is
    // recorded as the other's parent.
    void rootlessCycleGetsDepthZero()
    {
        NamedMap m;
        m.topic("X").topic("Y").edge("X", "Y").edge("Y", "X");
        MindMapViewModel vm(m.map);
        const TreeInfo &t = vm.treeInfo();
        QCOMPARE(t.depth.value(m["X"], -1), 0);
        QCOMPARE(t.depth.value(m["Y"], -1), 0);
        QVERIFY(t.roots.isEmpty());
        QCOMPARE(t.parent.value(m["X"]), m["Y"]);
        QCOMPARE(t.parent.value(m["Y"]), m["X"]);
    }

    // B points back to A, but A is visited only once. B stays at depth 2 and maxDepth does not
    // grow through the cycle.
    void reachableCycleVisitedOnce()
    {
        NamedMap m;
        m.topic("R").topic("A").topic("B").edge("R", "A").edge("A", "B").edge("B", "A");
        MindMapViewModel vm(m.map);
        QCOMPARE(vm.treeInfo().depth.value(m["B"]), 2);
        QCOMPARE(vm.treeInfo().maxDepth, 2);
    }

    // An edge to an id with no topic still gives that id a depth of 1 in the tree info, while
    // nodeWithID finds nothing for it.
    void danglingEdgeTarget()
    {
        NamedMap m;
        m.topic("R");
        const QUuid ghost = QUuid::createUuid();
        m.map.edges.append(Edge::make(m["R"], ghost));
        MindMapViewModel vm(m.map);
        QCOMPARE(vm.treeInfo().depth.value(ghost, -1), 1);
        QVERIFY(!vm.nodeWithID(ghost));
    }

    // Two topics share one id; lookup by that id returns the later one, "second", and an unknown
    // id returns null.
    void duplicateIdsFindTheLater()
    {
        MindMap map(MindMap::Blank {});
        Node a = Node::make("first", Point());
        Node b = a;
        b.title = "second";
        map.nodes.append(a);
        map.nodes.append(b);
        MindMapViewModel vm(map);
        QCOMPARE(vm.nodeWithID(a.id)->title, QStringLiteral("second"));
        QVERIFY(!vm.nodeWithID(QUuid::createUuid()));
    }

    void editsKeepIndexesExact()
    {
        // Field edits carry the indexes over; they must still describe the new map.
        EditorHarness h;
        const QUuid root = h->mindMap().nodes.first().id;
        h->addChild(root);
        h->updateNodeNotes(root, "n");
        QVERIFY(!h->isNodeIndexStale());
        // Compared against a fresh TreeInfo::build, so a patch that drifts from the map fails
        // here.
        QCOMPARE(h->treeInfo(), TreeInfo::build(h->mindMap()));
        h->addNode(Point(5, 5));
        // After addNode, each topic's indexed position must match its real place in the list.
        for (qsizetype i = 0; i < h->mindMap().nodes.size(); ++i)
            QCOMPARE(h->indexOfNode(h->mindMap().nodes.at(i).id), i);
        QCOMPARE(h->treeInfo(), TreeInfo::build(h->mindMap()));
    }

    // Adding children extends the cached tree information in place; it must equal a rebuild,
    // also under a topic that no root reaches.
    void addedChildrenKeepTreeInfoExact()
    {
        // c1 and c2 form a cycle that no root reaches. Children are added under root, twice under
        // a, then under c1 and c2, with a rebuild comparison after each.
        NamedMap m;
        m.topic("root").topic("a").topic("c1").topic("c2").edge("root", "a").edge("c1", "c2").edge("c2", "c1");
        EditorHarness h(m.map);
        for (const char *parent : { "root", "a", "a", "c1", "c2" }) {
            h->treeInfo();
            h->addChild(m[parent]);
            QVERIFY(h->hasCachedTreeInfo());
            QCOMPARE(h->treeInfo(), TreeInfo::build(h->mindMap()));
        }
        // The test takes the selection's first id as the last child added, under c2, and adds a
        // grandchild below it.
        const QUuid grandchild = h->selectedNodeIDs().first();
        h->addChild(grandchild);
        QCOMPARE(h->treeInfo(), TreeInfo::build(h->mindMap()));
    }

    void heldScopedUrl()
    {
        MindMapViewModel vm;
        const QUrl a = QUrl::fromLocalFile("/tmp/a.mindmap");
        // The same URL is set twice, then a different one; the getter must return the latest.
        vm.setHeldScopedURL(a);
        vm.setHeldScopedURL(a);
        QCOMPARE(vm.heldScopedURL(), a);
        vm.setHeldScopedURL(QUrl::fromLocalFile("/tmp/b.mindmap"));
        QCOMPARE(vm.heldScopedURL(), QUrl::fromLocalFile("/tmp/b.mindmap"));
    }

    void commandCentreDeliversSynchronouslyInOrder()
    {
        QObject context;
        QStringList seen;
        // CommandCenter is shared process-wide. The local context ends these registrations when
        // the test returns, as commandCentreForgetsDestroyedObservers shows.
        CommandCenter &cc = CommandCenter::shared();
        const int t1 = cc.observe("zoomToFit", &context, [&](const QVariant &) { seen << "first"; });
        cc.observe("zoomToFit", &context, [&](const QVariant &) { seen << "second"; });
        cc.observe("other", &context, [&](const QVariant &) { seen << "other"; });
        // Posting on the main thread calls every observer of that name before post returns, in
        // registration order; the "other" observer is not called.
        cc.post("zoomToFit");
        QCOMPARE(seen, (QStringList { "first", "second" }));
        // The token returned by observe removes only that one observer; "second" still receives
        // the next post.
        cc.removeObserver(t1);
        cc.post("zoomToFit");
        QCOMPARE(seen, (QStringList { "first", "second", "second" }));
    }

    // A worker thread's post is delivered later on the main thread; it never waits for it, so a
    // main thread that waits for the worker does not deadlock.
    void commandCentrePostFromAWorkerIsQueued()
    {
        QObject context;
        QList<QThread *> deliveredOn;
        QStringList objects;
        CommandCenter::shared().observe("fromWorker", &context, [&](const QVariant &object) {
            deliveredOn << QThread::currentThread();
            objects << object.toString();
        });
        std::unique_ptr<QThread> worker(
            QThread::create([] { CommandCenter::shared().post("fromWorker", QStringLiteral("done")); }));
        worker->start();
        QVERIFY(worker->wait(QDeadlineTimer(60000))); // a blocking post would never return here
        // Nothing is delivered while the worker runs, because the main thread has not yet
        // processed its events.
        QVERIFY(deliveredOn.isEmpty());
        // Processing the queued events delivers the post once, on the main thread, carrying the
        // worker's payload.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(deliveredOn, (QList<QThread *> { QThread::currentThread() }));
        QCOMPARE(objects, QStringList { "done" });
    }

    // The context is destroyed at the end of the inner block, so the later post reaches no
    // callback.
    void commandCentreForgetsDestroyedObservers()
    {
        int calls = 0;
        {
            QObject context;
            CommandCenter::shared().observe("createNode", &context, [&](const QVariant &) { ++calls; });
        }
        CommandCenter::shared().post("createNode");
        QCOMPARE(calls, 0);
    }

    void bookmarkRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.mindmap");
        // A bookmark can be made for a local file that does not exist yet.
        const auto data = Bookmark::create(QUrl::fromLocalFile(path));
        QVERIFY(data);
        QCOMPARE(Bookmark::resolve(*data), (Bookmark::Resolved { path, false }));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The second field of Resolved turns true once the file exists at the path.
        QCOMPARE(Bookmark::resolve(*data), (Bookmark::Resolved { path, true }));
        // A non-file URL yields no bookmark, and a relative path string does not resolve.
        QVERIFY(!Bookmark::create(QUrl("https://example.org/x")));
        QVERIFY(!Bookmark::resolve("relative/path"));
    }
};

QTEST_GUILESS_MAIN(EditorStateTest)
#include "tst_EditorState.moc"
