#include "EditorTestSupport.h"
#include "editor/Bookmark.h"

#include <QSignalSpy>

// Undo and redo with whole-map snapshots, the throttle of continuous edits, dirty marking and
// the record of the last saved file.
class UndoTest : public QObject
{
    Q_OBJECT

private slots:
    void throttleWindow_data()
    {
        QTest::addColumn<QList<qint64>>("gapsMs"); // time before each throttled request
        QTest::addColumn<int>("snapshots");
        QTest::newRow("first request always") << QList<qint64> { 0 } << 1;
        QTest::newRow("0.3 s apart") << QList<qint64> { 0, 300 } << 1;
        QTest::newRow("third at 0.6 s") << QList<qint64> { 0, 300, 300 } << 2;
        QTest::newRow("exactly 0.5 s is inside") << QList<qint64> { 0, 500 } << 1;
        QTest::newRow("0.501 s is outside") << QList<qint64> { 0, 501 } << 2;
        QTest::newRow("clock set back") << QList<qint64> { 0, -60000, 300 } << 2;
    }
    void throttleWindow()
    {
        QFETCH(QList<qint64>, gapsMs);
        QFETCH(int, snapshots);
        EditorHarness h;
        for (qint64 gap : gapsMs) {
            h.advance(gap);
            h->saveUndoState(true);
        }
        QCOMPARE(h->undoStack().size(), snapshots);
    }

    void fullSnapshotDoesNotResetThrottle()
    {
        EditorHarness h;
        h->saveUndoState(true);
        h.advance(600);
        h->saveUndoState(false);
        h->saveUndoState(true); // judged against the throttled one, 0.6 s old
        QCOMPARE(h->undoStack().size(), 3);
    }

    void skippedThrottledRequestKeepsRedoButMarksDirty()
    {
        EditorHarness h;
        const QUuid root = h->mindMap().nodes.first().id;
        h->updateNodeNotes(root, "a");
        h->setBadge(root, Badge::done);
        h->undo();
        h->recordSave({}, false);
        QCOMPARE(h->redoStack().size(), 1);
        h->updateNodeNotes(root, "ab"); // within 0.5 s of the last throttled snapshot
        QCOMPARE(h->redoStack().size(), 1);
        QVERIFY(h->isDirty()); // the change must still be saved
        QCOMPARE(h->nodeWithID(root)->notes, QStringLiteral("ab"));
    }

    void capsAtFifty()
    {
        EditorHarness h;
        QList<MindMap> states;
        for (int i = 0; i < 51; ++i) {
            states << h->mindMap();
            h->addNode(Point(i * 200, 0));
            CHECK_MAP(*h);
        }
        QCOMPARE(h->undoStack().size(), 50);
        QCOMPARE(h->undoStack().first(), states.at(1)); // the first one taken is gone
        for (int i = 0; i < 51; ++i) {
            h->undo();
            CHECK_MAP(*h);
        }
        QCOMPARE(h->mindMap(), states.at(1));
        QCOMPARE(h->redoStack().size(), 50);
        QVERIFY(h->undoStack().isEmpty());
    }

    void undoRedoRoundTrip()
    {
        EditorHarness h;
        const MindMap start = h->mindMap();
        h->addNode(Point(10, 10));
        const MindMap edited = h->mindMap();
        h->undo();
        CHECK_MAP(*h);
        QCOMPARE(h->mindMap(), start);
        h->redo();
        CHECK_MAP(*h);
        QCOMPARE(h->mindMap(), edited);
        h->undo();
        h->undo(); // nothing left
        QCOMPARE(h->mindMap(), start);
        h->addNode(Point(1, 1));
        QVERIFY(h->redoStack().isEmpty());
        const MindMap now = h->mindMap();
        h->redo();
        QCOMPARE(h->mindMap(), now);
    }

    void undoMarksDirtyAfterSave()
    {
        EditorHarness h;
        h->addNode(Point(10, 10));
        h->recordSave(QUrl(), true);
        QVERIFY(!h->isDirty());
        h->undo();
        QVERIFY(h->isDirty()); // the undone state differs from the saved file
        h->recordSave(QUrl(), true);
        h->undo(); // empty stack: nothing changes
        QVERIFY(!h->isDirty());
    }

    // The selection keeps what the restored map still holds, and only that: nothing stays
    // selected (and no command enabled) for a topic or edge an undo took away.
    void undoKeepsTheSelectionOfWhatStillExists()
    {
        EditorHarness h;
        const QUuid root = h->mindMap().nodes.first().id;
        h->addChild(root);
        const QUuid child = h->mindMap().nodes.last().id;
        h->setSelectedNodeIDs(OrderedIdSet { child, root });
        h->setSelectedEdgeIDs(OrderedIdSet { h->mindMap().edges.last().id });
        h->setCanvasZoom(1.7);
        h->undo();
        CHECK_MAP(*h);
        QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { root });
        QVERIFY(h->selectedEdgeIDs().isEmpty());
        QCOMPARE(h->canvasZoom(), 1.7);
        h->redo();
        QCOMPARE(h->selectedNodeIDs(), OrderedIdSet { root });
    }

    void recordSaveWithoutUrl()
    {
        EditorHarness h;
        h->addNode(Point());
        h->recordSave(QUrl(), false);
        QVERIFY(!h->isDirty());
        QVERIFY(!h->hasExplicitSavePath());
        h->recordSave(QUrl(), true);
        QVERIFY(h->hasExplicitSavePath());
        QVERIFY(!h.settings->contains("lastSavedFilePath"));
    }

    void recordSaveStoresPathAndBookmark()
    {
        EditorHarness h;
        const QString path = h.dir.filePath("Plan.mindmap");
        const QUrl url = QUrl::fromLocalFile(path);
        QTest::ignoreMessage(QtInfoMsg, qPrintable("Corvanta: saved the recent entry for " + path));
        h->recordSave(url, false);
        QCOMPARE(h->lastSavedFilePath(), url);
        QVERIFY(!h->hasExplicitSavePath());
        QCOMPARE(h.settings->value("lastSavedFilePath").toString(), path);
        const auto resolved = Bookmark::resolve(h.settings->value("lastSavedFileBookmark").toByteArray());
        QVERIFY(resolved);
        QCOMPARE(resolved->path, path);
        h->recordSave(url, true);
        QVERIFY(h->hasExplicitSavePath());
        h->recordSave(url, false); // never set back
        QVERIFY(h->hasExplicitSavePath());
    }

    void recordSaveWithoutAnyBookmarkRemovesTheKey()
    {
        EditorHarness h;
        h.settings->setValue("lastSavedFileBookmark", QByteArray("/old/file"));
        QTest::ignoreMessage(
            QtInfoMsg, QRegularExpression("^Corvanta: recent entry failed \\(.+\\) — saving a plain one$"));
        h->recordSave(QUrl("https://example.org/remote.mindmap"), true);
        QCOMPARE(h.settings->value("lastSavedFilePath").toString(), QStringLiteral("/remote.mindmap"));
        QVERIFY(!h.settings->contains("lastSavedFileBookmark"));
    }

    // An edit that is refused or fails leaves no trace: no snapshot (the redo stack stays), no
    // change of the map, no change signal, the document's dirty flag as it was. Topics, edges,
    // relationships and regions that an undo took away make the usual cases.
    void refusedEditsLeaveNoTrace_data()
    {
        QTest::addColumn<QString>("edit");
        for (const char *edit :
            { "image that can't be encoded", "image for no topic", "badge for no topic", "notes for no topic",
                "remove image of no topic", "region around missing topics", "delete a selection of missing topics",
                "delete no edge", "delete no relationship", "delete no region" })
            QTest::newRow(edit) << QString::fromLatin1(edit);
    }
    void refusedEditsLeaveNoTrace()
    {
        QFETCH(QString, edit);
        NamedMap m;
        m.topic("R").topic("A").edge("R", "A");
        EditorHarness h(m.map);
        // Something to redo, and ids that named things before the undo.
        h->addChild(m["A"]);
        const QUuid gone = h->mindMap().nodes.last().id;
        h->undo();
        h->setDirty(false);
        const MindMap before = h->mindMap();
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QSignalSpy changes(h.vm.get(), &MindMapViewModel::mindMapChanged);

        if (edit == "image that can't be encoded")
            h->setNodeImage(m["A"], QImage());
        else if (edit == "image for no topic")
            h->setNodeImage(gone, image);
        else if (edit == "badge for no topic")
            h->setBadge(gone, Badge::done);
        else if (edit == "notes for no topic")
            h->updateNodeNotes(gone, QStringLiteral("n"));
        else if (edit == "remove image of no topic")
            h->removeNodeImage(gone);
        else if (edit == "region around missing topics") {
            h->setSelectedNodeIDs(OrderedIdSet { gone });
            h->createRegion();
        } else if (edit == "delete a selection of missing topics") {
            h->setSelectedNodeIDs(OrderedIdSet { gone });
            h->setSelectedEdgeIDs(OrderedIdSet { QUuid::createUuid() });
            h->setSelectedRegionID(QUuid::createUuid());
            h->deleteSelection();
        } else if (edit == "delete no edge")
            h->deleteEdge(QUuid::createUuid());
        else if (edit == "delete no relationship")
            h->deleteRelationship(QUuid::createUuid());
        else if (edit == "delete no region")
            h->deleteRegion(QUuid::createUuid());

        QCOMPARE(h->mindMap(), before);
        QCOMPARE(h->mindMap().updatedAt, before.updatedAt);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(h->undoStack().size(), 0);
        QCOMPARE(h->redoStack().size(), 1);
        QVERIFY(!h->isDirty());
        CHECK_MAP(*h); // the missing ids left the selection
    }

    void snapshotsShareStorage()
    {
        // A snapshot is a copy that shares every topic an edit did not touch.
        MindMap big(MindMap::Blank {});
        for (int i = 0; i < 1000; ++i)
            big.nodes.append(Node::make("t", Point(i, 0)));
        EditorHarness h(big);
        const QUuid first = big.nodes.first().id;
        h->updateNodeNotes(first, "changed");
        const MindMap &before = h->undoStack().last();
        QCOMPARE(before.nodes.at(0).notes, QString());
        QCOMPARE(&before.nodes.at(1), &h->mindMap().nodes.at(1));
    }
};

QTEST_GUILESS_MAIN(UndoTest)
#include "tst_Undo.moc"
