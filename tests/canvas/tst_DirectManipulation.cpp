/*
 * Drives a real canvas view with mouse, key, menu and drag-and-drop events, and checks what each
 * gesture does to the mind map, the selection, the undo stack and the open editors. The anonymous
 * Canvas fixture builds a small named map on the harness, sets zoom 1 and an offset, makes the
 * view the active window, and turns topic names into ids and view points. Each test builds its own
 * fixture. Data-driven tests pair a _data slot, which fills the columns, with the slot of the same
 * name, which fetches them. Many gestures finish only after queued work runs, so tests call
 * runPending, wait on signal spies or use QTRY_ macros before they check anything.
 */
#include "CanvasHarness.h"
#include "FifoTrap.h"
#include "HostilePictures.h"
#include "LinkingSvg.h"
#include "ShownText.h"

#include "canvas/InPlaceEditor.h"
#include "canvas/RegionLayer.h"
#include "canvas/TopicMenu.h"
#include "draw/EdgeCurve.h"
#include "draw/RelationshipLine.h"
#include "editor/CommandCenter.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// root (0, 0) with children a (300, -100) and b (300, 100); c (600, 100) is a child of b;
// d (600, -100) stands alone.
struct Canvas : CanvasHarness
{
    // The names used to build the map, kept so tests can look topics up by name after the harness
    // has the map.
    NamedMap m;
    // The base is built from map.map before m takes the map by move, because base classes are
    // initialised before members, so the harness still sees the full map.
    explicit Canvas(NamedMap map)
        : CanvasHarness(map.map)
        , m(std::move(map))
    {
        // Zoom 1 with offset (100, 300); tests that need other values call setView again.
        setView(1.0, QSizeF(100, 300));
        // The view must be the active window for the title and label fields to get the keyboard
        // focus that the editor tests check.
        QApplication::setActiveWindow(view.get());
    }
    Canvas()
        : Canvas(tree())
    {
    }
    static NamedMap tree()
    {
        NamedMap m;
        m.topic("root", 0, 0).topic("a", 300, -100).topic("b", 300, 100).topic("c", 600, 100).topic("d", 600, -100);
        // Only three edges, so d has no parent; their order matters, since index 2 is b -> c,
        // which bendDragsAddToTheOffset uses.
        m.edge("root", "a").edge("root", "b").edge("b", "c");
        return m;
    }
    QUuid operator[](const QString &name) const { return m[name]; }
    QPoint at(const QString &name) { return viewPointOf(m[name]); }
    // Fetched again on each call, so tests see titles and positions as they are after the gesture
    // under test.
    Node topic(const QString &name) { return topicOf(vm(), m[name]); }
    // The connection handle of a selected topic, in view points.
    QPoint handleOf(const QString &name)
    {
        // Reads the topic's drawn frame through its row in the scene index, so the point follows
        // the box even when an open editor has widened it.
        const QRectF box = view->sceneIndex().topicFrame(view->sceneIndex().rowOfNode(m[name]));
        // right - 11 + 8 is 3 canvas units inside the frame's right edge, on its vertical centre;
        // viewPoint then maps that point into the view.
        return viewPoint(QPointF(box.right() - 11 + 8, box.center().y()));
    }
    void openEditor(const QString &name)
    {
        view->beginTitleEditing(m[name]);
        runPending(); // the field takes the focus a moment after it shows
        // Both checks guard later key clicks, which reach the field only once it holds the focus.
        QVERIFY(view->titleEditor());
        QVERIFY(view->titleEditor()->hasFocus());
    }
};

// Writes a solid image of the given size into the temporary directory and returns its path;
// imagesDroppedOnATopic looks for this fill colour at the centre of the stored picture.
QString writePng(const QTemporaryDir &dir, const QString &name, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 60));
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path;
}

} // namespace

// Editing in place on a real canvas: the title editor, the handles, regions, menus and images.
class tst_DirectManipulation : public QObject
{
    Q_OBJECT

private slots:
    // Menus pop up without the animate effect for every test, so a popup sits at its final place
    // as soon as it opens, which the tests that read activePopupWidget and menu geometry need.
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false); }

    // ---- the inline title editor

    void doubleClickOpensTheEditorOnTheTitle()
    {
        Canvas h;
        h.doubleClick(h.at("a"));
        InPlaceEditor *editor = h.view->titleEditor();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("a"));
        // The field covers the point that was clicked, so it lies over the topic and not elsewhere
        // on the canvas.
        QVERIFY(editor->geometry().contains(h.at("a")));
        QVERIFY(h.vm().isEditingInline());
    }

    // Typing replaces the title once the field has the keys, also when its window was activated
    // again before that, which takes the selection of a field without the focus away.
    void typingReplacesTheTitleAfterTheWindowIsActivatedAgain()
    {
        Canvas h;
        // Opens the editor without running pending work, so the field is visible but does not yet
        // hold the focus.
        h.view->beginTitleEditing(h["a"]);
        InPlaceEditor *editor = h.view->titleEditor();
        QVERIFY(editor && !editor->hasFocus());
        // The activation reaches the field while it has no focus.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(editor, &activate);
        // Polls, since the selection may clear only after the event loop has run.
        QTRY_VERIFY(!editor->hasSelectedText());
        h.runPending(); // the field takes the focus
        QVERIFY(editor->hasFocus());
        // The title ends up x, not ax, so the field's text was selected again when it took the
        // focus, and the key replaced it.
        QTest::keyClicks(editor, "x");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(h.topic("a").title, QStringLiteral("x"));
    }

    // Each row names how the edit ends, the title expected afterwards, how many undo snapshots and
    // change signals it leaves, and whether a child was requested; the typed "  New title " is
    // expected back with its spaces, untrimmed.
    void keysCommitOrRestoreExactlyOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("snapshots");
        QTest::addColumn<bool>("childRequested");
        QTest::newRow("Return") << "return"
                                << "  New title " << 1 << false;
        // Tab commits like Return and also posts one requestCreateChild for the edited topic.
        QTest::newRow("Tab") << "tab"
                             << "  New title " << 1 << true;
        // Escape restores the original title a and records nothing.
        QTest::newRow("Escape") << "escape"
                                << "a" << 0 << false;
        QTest::newRow("focus out") << "background"
                                   << "  New title " << 1 << false;
        QTest::newRow("another topic") << "topic"
                                       << "  New title " << 1 << false;
    }
    void keysCommitOrRestoreExactlyOnce()
    {
        QFETCH(QString, how);
        QFETCH(QString, title);
        QFETCH(int, snapshots);
        QFETCH(bool, childRequested);
        Canvas h;
        QList<QVariant> requests;
        // Observes requestCreateChild on the shared command centre for this view; the token is
        // removed at the end so later tests start without this observer.
        const int token = CommandCenter::shared().observe(
            QStringLiteral("requestCreateChild"), h.view.get(), [&](const QVariant &v) { requests << v; });
        h.openEditor("a");
        // The spy starts after the editor has opened, so only the ending itself is counted.
        QSignalSpy changes(&h.vm(), &MindMapViewModel::mindMapChanged);
        InPlaceEditor *editor = h.view->titleEditor();
        // Selecting all first makes the typed text replace a instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, "  New title ");
        // Each row ends the edit its own way: Return, Tab or Escape on the field, a click on empty
        // canvas at (780, 580), or a click on topic d.
        if (how == "return")
            QTest::keyClick(editor, Qt::Key_Return);
        else if (how == "tab")
            QTest::keyClick(editor, Qt::Key_Tab);
        else if (how == "escape")
            QTest::keyClick(editor, Qt::Key_Escape);
        else if (how == "background")
            h.click(QPoint(780, 580));
        else
            h.click(h.at("d"));
        // Some endings complete only after queued work runs, so every check comes after
        // runPending.
        h.runPending();
        QCOMPARE(h.topic("a").title, title);
        // Undo entries and mindMapChanged signals must both match the row, so a commit happens at
        // most once, and not at all for Escape.
        QCOMPARE(h.vm().undoStack().size(), snapshots);
        QCOMPARE(changes.size(), snapshots);
        QVERIFY(!h.view->titleEditor());
        QVERIFY(!h.vm().isEditingInline());
        // Only the Tab row posts a request, and it carries the id of a.
        QCOMPARE(requests.size(), childRequested ? 1 : 0);
        if (childRequested)
            QCOMPARE(requests.first().value<QUuid>(), h["a"]);
        CommandCenter::shared().removeObserver(token);
    }

    void editorClosesWhenItsTopicGoes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("deleted") << "delete";
        QTest::newRow("collapsed away") << "collapse";
    }
    void editorClosesWhenItsTopicGoes()
    {
        QFETCH(QString, how);
        Canvas h;
        // c is a child of b, so collapsing b hides c along with its editor.
        h.openEditor("c");
        if (how == "delete")
            h.vm().deleteNode(h["c"]);
        else
            h.vm().toggleCollapse(h["b"]);
        // The editor closes in both cases without any pending work being run.
        QVERIFY(!h.view->titleEditor());
        QVERIFY(!h.vm().isEditingInline());
        QCOMPARE(h.vm().undoStack().size(), how == "delete" ? 1 : 0); // no title commit on the way out
    }

    void editorFollowsTheZoom()
    {
        Canvas h;
        h.openEditor("a");
        // Pixel size is read at zoom 1 and expected to double at zoom 2, as the field scales with
        // the canvas.
        const int small = h.view->titleEditor()->font().pixelSize();
        // Zoom 2 with offset (0, 300).
        h.setView(2.0, QSizeF(0, 300));
        QCOMPARE(h.view->titleEditor()->font().pixelSize(), 2 * small);
        // at recomputes the topic's view point at the new zoom, and the field still covers it.
        QVERIFY(h.view->titleEditor()->geometry().contains(h.at("a")));
    }

    void editorAndBoxGrowWithTheTextUpToTheWidest()
    {
        Canvas h;
        // Reads a's drawn frame from the scene index on each call, so it tracks the box as the
        // field grows.
        const auto frame = [&] { return h.view->sceneIndex().topicFrame(h.view->sceneIndex().rowOfNode(h["a"])); };
        const QRectF closedBox = frame();
        h.openEditor("a");
        InPlaceEditor *editor = h.view->titleEditor();
        // Taken right after opening, while the title is just a.
        const int narrow = editor->width(); // the field's narrowest
        const QRectF openBox = frame();
        QTest::keyClicks(editor, "A much longer title");
        QVERIFY(editor->width() > narrow);
        // The whole text shows: the field's first letters look as in a field wide enough for
        // anything, so it has not scrolled them out of view.
        QLineEdit roomy(editor->text());
        roomy.setFrame(false);
        roomy.setFont(editor->font());
        roomy.setStyleSheet(editor->styleSheet());
        // A 1000-wide copy with the same text, font and style has no need to scroll, so its first
        // letters are the unscrolled ones to compare with.
        roomy.resize(1000, editor->height());
        // Only the left 24 pixels of both pictures are compared, the part where scrolling would
        // change what is drawn.
        const QRect firstLetters(0, 0, 24, editor->height());
        QCOMPARE(editor->grab().toImage().copy(firstLetters), roomy.grab().toImage().copy(firstLetters));
        QVERIFY(frame().width() > openBox.width());
        QCOMPARE(frame().center(), openBox.center()); // still centred on the topic
        // Sixty more w characters push the text past the widest the field may become.
        QTest::keyClicks(editor, QString(60, QLatin1Char('w')));
        const int widest = editor->width();
        QVERIFY(widest >= 200 && widest <= 206); // 200 points at zoom 1, and the field's own margins
        // Three more letters leave the width as it was, so the cap holds.
        QTest::keyClicks(editor, "www");
        QCOMPARE(editor->width(), widest);
        // What is drawn and hit follows the field: the box ends where it is drawn.
        const QPoint inGrownBox = h.viewPoint(QPointF(frame().right() - 4, frame().center().y()));
        // A point 4 canvas units inside the grown right edge still hits topic a, so hit testing
        // uses the widened box too.
        const CanvasHit hit = h.view->hitTest(QPointF(inGrownBox));
        QCOMPARE(hit.kind, CanvasHit::Kind::topic);
        QCOMPARE(hit.id, h["a"]);
        // Escape throws the typing away, and both the title and the box return to how they were
        // before the editor opened.
        QTest::keyClick(editor, Qt::Key_Escape);
        h.runPending();
        QCOMPARE(h.topic("a").title, QStringLiteral("a"));
        QCOMPARE(frame(), closedBox);
    }

    // ---- the connection handle

    void handleTapAddsAChildAndOpensItsTitle()
    {
        Canvas h;
        // Selecting d alone shows its connection handle for the click.
        h.vm().selectNode(h["d"], false);
        h.click(h.handleOf("d"));
        // Five topics before and six after; the new child is appended last in the node list.
        QCOMPARE(h.vm().mindMap().nodes.size(), 6);
        const QUuid child = h.vm().mindMap().nodes.last().id;
        QCOMPARE(h.vm().treeInfo().parent.value(child), h["d"]);
        // The child's title editor opens at once.
        QCOMPARE(h.view->interaction().editingNodeID, child);
    }

    void handleDrops_data()
    {
        QTest::addColumn<QPointF>("drop"); // where the source's centre is carried, canvas points
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("empty space: a child there") << QPointF(450, -250) << 0 << "child";
        // (610, -90) lies 10 units right of d's centre and 10 below it, close enough to take d as
        // the target.
        QTest::newRow("near d: an edge") << QPointF(610, -90) << 0 << "edge";
        QTest::newRow("shift: a relationship") << QPointF(610, -90) << int(Qt::ShiftModifier) << "relationship";
        // (645, -100) is 45 units right of d; the drop still adds a child rather than linking to
        // d.
        QTest::newRow("45 from d: outlined, yet a child") << QPointF(645, -100) << 0 << "child";
    }
    void handleDrops()
    {
        QFETCH(QPointF, drop);
        QFETCH(int, modifiers);
        QFETCH(QString, outcome);
        Canvas h;
        // Only a is selected, so its handle is the one dragged.
        h.vm().selectNode(h["a"], false);
        const QPoint start = h.handleOf("a");
        // a's centre is (300, -100) and the zoom is 1, so moving the pointer by drop minus that
        // centre carries a's centre to drop; for (450, -250) the pointer moves by (150, -150).
        const QPoint end = start + (drop - QPointF(300, -100)).toPoint();
        h.drag(start, end, Qt::KeyboardModifiers(modifiers));
        const MindMap &map = h.vm().mindMap();
        if (outcome == "child") {
            QCOMPARE(map.nodes.size(), 6);
            // The new child is placed at the drop point itself, and unlike the handle tap its
            // editor does not open.
            QCOMPARE(map.nodes.last().position, Point(drop));
            QCOMPARE(h.vm().treeInfo().parent.value(map.nodes.last().id), h["a"]);
            QVERIFY(h.view->interaction().editingNodeID.isNull());
        } else if (outcome == "edge") {
            // d had no parent, so the new edge makes a its parent.
            QCOMPARE(h.vm().treeInfo().parent.value(h["d"]), h["a"]);
        } else {
            QCOMPARE(map.relationships.size(), 1);
            QCOMPARE(map.relationships.first().to, h["d"]);
        }
        // Every outcome is a single undo step, and the drag source is cleared after release.
        QCOMPARE(h.vm().undoStack().size(), 1);
        QVERIFY(h.view->interaction().handleDragSourceID.isNull());
        CHECK_MAP(h.vm());
    }

    void handleDragMarksTheNearestUnselectedTopic()
    {
        Canvas h;
        h.vm().selectNode(h["a"], false);
        const QPoint start = h.handleOf("a");
        // A press on the handle starts the drag; the move is sent as a raw QMouseEvent with the
        // left button held, so the view sees a drag in progress.
        QTest::mousePress(h.view.get(), Qt::LeftButton, {}, start);
        // 310 right and 5 down from the handle; at zoom 1, a's centre (300, -100) moved by the
        // same amount is (610, -95), the end point expected, and d at (600, -100) is the nearest
        // topic that is not selected.
        const QPointF over = start + QPointF(310, 5);
        QMouseEvent move(QEvent::MouseMove, over, h.view->mapToGlobal(over), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(h.view.get(), &move);
        QCOMPARE(h.view->interaction().handleDragSourceID, h["a"]);
        QCOMPARE(h.view->interaction().handleDragTargetID, h["d"]);
        QCOMPARE(*h.view->interaction().handleDragEndPoint, QPointF(610, -95));
        // The release ends the drag so the fixture is torn down without one in progress.
        QTest::mouseRelease(h.view.get(), Qt::LeftButton, {}, over.toPoint());
    }

    // ---- edge handles

    void endpointDrags_data()
    {
        // Each row picks an edge by its two topic names, the end of it to drag and the topic to
        // drop on; changes says whether the edge should be rewired.
        QTest::addColumn<QString>("edgeFrom");
        QTest::addColumn<QString>("edgeTo");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("onto");
        QTest::addColumn<bool>("changes");
        QTest::newRow("target to d") << "root"
                                     << "a"
                                     << "target"
                                     << "d" << true;
        QTest::newRow("source to d") << "b"
                                     << "c"
                                     << "source"
                                     << "d" << true;
        // Moving the source of root -> b onto c, a child of b, would close a cycle, so nothing
        // changes.
        QTest::newRow("source below its target: a cycle") << "root"
                                                          << "b"
                                                          << "source"
                                                          << "c" << false;
        // Dropping the target of b -> c onto b would join b to itself, so nothing changes.
        QTest::newRow("target onto its own source") << "b"
                                                    << "c"
                                                    << "target"
                                                    << "b" << false;
        // An empty name means a drop 200 view points below the handle, away from every topic.
        QTest::newRow("nothing near") << "root"
                                      << "a"
                                      << "target"
                                      << "" << false;
    }
    void endpointDrags()
    {
        QFETCH(QString, edgeFrom);
        QFETCH(QString, edgeTo);
        QFETCH(QString, end);
        QFETCH(QString, onto);
        QFETCH(bool, changes);
        Canvas h;
        const SharedList<Edge> &edges = h.vm().mindMap().edges;
        // Finds the row of the edge joining the two named topics; every data row names an edge
        // that exists in the tree.
        const qsizetype row
            = edges.indexWhere([&](const Edge &e) { return e.from == h[edgeFrom] && e.to == h[edgeTo]; });
        const Edge edge = edges.at(row);
        h.vm().selectEdge(edge.id, false);
        // The endpoint is grabbed at the centre of the topic at that end of the edge.
        const QPoint handle = h.at(end == "target" ? edgeTo : edgeFrom);
        // Landing 5 points off the target's centre still counts as a drop on it.
        const QPoint target = onto.isEmpty() ? handle + QPoint(0, 200) : h.at(onto) + QPoint(5, 5);
        // A full copy of the map, so an unchanged result can be compared as a whole.
        const MindMap before = h.vm().mindMap();
        h.drag(handle, target);
        if (changes) {
            const SharedList<Edge> &now = h.vm().mindMap().edges;
            // Looked up again by id rather than by the old row.
            const Edge after = now.at(now.indexWhere([&](const Edge &e) { return e.id == edge.id; }));
            QCOMPARE(end == "target" ? after.to : after.from, h[onto]);
            QCOMPARE(h.vm().undoStack().size(), 1);
        } else {
            // A refused drag leaves the map equal to the copy and the undo stack empty.
            QCOMPARE(h.vm().mindMap(), before);
            QVERIFY(h.vm().undoStack().isEmpty());
        }
        // The drag state is cleared whether or not the edge moved.
        QVERIFY(h.view->interaction().draggingEdgeID.isNull());
        CHECK_MAP(h.vm());
    }

    void bendDragsAddToTheOffset()
    {
        Canvas h;
        const Edge edge = h.vm().mindMap().edges.at(2); // b -> c, straight along y = 100
        h.vm().selectEdge(edge.id, false);
        // (450, 100) is the midpoint of the straight b -> c edge from (300, 100) to (600, 100),
        // where its bend handle sits.
        const QPoint bend = h.viewPoint(QPointF(450, 100));
        h.drag(bend, bend + QPoint(30, -12));
        // At zoom 1 a drag of (30, -12) is stored as exactly that offset.
        QCOMPARE(h.vm().mindMap().edges.at(2).controlPointOffset, std::optional(Point(30, -12)));
        QCOMPARE(h.vm().undoStack().size(), 1);
        // The handle now rests at t = 0.5 of the bent curve: 0.75 of the offset away.
        const QPoint moved = h.viewPoint(QPointF(450 + 22.5, 100 - 9));
        h.editor.advance(1000);
        h.drag(moved, moved + QPoint(10, 10));
        // The second drag adds to the stored offset rather than replacing it: (30, -12) + (10, 10)
        // gives (40, -2).
        QCOMPARE(h.vm().mindMap().edges.at(2).controlPointOffset, std::optional(Point(40, -2)));
    }

    void relationshipBendAndDelete()
    {
        Canvas h;
        h.vm().addRelationship(h["a"], h["d"]); // (300, -100) to (600, -100)
        const Relationship r = h.vm().mindMap().relationships.first();
        // A line between the same points with no offset, built only to find where the drawn curve
        // runs.
        const RelationshipLine line { Point(300, -100), Point(600, -100), r.color, std::nullopt };
        // A click a quarter of the way along the curve, away from the midpoint handle, selects the
        // relationship.
        h.click(h.viewPoint(line.curvePath().pointAtPercent(0.25)));
        QCOMPARE(h.view->interaction().selectedRelationshipID, r.id);
        // The midpoint is then dragged 20 view points down, which at zoom 1 stores an offset of
        // (0, 20).
        const QPoint mid = h.viewPoint(line.midPoint().toQPointF());
        h.drag(mid, mid + QPoint(0, 20));
        QCOMPARE(h.vm().mindMap().relationships.first().controlPointOffset, std::optional(Point(0, 20)));
    }

    // ---- regions

    void regionGestures_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<QRectF>("expected");
        // The region: (100, 300) 300 x 200, drawn at zoom z with offset 0.
        QTest::newRow("move at zoom 1") << 1.0 << "body" << QPoint(40, 20) << QRectF(140, 320, 300, 200);
        // At zoom 2 a drag of 100 view points moves the region 50 canvas points, from x 100 to
        // 150.
        QTest::newRow("move at zoom 2: half") << 2.0 << "body" << QPoint(100, 0) << QRectF(150, 300, 300, 200);
        QTest::newRow("move by its label") << 1.0 << "label" << QPoint(-20, 0) << QRectF(80, 300, 300, 200);
        // Dragging the handle by (50, 30) grows 300 x 200 to 350 x 230 while the top-left corner
        // stays.
        QTest::newRow("resize") << 1.0 << "handle" << QPoint(50, 30) << QRectF(100, 300, 350, 230);
        // A drag of (-400, -10) would make the width -100; it stops at 80 while the height follows
        // to 190.
        QTest::newRow("resize to the smallest") << 1.0 << "handle" << QPoint(-400, -10) << QRectF(100, 300, 80, 190);
    }
    void regionGestures()
    {
        QFETCH(double, zoom);
        QFETCH(QString, part);
        QFETCH(QPoint, drag);
        QFETCH(QRectF, expected);
        NamedMap m;
        m.topic("inside", 250, 400);
        Canvas h(m);
        h.setView(zoom, QSizeF(0, 0));
        // A region made at the topic's point is 300 x 200 centred there, as the check below
        // confirms; clearing history keeps its creation out of the undo count.
        h.vm().createRegion(Point(250, 400));
        h.vm().clearHistory();
        const Region region = h.vm().mindMap().regions.first();
        QCOMPARE(region.rect.toQRectF(), QRectF(100, 300, 300, 200));
        const QRectF d = region.rect.toQRectF();
        // The body is pressed 20 units in from the bottom-left corner, away from the label and the
        // handle; the other parts are pressed at the centres of the rects RegionLayer gives.
        const QPointF start = part == "body" ? QPointF(d.left() + 20, d.bottom() - 20)
            : part == "label"                ? RegionLayer::labelRect(region, d).center()
                                             : RegionLayer::resizeHandleRect(d).center();
        h.drag(h.viewPoint(start), h.viewPoint(start) + drag);
        QCOMPARE(h.vm().mindMap().regions.first().rect.toQRectF(), expected);
        // Every gesture leaves the region selected.
        QCOMPARE(h.vm().selectedRegionID(), region.id);
        QCOMPARE(h.topic("inside").position, Point(250, 400)); // topics inside stay
        QCOMPARE(h.vm().undoStack().size(), 1);
    }

    void regionTapSelectsAndTopicsOverItWin()
    {
        NamedMap m;
        m.topic("inside", 250, 400);
        Canvas h(m);
        h.setView(1.0, QSizeF(0, 0));
        h.vm().createRegion(Point(250, 400));
        const QUuid region = h.vm().mindMap().regions.first().id;
        h.vm().selectNode(m["inside"], false);
        // At zoom 1 and offset 0, (120, 480) lies inside the region, 100 to 400 across and 300 to
        // 500 down, but away from the topic, so the click selects the region and drops the topic
        // selection.
        h.click(QPoint(120, 480));
        QCOMPARE(h.vm().selectedRegionID(), region);
        QVERIFY(h.vm().selectedNodeIDs().isEmpty());
        // A click on the topic lying over the region selects the topic, not the region.
        h.click(h.viewPointOf(m["inside"]));
        QCOMPARE(h.vm().selectedNodeIDs().toList(), QList<QUuid> { m["inside"] });
    }

    // Each row gives the label expected after the key and the undo entries it leaves; an emptied
    // label is committed as empty, while Escape keeps the default Region.
    void regionRename_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("snapshots");
        QTest::newRow("Return") << "return"
                                << "Ideas" << 1;
        QTest::newRow("Escape") << "escape"
                                << "Region" << 0;
        QTest::newRow("emptied") << "empty"
                                 << "" << 1;
    }
    void regionRename()
    {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QFETCH(int, snapshots);
        // An empty map, so nothing but the region lies under the label.
        Canvas h(NamedMap {});
        h.setView(1.0, QSizeF(0, 0));
        h.vm().createRegion(Point(250, 400));
        h.vm().clearHistory();
        const Region region = h.vm().mindMap().regions.first();
        const QPoint onLabel = h.viewPoint(RegionLayer::labelRect(region, region.rect.toQRectF()).center());
        h.doubleClick(onLabel, 200);
        InPlaceEditor *field = h.view->regionLabelEditor();
        QVERIFY(field && field->isVisible());
        // A new region starts labelled Region, and its field shows Label when empty.
        QCOMPARE(field->text(), QStringLiteral("Region"));
        QCOMPARE(field->placeholderText(), QStringLiteral("Label"));
        field->selectAll();
        if (key == "empty")
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, "Ideas");
        // The emptied row ends with Return, so the empty text is committed.
        QTest::keyClick(field, key == "escape" ? Qt::Key_Escape : Qt::Key_Return);
        QCOMPARE(h.vm().mindMap().regions.first().label, label);
        QCOMPARE(h.vm().undoStack().size(), snapshots);
        QVERIFY(!h.view->regionLabelEditor());
    }

    void renamingARegionCommitsAnOpenTitleAndKeepsItsField()
    {
        Canvas h;
        h.vm().createRegion(Point(1000, 1000));
        h.openEditor("a");
        // The title becomes x rather than ax, so the opened field had its text selected.
        QTest::keyClicks(h.view->titleEditor(), "x");
        // Starting a rename while the title field is open commits the title first, then the label
        // field takes the focus.
        h.view->beginRegionRename(h.vm().mindMap().regions.first().id);
        QCOMPARE(h.topic("a").title, QStringLiteral("x"));
        QVERIFY(!h.view->titleEditor());
        QVERIFY(h.view->regionLabelEditor() && h.view->regionLabelEditor()->hasFocus());
    }

    void regionMenu()
    {
        Canvas h(NamedMap {});
        h.setView(1.0, QSizeF(0, 0));
        h.vm().createRegion(Point(250, 400));
        h.vm().clearHistory();
        // (120, 480) lies on the region, so the menu is the region's.
        std::unique_ptr<QMenu> menu(h.view->contextMenuAt(QPoint(120, 480)));
        QVERIFY(menu);
        QList<QAction *> actions = menu->actions();
        // Four actions: Rename, Color with a submenu, a separator and Delete.
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions[0]->text(), QStringLiteral("Rename"));
        QCOMPARE(actions[1]->text(), QStringLiteral("Color"));
        QVERIFY(actions[2]->isSeparator());
        QCOMPARE(actions[3]->text(), QStringLiteral("Delete"));
        QStringList colors;
        for (QAction *a : actions[1]->menu()->actions())
            colors << a->text();
        // The colour submenu lists the palette in order, one entry per colour.
        QCOMPARE(colors, RegionLayer::palette());
        // Triggering the eighth colour stores #AB47BC as the region's colour, as one undo step.
        actions[1]->menu()->actions().at(7)->trigger();
        QCOMPARE(h.vm().mindMap().regions.first().color, QStringLiteral("#AB47BC"));
        QCOMPARE(h.vm().undoStack().size(), 1);
        // Delete removes the region as a second undo step.
        actions[3]->trigger();
        QVERIFY(h.vm().mindMap().regions.isEmpty());
        QCOMPARE(h.vm().undoStack().size(), 2);
    }

    // The empty canvas offers the only way to make a region: here, or around the selection.
    void backgroundMenuCreatesARegion_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QRectF>("expected"); // canvas points
        // With nothing selected the region is 300 x 200 centred on the clicked point (400, 250),
        // so its left is 250 and its top 150.
        QTest::newRow("nothing selected: at the point") << QStringList {} << QRectF(250, 150, 300, 200);
        // With c at (600, 100) and d at (600, -100) selected, it spans x 520 to 680 and y -200 to
        // 180, around both.
        QTest::newRow("around the selected topics") << QStringList { "c", "d" } << QRectF(520, -200, 160, 380);
    }
    void backgroundMenuCreatesARegion()
    {
        QFETCH(QStringList, selected);
        QFETCH(QRectF, expected);
        Canvas h;
        for (const QString &name : selected)
            h.vm().selectNode(h[name], true);
        h.vm().clearHistory();
        // (400, 250) is clear of every topic and edge in the tree, as the hit test confirms.
        const QPoint empty = h.viewPoint(QPointF(400, 250));
        QCOMPARE(h.view->hitTest(empty).kind, CanvasHit::Kind::background);
        std::unique_ptr<QMenu> menu(h.view->contextMenuAt(empty));
        QVERIFY(menu);
        // The background menu holds exactly one item.
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("New Region"));
        menu->actions().first()->trigger();
        QCOMPARE(h.vm().mindMap().regions.size(), 1);
        QCOMPARE(h.vm().mindMap().regions.first().rect.toQRectF(), expected);
        QCOMPARE(h.vm().undoStack().size(), 1);
        // An edge has no menu.
        QVERIFY(!std::unique_ptr<QMenu>(h.view->contextMenuAt(h.viewPoint(QPointF(450, 100)))));
    }

    // ---- the topic menu

    void topicMenuItems_data()
    {
        QTest::addColumn<bool>("hasImage");
        QTest::addColumn<bool>("hasChildren");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<QStringList>("labels");
        const QStringList head { "Expand with AI...", "Summarize Branch...", "-", "Add Sub-topic", "Duplicate", "-" };
        // Items without an action show as -, so the places of separators are compared too,
        // including two in a row.
        QTest::newRow("leaf without image")
            << false << false << false << head + QStringList { "Add Image...", "-", "-", "Delete" };
        QTest::newRow("with image") << true << false << false
                                    << head + QStringList { "Replace Image...", "Remove Image", "-", "-", "Delete" };
        QTest::newRow("expanded branch") << false << true << false
                                         << head
                + QStringList { "Add Image...", "-", "Collapse Branch", "-", "Delete" };
        QTest::newRow("collapsed branch")
            << false << true << true << head + QStringList { "Add Image...", "-", "Expand Branch", "-", "Delete" };
    }
    void topicMenuItems()
    {
        QFETCH(bool, hasImage);
        QFETCH(bool, hasChildren);
        QFETCH(bool, collapsed);
        QFETCH(QStringList, labels);
        QStringList got;
        for (const TopicMenu::Item &item : TopicMenu::items(hasImage, hasChildren, collapsed))
            got << (item.action ? item.label : QStringLiteral("-"));
        QCOMPARE(got, labels);
    }

    void topicMenuActsOnTheTopicUnderThePointer()
    {
        Canvas h;
        // a and d are selected, but the menu is opened on b, which is not.
        h.vm().setSelectedNodeIDs(OrderedIdSet { h["a"], h["d"] });
        std::unique_ptr<QMenu> menu(h.view->contextMenuAt(h.at("b")));
        QVERIFY(menu);
        // Finds an action by its text, or null when the menu has none.
        const auto action = [&](const QString &text) {
            for (QAction *a : menu->actions())
                if (a->text() == text)
                    return a;
            return static_cast<QAction *>(nullptr);
        };
        // b has a child, c, so its menu offers Collapse Branch.
        QVERIFY(action("Collapse Branch"));
        QSignalSpy expand(h.view.get(), &CanvasView::expandWithAIRequested);
        action("Expand with AI...")->trigger();
        QCOMPARE(expand.size(), 1);
        // The request carries b, the topic under the pointer, not the selection.
        QCOMPARE(expand.first().first().value<QUuid>(), h["b"]);
        action("Delete")->trigger();
        QVERIFY(!h.vm().nodeWithID(h["b"]));
        QVERIFY(h.vm().nodeWithID(h["c"])); // its child stays, as a root
        // Deleting b leaves the selection of a and d as it was.
        QCOMPARE(h.vm().selectedNodeIDs().toList(), (QList<QUuid> { h["a"], h["d"] }));
        QCOMPARE(h.vm().undoStack().size(), 1);
        CHECK_MAP(h.vm());

        // A second menu, now on d; Duplicate appends the copy last in the node list.
        std::unique_ptr<QMenu> second(h.view->contextMenuAt(h.at("d")));
        for (QAction *a : second->actions())
            if (a->text() == QStringLiteral("Duplicate"))
                a->trigger();
        const Node copy = h.vm().mindMap().nodes.last();
        QCOMPARE(copy.title, QStringLiteral("d"));
        // The copy sits 40 right of and 40 below d's (600, -100), and becomes the only selected
        // topic.
        QCOMPARE(copy.position, Point(640, -60));
        QCOMPARE(h.vm().selectedNodeIDs().toList(), QList<QUuid> { copy.id });
    }

    // The Menu key (a context menu event of the keyboard, at the canvas's centre) and Shift+F10 open
    // the menu of the selection where it is, brought into view, and the menu then works by keys.
    void keyboardOpensTheMenuOfTheSelection_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("selected"); // a topic, "region" or nothing
        QTest::addColumn<QSizeF>("offset");
        QTest::addColumn<QString>("first"); // the menu's first item
        QTest::addColumn<QString>("choose"); // the item chosen by keys
        // Each key gets four rows: a topic in view, a topic moved out of view by the offset, the
        // region, and nothing selected.
        for (const QString key : { "Menu", "Shift+F10" }) {
            QTest::addRow("%s, a topic", qPrintable(key)) << key << "a" << QSizeF(100, 300) << "Expand with AI..." << "Add Sub-topic";
            // An offset of -900 across moves d out of the view, so the canvas has to bring it into
            // view before the menu shows.
            QTest::addRow("%s, a topic off screen", qPrintable(key))
                << key << "d" << QSizeF(-900, 300) << "Expand with AI..." << "Add Sub-topic";
            QTest::addRow("%s, a region", qPrintable(key)) << key << "region" << QSizeF(100, 300) << "Rename" << "Rename";
            QTest::addRow("%s, nothing", qPrintable(key)) << key << "" << QSizeF(100, 300) << "New Region" << "New Region";
        }
    }
    void keyboardOpensTheMenuOfTheSelection()
    {
        QFETCH(QString, key);
        QFETCH(QString, selected);
        QFETCH(QSizeF, offset);
        QFETCH(QString, first);
        QFETCH(QString, choose);
        Canvas h;
        // As in the main window: the canvas keys rest while a menu is open.
        h.vm().setInputActivePredicate([] { return !QApplication::activePopupWidget(); });
        h.setView(1.0, offset);
        // A region around (50, 200) exists in every row, so only the selection decides whose menu
        // opens.
        h.vm().createRegion(Point(50, 200));
        const QUuid region = h.vm().mindMap().regions.first().id;
        h.vm().setSelectedRegionID(selected == "region" ? region : QUuid());
        if (selected != "region" && !selected.isEmpty())
            h.vm().setSelectedNodeIDs(OrderedIdSet { h[selected] });
        h.vm().clearHistory();
        // The view's centre must be bare background, so the menu depends on the selection and not
        // on what lies under that point.
        const QPointF centre = QRectF(h.view->rect()).center();
        const QPointF canvasCentre = CanvasGeometry::toCanvas(centre, h.view->transform());
        QCOMPARE(h.view->hitTest(centre.toPoint()).kind, CanvasHit::Kind::background);

        if (key == "Menu") {
            // A keyboard context menu event at the view's centre, as the Menu key sends it.
            QContextMenuEvent open(QContextMenuEvent::Keyboard, centre.toPoint(), h.view->mapToGlobal(centre.toPoint()));
            QApplication::sendEvent(h.view.get(), &open);
        } else {
            QTest::keyClick(h.view.get(), Qt::Key_F10, Qt::ShiftModifier);
        }
        QMenu *menu = nullptr;
        // Polls until a QMenu is the active popup.
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QCOMPARE(menu->actions().first()->text(), first);
        // Where it opens: below the topic's box, now shown whole; at the region's label; at the centre.
        QPointF anchor = centre;
        if (selected == "region") {
            const Region &r = h.vm().mindMap().regions.first();
            // For the region, the anchor is the bottom-left of its label rect in view points.
            anchor = CanvasGeometry::toView(RegionLayer::labelRect(r, r.rect.toQRectF()), h.view->transform()).bottomLeft();
        } else if (!selected.isEmpty()) {
            const QRectF box = CanvasGeometry::toView(
                h.view->sceneIndex().topicFrame(h.view->sceneIndex().rowOfNode(h[selected])), h.view->transform());
            // After the menu opens the topic's box lies wholly inside the view, also in the
            // off-screen row.
            QVERIFY(QRectF(h.view->rect()).contains(box));
            anchor = box.bottomLeft();
        }
        // The menu's rectangle, grown by one pixel on each side, must contain the anchor in global
        // coordinates.
        QVERIFY2(menu->geometry().adjusted(-1, -1, 1, 1).contains(h.view->mapToGlobal(anchor).toPoint()),
            qPrintable(QStringLiteral("menu at %1, %2").arg(menu->x()).arg(menu->y())));

        // Down moves through the items (from wherever the pointer left the highlight) to the chosen one.
        for (qsizetype i = 0; i < menu->actions().size() && !(menu->activeAction() && menu->activeAction()->text() == choose);
             ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        // Down is pressed at most once per action and stops as soon as the highlight is on the
        // chosen item; an item must then be active.
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction()->text(), choose);
        // Return triggers the chosen item and closes the menu.
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        if (selected == "region") {
            // Rename opened the label field.
            QVERIFY(h.view->regionLabelEditor());
        } else if (selected.isEmpty()) {
            QCOMPARE(h.vm().mindMap().regions.size(), 2);
            // New Region chosen by key is centred on the canvas point under the view's centre,
            // where the menu opened.
            QCOMPARE(h.vm().mindMap().regions.last().rect.toQRectF().center(), canvasCentre);
        } else {
            // Add Sub-topic gives the selected topic one child; neither a nor d has a child
            // before.
            QCOMPARE(h.vm().treeInfo().children.value(h[selected]).size(), 1);
        }
    }

    // ---- images

    void imagesDroppedOnATopic_data()
    {
        // Each row names what is dropped on topic a and whether the image should end up on it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("applied");
        QTest::newRow("local file") << "file" << true;
        QTest::newRow("image bytes") << "bytes" << true;
        // The URL names a file that was never written; the PNG bytes alongside still get the image
        // applied.
        QTest::newRow("image bytes before a file") << "bytes and file" << true;
        QTest::newRow("large file, scaled down") << "large" << true;
        QTest::newRow("remote address") << "remote" << false;
        QTest::newRow("corrupt file") << "corrupt" << false;
        QTest::newRow("text file") << "text" << false;
        QTest::newRow("SVG file linking a picture") << "svg file" << false;
        QTest::newRow("SVG bytes linking a picture") << "svg bytes" << false;
        QTest::newRow("SVG bytes offered before PNG bytes") << "svg then png bytes" << true;
        QTest::newRow("TIFF file") << "tiff" << true;
        QTest::newRow("WebP bytes") << "webp bytes" << true;
        QTest::newRow("GIF of 23 bytes with a huge screen") << "huge gif" << false;
        QTest::newRow("progressive JPEG header of 12000 x 12000") << "huge jpeg" << false;
    }
    void imagesDroppedOnATopic()
    {
        QFETCH(QString, kind);
        QFETCH(bool, applied);
        Canvas h;
        QTemporaryDir dir;
        // The drag events only point at the QMimeData, so it lives on the heap and is deleted at
        // the end.
        auto *mime = new QMimeData;
        // The large row writes 1600 x 800 so the stored copy must be scaled down; every other row
        // uses 40 x 20.
        const QString png = writePng(dir, "red.png", kind == "large" ? QSize(1600, 800) : QSize(40, 20));
        QFile pngFile(png);
        pngFile.open(QIODevice::ReadOnly);
        const QByteArray pngBytes = pngFile.readAll();
        if (kind == "file" || kind == "large") {
            mime->setUrls({ QUrl::fromLocalFile(png) });
        } else if (kind == "bytes") {
            mime->setData("image/png", pngBytes);
        } else if (kind == "bytes and file") {
            mime->setUrls({ QUrl::fromLocalFile(dir.filePath("missing.png")) });
            mime->setData("image/png", pngBytes);
        } else if (kind == "svg file") {
            QFile f(dir.filePath("drawing.svg"));
            f.open(QIODevice::WriteOnly);
            // The SVG rows are expected to be refused whether the drawing arrives as a file or as
            // bytes.
            f.write(linkingSvg(png));
            f.close();
            mime->setUrls({ QUrl::fromLocalFile(f.fileName()) });
        } else if (kind == "svg bytes") {
            mime->setData("image/svg+xml", linkingSvg(png));
        } else if (kind == "svg then png bytes") {
            // Here the SVG is offered first, yet the PNG bytes after it are applied.
            mime->setData("image/svg+xml", linkingSvg(png));
            mime->setData("image/png", pngBytes);
        } else if (kind == "tiff" || kind == "webp bytes") {
            QImage image(QSize(40, 20), QImage::Format_RGB32);
            image.fill(QColor(200, 30, 60));
            const QString path = dir.filePath(kind == "tiff" ? "red.tif" : "red.webp");
            // Quality 100; if the save fails for these formats, the row fails here rather than at
            // the drop.
            QVERIFY(image.save(path, kind == "tiff" ? "TIFF" : "WEBP", 100));
            if (kind == "tiff") {
                mime->setUrls({ QUrl::fromLocalFile(path) });
            } else {
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadOnly));
                mime->setData("image/webp", f.readAll());
            }
        } else if (kind == "huge gif") {
            mime->setData("image/gif", HostilePictures::gifScreen(QSize(5700, 5700)));
        } else if (kind == "huge jpeg") {
            mime->setData("image/jpeg", HostilePictures::jpegHeader(QSize(12000, 12000), true));
        } else if (kind == "remote") {
            mime->setUrls({ QUrl("https://example.invalid/picture.png") });
        } else if (kind == "corrupt") {
            QFile f(dir.filePath("broken.png"));
            f.open(QIODevice::WriteOnly);
            // The first 40 bytes of a real PNG followed by 200 x characters, so the file starts
            // like a PNG but cannot be read as one.
            f.write(pngBytes.left(40) + QByteArray(200, 'x'));
            f.close();
            mime->setUrls({ QUrl::fromLocalFile(f.fileName()) });
        } else {
            QFile f(dir.filePath("notes.txt"));
            f.open(QIODevice::WriteOnly);
            f.write("just words");
            f.close();
            mime->setUrls({ QUrl::fromLocalFile(f.fileName()) });
        }
        // Either signal ends the wait: imageApplied when the image is stored, imageRefused
        // otherwise.
        QSignalSpy done(h.view.get(), &CanvasView::imageApplied);
        QSignalSpy refused(h.view.get(), &CanvasView::imageRefused);
        const QPoint at = h.at("a");
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(h.view.get(), &enter);
        // Both enter and drop are accepted for every row, including those refused later, since the
        // refusal is reported by signal.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(h.view.get(), &drop);
        QVERIFY(drop.isAccepted());
        // Waits up to five seconds on the spy the row expects, since loading may finish after the
        // drop returns.
        QVERIFY((applied ? done : refused).wait(5000));
        const Node a = h.topic("a");
        QCOMPARE(a.imageData.has_value(), applied);
        QCOMPARE(h.vm().undoStack().size(), applied ? 1 : 0);
        if (applied) {
            // imageData holds base64 PNG text; decoding it gives back the stored picture.
            const QImage stored = QImage::fromData(QByteArray::fromBase64(a.imageData->toLatin1()), "PNG");
            // No side may exceed 400, so the 1600 x 800 file must have been scaled down.
            QVERIFY(std::max(stored.width(), stored.height()) <= 400);
            // The centre pixel keeps the fill colour written by writePng or by the TIFF and WebP
            // branch.
            QCOMPARE(stored.pixelColor(stored.width() / 2, stored.height() / 2), QColor(200, 30, 60));
        } else {
            // The second argument of imageRefused is the reason, which must not be empty.
            QVERIFY(!refused.first().at(1).toString().isEmpty());
        }
        // Any message box left open by a refusal is closed so it does not stay over later tests.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox *>(w))
                w->close();
        delete mime;
    }

    // The reason an image was refused quotes the file's name; a name holding markup that names a
    // pipe as a picture shows as written, and nothing reads the pipe.
    void refusedImageShowsItsReasonAsWritten()
    {
        Canvas h;
        FifoTrap trap;
        QTemporaryDir dir;
        // A slash cannot be part of a file name, so each one in the markup is written as the
        // entity &#47;, which still reads as a slash when the name is taken as markup.
        const QString name = QStringLiteral("Scan ") + trap.imageMarkup().replace(QLatin1Char('/'), "&#47;");
        QMimeData mime;
        // The file itself never exists, so the drop is refused and the reason quotes the name.
        mime.setUrls({ QUrl::fromLocalFile(dir.filePath(name + QStringLiteral(".png"))) });
        QSignalSpy refused(h.view.get(), &CanvasView::imageRefused);
        const QPoint at = h.at("a");
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(h.view.get(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(h.view.get(), &drop);
        QVERIFY(drop.isAccepted());
        // The signal may already have fired while the drop was handled, so the wait runs only when
        // none has been counted yet.
        QVERIFY(refused.count() > 0 || refused.wait(5000));
        const QString reason = refused.first().at(1).toString();
        QVERIFY(reason.contains(name));
        QMessageBox *box = nullptr;
        // Polls until the view shows a message box as its child.
        QTRY_VERIFY((box = h.view->findChild<QMessageBox *>()) && box->isVisible());
        // shownText gives what the box displays; it must equal the reason character for character,
        // so no markup in the name was interpreted.
        QCOMPARE(shownText(box->informativeText()), reason);
        // The pipe was never opened, so nothing tried to read the picture that the markup names.
        QVERIFY(!trap.wasOpened());
        box->close();
    }

    void dropsBesideTopicsAreNotTaken()
    {
        Canvas h;
        QMimeData mime;
        mime.setUrls({ QUrl::fromLocalFile("/nonexistent.png") });
        // (780, 580) is away from every topic; a move there carrying an image URL is not accepted.
        QDragMoveEvent move(QPoint(780, 580), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(h.view.get(), &move);
        QVERIFY(!move.isAccepted());
    }

    void chooseImageFromTheMenu()
    {
        Canvas h;
        QTemporaryDir dir;
        const QString png = writePng(dir, "chosen.png", QSize(10, 10));
        // The chooser is replaced with one that hands back the PNG path at once, so no dialog
        // opens.
        h.view->setImageChooser([&](QWidget *, std::function<void(const QString &)> done) { done(png); });
        std::unique_ptr<QMenu> menu(h.view->contextMenuAt(h.at("d")));
        QSignalSpy done(h.view.get(), &CanvasView::imageApplied);
        for (QAction *a : menu->actions())
            if (a->text() == QStringLiteral("Add Image..."))
                a->trigger();
        // Applying may finish after the trigger returns, hence the wait.
        QVERIFY(done.wait(5000));
        QVERIFY(h.topic("d").imageData);
        // A fresh menu on d now offers Replace and Remove instead of Add.
        std::unique_ptr<QMenu> again(h.view->contextMenuAt(h.at("d")));
        QStringList texts;
        for (QAction *a : again->actions())
            texts << a->text();
        QVERIFY(
            texts.contains("Replace Image...") && texts.contains("Remove Image") && !texts.contains("Add Image..."));
    }
};

// QTEST_MAIN builds the application and runs each private slot; the .moc include supplies the
// meta-object code for this Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(tst_DirectManipulation)
#include "tst_DirectManipulation.moc"
