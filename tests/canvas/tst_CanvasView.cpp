/*
 * Drives a real CanvasView on a real MindMapViewModel with synthetic mouse, key, wheel and
 * native-gesture events and with CommandCenter posts. It then checks the view model's selection,
 * offset, zoom, undo stack and map, the view's interaction state, and its overlays (search bar,
 * quick-look card, branch-mode banner, mini map and breadcrumb bar). Most tests use a TreeCanvas:
 * the small tree at zoom 1 with offset (100, 300), so canvas (x, y) shows at view (x + 100, y +
 * 300). That puts the root at (100, 300), a at (400, 200), b at (400, 400) and c at (700, 400).
 * Delayed work waits in the harness's pending list until a test runs it, and picture tests poll
 * with QTRY_COMPARE while decoding happens off the main thread.
 */
#include "CanvasHarness.h"
#include "FlatPng.h"
#include "HostilePictures.h"
#include "TiffPictures.h"

#include "canvas/BranchModeBanner.h"
#include "canvas/NodeQuickLook.h"
#include "canvas/OverlayPlacement.h"
#include "canvas/SearchBar.h"
#include "canvas/SelectionBoxOverlay.h"
#include "draw/RelationshipLine.h"
#include "draw/TopicImages.h"
#include "editor/CommandCenter.h"
#include "model/Color.h"
#include "panels/BreadcrumbBar.h"
#include "widgets/ClippedText.h"
#include <QRandomGenerator>

#include <QLabel>
#include <QLineEdit>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScopeGuard>
#include <QStyleHints>
#include <QThread>
#include <QToolButton>
#include <QtTest>

namespace {

// root (0, 0) with children a (300, -100) and b (300, 100); c (600, 100) is a child of b.
NamedMap smallTree()
{
    NamedMap m;
    m.topic("root", 0, 0).topic("a", 300, -100).topic("b", 300, 100).topic("c", 600, 100);
    m.edge("root", "a").edge("root", "b").edge("b", "c");
    return m;
}

// A harness on the small tree at zoom 1 with the root at (100, 300) of an 800 x 600 view.
struct TreeCanvas : CanvasHarness
{
    NamedMap m;
    // The base constructor has already shown the view and run its first-appearance work, which
    // sets zoom 1.5 and centres the root. setView then overrides the view, but initialZoom keeps
    // the 1.5 from that first appearance.
    explicit TreeCanvas(NamedMap map = smallTree())
        : CanvasHarness(map.map)
        , m(std::move(map))
    {
        setView(1.0, QSizeF(100, 300));
    }
    QUuid operator[](const QString &name) const { return m[name]; }
    // This is the topic's view point under the current transform, so it moves with every pan or
    // zoom.
    QPoint at(const QString &name) { return viewPointOf(m[name]); }
};

// Selections are compared as sets of names, so their order is ignored.
QSet<QString> names(const NamedMap &m, const OrderedIdSet &ids)
{
    QSet<QString> out;
    for (const QUuid &id : ids)
        out.insert(m.ids.key(id));
    return out;
}

} // namespace

// A real canvas driven by mouse, wheel and pinch events and by the command centre.
class tst_CanvasView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qApp->setAttribute(Qt::AA_DontUseNativeDialogs); }

    void firstAppearanceZoomsAndCentresTheFirstTopic()
    {
        NamedMap m;
        m.topic("first", 200, 100).topic("second", 0, 0);
        CanvasHarness h(m.map, QSize(800, 600), false);
        h.view->show();
        // The zoom is set at once on showing, but the centring waits in the one pending job.
        // Running it gives offset (400 − 200 × 1.5, 300 − 100 × 1.5) = (100, 150), which puts the
        // first topic in the map, not the one at the origin, at the view's centre.
        QCOMPARE(h.vm().canvasZoom(), 1.5);
        QCOMPARE(h.vm().canvasOffset(), QSizeF(0, 0));
        QVERIFY(h.vm().hasScrollMonitor()); // at once, so keys work from the first moment
        QVERIFY(h.vm().hasKeyMonitor());
        QCOMPARE(h.pending.size(), 1);
        h.runPending();
        QCOMPARE(h.vm().canvasOffset(), QSizeF(400 - 200 * 1.5, 300 - 100 * 1.5));
        QVERIFY(h.vm().hasScrollMonitor());
        QVERIFY(h.vm().hasKeyMonitor());
        // The canvas size is reported to the view model by the time the first appearance finishes.
        QCOMPARE(h.vm().lastKnownCanvasSize, QSizeF(800, 600));
    }

    void emptyMapStaysAtTheOrigin()
    {
        // A blank map has no topic to centre on, so the offset stays at (0, 0) while the key
        // handler is still installed.
        CanvasHarness h(MindMap(MindMap::Blank {}));
        QCOMPARE(h.vm().canvasOffset(), QSizeF(0, 0));
        QVERIFY(h.vm().hasKeyMonitor());
    }

    // A topic's picture is decoded off the main thread: a frame may show the box first, and the
    // canvas paints the picture once it is there.
    void topicPictureArrivesAfterTheBox()
    {
        const QString png = flatPngBase64(1200, 800, QColor(0x10, 0xC0, 0x40));
        NamedMap m;
        m.topic("pictured", 200, 150);
        // The shared picture cache is cleared so that a picture decoded by an earlier test cannot
        // show on the first frame.
        TopicImages::shared().clear();
        CanvasHarness h(m.map);
        h.setView(1.0, QSizeF(200, 150));
        h.vm().editNode(m["pictured"], false, [&](Node &n) { n.imageData = png; });
        // The picture's centre: the image sits above the title, centred on the topic.
        const QPoint centre = h.viewPointOf(m["pictured"]) - QPoint(0, 30);
        // QTRY_COMPARE polls until the decoded green appears at the picture's centre.
        QTRY_COMPARE(h.grab().pixelColor(centre), QColor(0x10, 0xC0, 0x40));
    }

    // A picture whose header is sound but whose decode is refused (a PNG whose image data fails
    // its checksum; a TIFF whose strips, weighed only by the decode, all name the same MiB)
    // takes no room once refused, as one its header refuses: the topic's box shrinks to its
    // title, and a click where the picture was to be finds no topic.
    void pictureRefusedWhenDecodedLeavesNoEmptyPlace_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("PNG failing its checksum") << HostilePictures::pngWithImageDataChecksumWrong(QSize(300, 300));
        QTest::newRow("TIFF whose strips all name the same MiB")
            << TiffPictures::stripsNamingTheSameBytes(600, qint64(1) << 20);
    }
    void pictureRefusedWhenDecodedLeavesNoEmptyPlace()
    {
        QFETCH(QByteArray, bytes);
        NamedMap m;
        m.topic("damaged", 200, 150).topic("refused", 500, 150);
        TopicImages::shared().clear();
        CanvasHarness h(m.map);
        h.setView(1.0, QSizeF(0, 0));
        // The height is read through the scene index by row, the same frames the view uses for
        // hits.
        const auto heightOf = [&](const char *name) {
            const CanvasSceneIndex &index = h.view->sceneIndex();
            return index.topicFrame(index.rowOfNode(m[name])).height();
        };
        const auto pictured = [](const QByteArray &bytes) {
            return [text = QString::fromLatin1(bytes.toBase64())](Node &n) { n.imageData = text; };
        };
        // A GIF whose screen claims 65535 x 65535 is refused from its header alone, so its topic's
        // height is that of a topic given no room for a picture.
        h.vm().editNode(m["refused"], false, pictured(HostilePictures::gifScreen(QSize(65535, 65535))));
        const double unpictured = heightOf("refused");
        h.vm().editNode(m["damaged"], false, pictured(bytes));
        // Before decoding, the header of the damaged picture is accepted and the box grows by more
        // than 100 points.
        QVERIFY(heightOf("damaged") > unpictured + 100);
        const QPoint wherePictured = h.viewPointOf(m["damaged"]) - QPoint(0, 60);
        // While the room is reserved, a point 60 above the centre still hits the topic.
        QCOMPARE(h.view->topicAt(wherePictured), m["damaged"]);
        // A frame is painted before waiting, as on screen, where the box may show before the
        // picture.
        h.grab();
        // Once the decode is refused, the box shrinks to the refused topic's height and the same
        // point hits nothing.
        QTRY_COMPARE(heightOf("damaged"), unpictured);
        QCOMPARE(h.view->topicAt(wherePictured), QUuid());
    }

    void showingAgainInstallsTheKeyAndScrollHandlersAgain()
    {
        TreeCanvas h;
        h.setView(0.7, QSizeF(10, 20));
        h.view->hide();
        // Hiding removes both monitors from the view model.
        QVERIFY(!h.vm().hasScrollMonitor());
        QVERIFY(!h.vm().hasKeyMonitor());
        h.view->show();
        QVERIFY(h.vm().hasScrollMonitor());
        QVERIFY(h.vm().hasKeyMonitor());
        // Showing again keeps the zoom and records it as initialZoom, and queues no re-centring
        // job, so the user's view survives.
        QCOMPARE(h.vm().canvasZoom(), 0.7);
        QCOMPARE(h.view->interaction().initialZoom, 0.7);
        QVERIFY(h.pending.isEmpty());
    }

    void resizingTellsTheEditor()
    {
        TreeCanvas h;
        h.view->resize(640, 480);
        // A resize reaches both the view model and the interaction state.
        QCOMPARE(h.vm().lastKnownCanvasSize, QSizeF(640, 480));
        QCOMPARE(h.view->interaction().canvasSize, QSizeF(640, 480));
    }

    void cursorFollowsAltAndPanning()
    {
        TreeCanvas h;
        QTest::mouseMove(h.view.get(), QPoint(600, 500));
        QTest::keyPress(h.view.get(), Qt::Key_Alt, Qt::AltModifier);
        QVERIFY(h.view->interaction().isOptionHeld);
        // Alt over the canvas shows an open hand; a press with Alt starts a pan with a closed
        // hand.
        QCOMPARE(h.view->cursor().shape(), Qt::OpenHandCursor);
        QTest::mousePress(h.view.get(), Qt::LeftButton, Qt::AltModifier, QPoint(600, 500));
        QMouseEvent move(QEvent::MouseMove, QPointF(620, 520), h.view->mapToGlobal(QPointF(620, 520)), Qt::NoButton,
            Qt::LeftButton, Qt::AltModifier);
        QCoreApplication::sendEvent(h.view.get(), &move);
        QCOMPARE(h.view->cursor().shape(), Qt::ClosedHandCursor);
        QTest::mouseRelease(h.view.get(), Qt::LeftButton, Qt::AltModifier, QPoint(620, 520));
        QCOMPARE(h.view->cursor().shape(), Qt::OpenHandCursor);
        QTest::keyRelease(h.view.get(), Qt::Key_Alt);
        QCOMPARE(h.view->cursor().shape(), Qt::ArrowCursor);
        // Off the canvas, Alt is noted but the cursor stays.
        QEvent leave(QEvent::Leave);
        // A Leave event clears isCanvasHovered. After that, Alt is still recorded, but the cursor
        // is no longer changed.
        QApplication::sendEvent(h.view.get(), &leave);
        QVERIFY(!h.vm().isCanvasHovered);
        QTest::keyPress(h.view.get(), Qt::Key_Alt, Qt::AltModifier);
        QVERIFY(h.view->interaction().isOptionHeld);
        QCOMPARE(h.view->cursor().shape(), Qt::ArrowCursor);
        QTest::keyRelease(h.view.get(), Qt::Key_Alt);
    }

    void tapsSelect_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QList<int>>("shift");
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("one") << QStringList { "a" } << QList<int> { 0 } << QStringList { "a" };
        QTest::newRow("replace") << QStringList { "a", "b" } << QList<int> { 0, 0 } << QStringList { "b" };
        QTest::newRow("shift adds") << QStringList { "a", "b" } << QList<int> { 0, 1 } << QStringList { "a", "b" };
        QTest::newRow("ctrl replaces") << QStringList { "a", "b" } << QList<int> { 0, 2 } << QStringList { "b" };
        QTest::newRow("background clears") << QStringList { "a", "" } << QList<int> { 0, 0 } << QStringList {};
    }
    void tapsSelect()
    {
        QFETCH(QStringList, taps);
        QFETCH(QList<int>, shift);
        QFETCH(QStringList, selected);
        TreeCanvas h;
        for (int i = 0; i < taps.size(); ++i) {
            // The modifier column codes 0 as none, 1 as Shift and 2 as Ctrl. Ctrl replaces the
            // selection like a plain tap; only Shift adds.
            const Qt::KeyboardModifiers mods = shift[i] == 1 ? Qt::ShiftModifier
                : shift[i] == 2                              ? Qt::ControlModifier
                                                             : Qt::NoModifier;
            // (700, 550) is canvas (600, 250), empty background.
            h.click(taps[i].isEmpty() ? QPoint(700, 550) : h.at(taps[i]), mods);
        }
        QCOMPARE(names(h.m, h.vm().selectedNodeIDs()), QSet<QString>(selected.cbegin(), selected.cend()));
    }

    // Two presses on one topic are paired by the events' own times, however long the first took to
    // handle (selecting a topic of a very large map on a busy machine), and whatever interval the
    // desktop gives Qt's double click, which only decides how the second press is delivered.
    void secondPressSoonOpensTheTitle_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("handlingMs"); // how long the first click takes to handle
        QTest::addColumn<int>("desktopIntervalMs");
        QTest::addColumn<bool>("editing");
        // The slow handling is 150 ms longer than the canvas's double-tap interval, so pairing by
        // wall-clock arrival would fail.
        const int slow = int(CanvasGeometry::doubleTapIntervalMs) + 150;
        QTest::newRow("0.08 s") << 80 << 0 << 400 << true;
        QTest::newRow("0.08 s, the first handled slowly") << 80 << slow << 400 << true;
        QTest::newRow("0.3 s") << 300 << 0 << 400 << true;
        // 300 ms is past a 250 ms desktop interval but within the canvas's own interval, so the
        // title still opens.
        QTest::newRow("0.3 s, past a shorter desktop interval") << 300 << 0 << 250 << true;
        // 350 ms is within the 400 ms desktop interval but past the canvas's, so no editing
        // starts.
        QTest::newRow("0.35 s, within the desktop interval") << 350 << 0 << 400 << false;
    }
    void secondPressSoonOpensTheTitle()
    {
        QFETCH(int, gapMs);
        QFETCH(int, handlingMs);
        QFETCH(int, desktopIntervalMs);
        QFETCH(bool, editing);
        QStyleHints *hints = QGuiApplication::styleHints();
        const int desktopInterval = hints->mouseDoubleClickInterval();
        // The guard puts back the desktop interval even when a failed check returns early from the
        // test.
        const auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(desktopInterval); });
        hints->setMouseDoubleClickInterval(desktopIntervalMs);
        TreeCanvas h;
        // The lambda runs between the two presses, stalling as a slow first click would.
        h.doubleClick(h.at("a"), gapMs, [handlingMs] { QThread::msleep(handlingMs); });
        QCOMPARE(h.view->interaction().editingNodeID == h["a"], editing);
        QCOMPARE(h.vm().isEditingInline(), editing);
        // A double tap also leaves the topic selected, whether or not editing opens.
        QCOMPARE(h.vm().selectedNodeIDs(), OrderedIdSet { h["a"] });
    }

    // "Double-click to edit node titles" off: the second click only selects.
    void doubleClickOnlySelectsWhenEditingByDoubleClickIsOff()
    {
        TreeCanvas h;
        h.editor.settings->setValue(QStringLiteral("editOnDoubleClick"), false);
        h.doubleClick(h.at("b"));
        QVERIFY(h.view->interaction().editingNodeID.isNull());
        QVERIFY(!h.vm().isEditingInline());
        QCOMPARE(h.vm().selectedNodeIDs(), OrderedIdSet { h["b"] });
    }

    void rubberBandSelectsTopicsAndEdgesInside()
    {
        TreeCanvas h;
        // Selecting c first shows that the band replaces the selection rather than adding to it.
        h.vm().selectNode(h["c"], false);
        // Around a and b (view x 400, y 200 and 400): the root's edges end there, b's edge starts there.
        h.drag(QPoint(350, 150), QPoint(450, 450));
        QCOMPARE(names(h.m, h.vm().selectedNodeIDs()), (QSet<QString> { "a", "b" }));
        // The three edges are root–a, root–b and b–c, each caught by samples near the ends that
        // lie in the band.
        QCOMPARE(h.vm().selectedEdgeIDs().size(), 3);
        QVERIFY(h.view->selectionBox()->isHidden());
        // On release the band is hidden and its start point is cleared.
        QVERIFY(!h.view->interaction().selectionBoxStart);
    }

    // The band looks only at what the canvas's indexes hold near it: on a scattered map with bent
    // edges, whatever it is dragged over selects what a scan of every topic and edge selects.
    void rubberBandFindsWhatAScanFinds_data()
    {
        QTest::addColumn<QRect>("band");
        // Each band starts in the empty margin left and above the map, where a press hits nothing.
        QTest::newRow("middle") << QRect(30, 30, 420, 370);
        QTest::newRow("thin strip") << QRect(30, 300, 760, 6);
        // A negative height means the drag goes upward from (50, 550); rectBetween normalises it
        // for the scan.
        QTest::newRow("dragged up and right") << QRect(50, 550, 450, -400);
        QTest::newRow("whole view") << QRect(1, 1, 797, 597);
    }
    void rubberBandFindsWhatAScanFinds()
    {
        QFETCH(QRect, band);
        MindMap map { MindMap::Blank {} };
        // A fixed seed gives the same map on every run.
        QRandomGenerator random(28);
        for (int i = 0; i < 400; ++i)
            map.nodes.append(
                Node::make(QStringLiteral("t%1").arg(i), Point(random.bounded(3000.0), random.bounded(2000.0))));
        for (int i = 1; i < 400; ++i) {
            // Each topic after the first gets an edge from a random earlier topic, so the edges
            // form a tree. Every third edge is bent by an offset of up to ±200.
            Edge e = Edge::make(map.nodes.at(random.bounded(i)).id, map.nodes.at(i).id);
            if (i % 3 == 0)
                e.controlPointOffset = Point(random.bounded(400.0) - 200, random.bounded(400.0) - 200);
            map.edges.append(e);
        }
        CanvasHarness h(map);
        // At zoom 0.3 the 3000 x 2000 map spans 900 x 600 from (100, 100), so every band starts in
        // the margin to its left or above it.
        h.setView(0.3, QSizeF(100, 100)); // the map from (100, 100) on
        // Deleting a topic shifts every later row, so the view's indexes must follow the change
        // before the drag reads them.
        h.vm().deleteNode(map.nodes.at(7).id); // rows shift under the indexes first
        h.drag(band.topLeft(), band.bottomRight());
        const MindMapViewModel &vm = h.vm();
        // The reference scan uses the view model's current map, including the deletion.
        const auto positionOf = [&vm](const QUuid &id) -> std::optional<Point> {
            const qsizetype i = vm.indexOfNode(id);
            return i < 0 ? std::nullopt : std::optional(vm.mindMap().nodes.at(i).position);
        };
        const CanvasGeometry::RectSelection scan = CanvasGeometry::selectInRect(vm.mindMap(), positionOf,
            CanvasGeometry::rectBetween(band.topLeft(), band.bottomRight()), h.view->transform());
        // A non-empty result keeps the equality checks from passing trivially.
        QVERIFY(!scan.nodes.isEmpty() && !scan.edges.isEmpty());
        QCOMPARE(vm.selectedNodeIDs(), scan.nodes);
        QCOMPARE(vm.selectedEdgeIDs(), scan.edges);
    }

    void rubberBandIsShownWhileDragging()
    {
        TreeCanvas h;
        QTest::mousePress(h.view.get(), Qt::LeftButton, {}, QPoint(600, 500));
        QMouseEvent move(QEvent::MouseMove, QPointF(650, 560), h.view->mapToGlobal(QPointF(650, 560)), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(h.view.get(), &move);
        QVERIFY(h.view->selectionBox()->isVisible());
        // The start is kept in view coordinates, exactly where the press was.
        QCOMPARE(h.view->interaction().selectionBoxStart, QPointF(600, 500));
        QTest::mouseRelease(h.view.get(), Qt::LeftButton, {}, QPoint(650, 560));
        QVERIFY(h.view->selectionBox()->isHidden());
    }

    void panning_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("alt drag") << int(Qt::LeftButton) << int(Qt::AltModifier);
        QTest::newRow("middle button") << int(Qt::MiddleButton) << int(Qt::NoModifier);
    }
    void panning()
    {
        QFETCH(int, button);
        QFETCH(int, modifiers);
        TreeCanvas h;
        h.vm().selectNode(h["a"], false);
        h.drag(QPoint(600, 500), QPoint(640, 470), Qt::KeyboardModifiers(modifiers), Qt::MouseButton(button));
        // The drag moves by (40, −30), so the offset goes from (100, 300) to (140, 270). The pan
        // keeps the selection and clears isPanning.
        QCOMPARE(h.vm().canvasOffset(), QSizeF(140, 270));
        QCOMPARE(names(h.m, h.vm().selectedNodeIDs()), QSet<QString> { "a" });
        QVERIFY(!h.view->interaction().isPanning);
    }

    void smallMovesAreTaps()
    {
        TreeCanvas h;
        h.vm().selectNode(h["a"], false);
        // (3, 3) is about 4.24 long, under the background threshold of 5: no pan, and the tap
        // clears the selection.
        h.drag(QPoint(600, 500), QPoint(603, 503)); // under 5 points: a tap on the background
        QVERIFY(h.vm().selectedNodeIDs().isEmpty());
        QCOMPARE(h.vm().canvasOffset(), QSizeF(100, 300));
        // (2, 1) is about 2.24 canvas points at zoom 1, under 3: b is selected and stays put, and
        // nothing enters the undo stack.
        h.drag(h.at("b"), h.at("b") + QPoint(2, 1)); // under 3 canvas points: a tap on the topic
        QCOMPARE(names(h.m, h.vm().selectedNodeIDs()), QSet<QString> { "b" });
        QCOMPARE(topicOf(h.vm(), h["b"]).position, Point(300, 100));
        QVERIFY(h.vm().undoStack().isEmpty());
    }

    void draggingMovesTheSelectionInOneUndoStep()
    {
        TreeCanvas h;
        // At zoom 2 the view drag of (40, 20) is (20, 10) on the canvas. It moves every selected
        // topic by that amount, while the unselected root stays.
        h.setView(2.0, QSizeF(100, 300));
        h.vm().setSelectedNodeIDs(OrderedIdSet { h["a"], h["b"], h["c"] });
        h.drag(h.at("a"), h.at("a") + QPoint(40, 20));
        for (const auto &[name, x, y] :
            { std::tuple { "a", 320.0, -90.0 }, std::tuple { "b", 320.0, 110.0 }, std::tuple { "c", 620.0, 110.0 } })
            QCOMPARE(topicOf(h.vm(), h[name]).position, Point(x, y));
        QCOMPARE(topicOf(h.vm(), h["root"]).position, Point(0, 0));
        // All three moves form one undo step, and a single undo restores them all.
        QCOMPARE(h.vm().undoStack().size(), 1);
        h.vm().undo();
        QCOMPARE(topicOf(h.vm(), h["a"]).position, Point(300, -100));
        QCOMPARE(topicOf(h.vm(), h["c"]).position, Point(600, 100));
        QVERIFY(!h.view->interaction().isDraggingTopic());
        CHECK_MAP(h.vm());
    }

    void draggingAnUnselectedTopicMovesItAlone()
    {
        TreeCanvas h;
        h.vm().selectNode(h["a"], false);
        h.drag(h.at("b"), h.at("b") + QPoint(30, 0));
        QCOMPARE(names(h.m, h.vm().selectedNodeIDs()), QSet<QString> { "b" });
        QCOMPARE(topicOf(h.vm(), h["b"]).position, Point(330, 100));
        QCOMPARE(topicOf(h.vm(), h["a"]).position, Point(300, -100));
    }

    void ctrlDragReparents()
    {
        TreeCanvas h;
        // Drag c onto a: c's new parent is a and nothing moves.
        h.drag(h.at("c"), h.at("a") + QPoint(10, 5), Qt::ControlModifier);
        const TreeInfo &info = h.vm().treeInfo();
        QCOMPARE(info.parent.value(h["c"]), h["a"]);
        QCOMPARE(topicOf(h.vm(), h["c"]).position, Point(600, 100));
        QCOMPARE(h.vm().undoStack().size(), 1);
        QVERIFY(h.view->interaction().reparentTargetID.isNull());
        CHECK_MAP(h.vm());
    }

    void ctrlDragMarksTheTargetWhileDragging()
    {
        TreeCanvas h;
        QTest::mousePress(h.view.get(), Qt::LeftButton, Qt::ControlModifier, h.at("c"));
        const QPointF over = h.at("a") + QPoint(20, 0);
        QMouseEvent move(
            QEvent::MouseMove, over, h.view->mapToGlobal(over), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
        QCoreApplication::sendEvent(h.view.get(), &move);
        QCOMPARE(h.view->interaction().reparentTargetID, h["a"]);
        QCOMPARE(h.view->interaction().draggedNodeID, h["c"]);
        // Despite its name, this is a move without Ctrl, which turns the drag back into an
        // ordinary move and clears the target.
        QMouseEvent release(
            QEvent::MouseMove, over, h.view->mapToGlobal(over), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(h.view.get(), &release); // Ctrl let go and moved on: an ordinary move
        QVERIFY(h.view->interaction().reparentTargetID.isNull());
        QTest::mouseRelease(h.view.get(), Qt::LeftButton, {}, over.toPoint());
        // The drop is an ordinary move: c keeps b as its parent. It moves by the view delta from
        // (700, 400) to (420, 200), that is (−280, −200), which takes it from (600, 100) to (320,
        // −100).
        QCOMPARE(h.vm().treeInfo().parent.value(h["c"]), h["b"]);
        QCOMPARE(topicOf(h.vm(), h["c"]).position, Point(320, -100));
    }

    void tapOnAnEdgeSelectsIt()
    {
        TreeCanvas h;
        h.vm().selectNode(h["a"], false);
        const Edge bc = h.vm().mindMap().edges.at(2);
        // (450, 100) is the midpoint of the straight b–c edge, shown at view (550, 400).
        h.click(h.viewPoint(QPointF(450, 100))); // on the straight edge from b to c
        QCOMPARE(h.vm().selectedEdgeIDs().toList(), QList<QUuid> { bc.id });
        QVERIFY(h.vm().selectedNodeIDs().isEmpty());
    }

    void relationshipTapDeleteAndBackgroundTap()
    {
        TreeCanvas h;
        h.vm().addRelationship(h["a"], h["c"]);
        const QUuid rel = h.vm().mindMap().relationships.first().id;
        // A relationship line is built with the same endpoints as the added one so that points on
        // its curve can be found.
        const RelationshipLine line { Point(300, -100), Point(600, 100), "#888888", std::nullopt };
        h.vm().selectNode(h["a"], false);
        h.click(h.viewPoint(line.curvePath().pointAtPercent(0.3)));
        // Selecting a relationship clears the topic selection.
        QCOMPARE(h.view->interaction().selectedRelationshipID, rel);
        QVERIFY(h.vm().selectedNodeIDs().isEmpty());
        h.click(h.viewPoint(line.midPoint().toQPointF() - QPointF(0, 15))); // the delete button
        QVERIFY(h.vm().mindMap().relationships.isEmpty());
        QVERIFY(h.view->interaction().selectedRelationshipID.isNull());
        // After the undo the relationship is back, and a tap selects it again.
        h.vm().undo();
        h.click(h.viewPoint(line.curvePath().pointAtPercent(0.3)));
        QCOMPARE(h.view->interaction().selectedRelationshipID, rel);
        // (780, 580) is canvas (680, 280), empty background, so the tap clears the relationship's
        // selection.
        h.click(QPoint(780, 580));
        QVERIFY(h.view->interaction().selectedRelationshipID.isNull());
    }

    // A selected relationship that a change of the map takes away (here an undo) is no longer
    // selected, so a redo does not bring it back selected.
    void selectedRelationshipGoesWithTheMap()
    {
        TreeCanvas h;
        h.vm().addRelationship(h["a"], h["c"]);
        const RelationshipLine line { Point(300, -100), Point(600, 100), "#888888", std::nullopt };
        h.click(h.viewPoint(line.curvePath().pointAtPercent(0.3)));
        QCOMPARE(h.view->interaction().selectedRelationshipID, h.vm().mindMap().relationships.first().id);
        h.vm().undo();
        QVERIFY(h.vm().mindMap().relationships.isEmpty());
        QVERIFY(h.view->interaction().selectedRelationshipID.isNull());
        // The redo restores the relationship but not its selection.
        h.vm().redo();
        QVERIFY(h.view->interaction().selectedRelationshipID.isNull());
    }

    void collapseButtonTogglesTheBranch()
    {
        TreeCanvas h;
        const QRectF box = h.view->sceneIndex().topicFrame(h.view->sceneIndex().rowOfNode(h["b"]));
        // The collapse button is 12 points left of b's box, level with its centre.
        h.click(h.viewPoint(QPointF(box.left() - 12, box.center().y())));
        QVERIFY(h.vm().collapsedNodeIDs().contains(h["b"]));
        // c is hidden now: a tap where it was hits nothing.
        h.vm().selectNode(h["a"], false);
        // With c hidden, its spot is background, so the tap clears a's selection.
        h.click(h.at("c"));
        QVERIFY(h.vm().selectedNodeIDs().isEmpty());
    }

    void branchModeTapsAndBanner()
    {
        TreeCanvas h;
        h.vm().beginEdgeCreation();
        QVERIFY(h.view->banner()->isVisible());
        QCOMPARE(h.view->banner()->text(), QStringLiteral("Branch Mode: click a topic to connect"));
        // In branch mode the tapped topic becomes the source of the new edge.
        h.click(h.at("a"));
        QCOMPARE(h.vm().edgeCreationSourceID(), h["a"]);
        h.vm().beginEdgeCreation();
        // A click on the banner itself leaves branch mode and clears the source.
        QTest::mouseClick(h.view->banner(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!h.vm().isEdgeCreationMode());
        QVERIFY(h.vm().edgeCreationSourceID().isNull());
        QVERIFY(h.view->banner()->isHidden());
    }

    void wheelPansThroughTheEditorsMonitor()
    {
        TreeCanvas h;
        // The predicate is set to always answer true, so the view model's input-active check
        // passes in the test.
        h.vm().setInputActivePredicate([] { return true; });
        QTest::mouseMove(h.view.get(), QPoint(400, 300));
        QWheelEvent wheel(QPointF(400, 300), h.view->mapToGlobal(QPointF(400, 300)), QPoint(0, 0), QPoint(0, -120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(h.view.get(), &wheel);
        // A vertical wheel delta of −120 moves the offset 10 points up, from y 300 to 290.
        QCOMPARE(h.vm().canvasOffset(), QSizeF(100, 290));
    }

    void pinchZoomsAboutThePointerFromItsBaseline()
    {
        TreeCanvas h;
        QTest::mouseMove(h.view.get(), QPoint(100, 300)); // over the root
        const auto gesture = [&](Qt::NativeGestureType type, double value) {
            QNativeGestureEvent e(type, QPointingDevice::primaryPointingDevice(), 2, QPointF(100, 300),
                QPointF(100, 300), h.view->mapToGlobal(QPointF(100, 300)), value, QPointF());
            QApplication::sendEvent(h.view.get(), &e);
        };
        h.vm().setCanvasZoom(1.0);
        // initialZoom was 1.5 at the first appearance: the pinch starts from there.
        gesture(Qt::BeginNativeGesture, 0);
        // A gesture value of 1.0 is scale 2, so 1.5 × 2 = 3.0. The root under the pointer stays at
        // (100, 300).
        gesture(Qt::ZoomNativeGesture, 1.0); // scale 2
        QCOMPARE(h.vm().canvasZoom(), 3.0);
        QCOMPARE(h.viewPointOf(h["root"]), QPoint(100, 300));
        // A value this small is dropped, so the zoom stays at 3.0.
        gesture(Qt::ZoomNativeGesture, 0.004); // under the reporting step
        QCOMPARE(h.vm().canvasZoom(), 3.0);
        // Ending the gesture stores the reached zoom as the base for the next pinch.
        gesture(Qt::EndNativeGesture, 0);
        QCOMPARE(h.view->interaction().initialZoom, 3.0);
    }

    void zoomCommandsKeepTheCentre_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        // The commands multiply by 1.25 or 0.8, and they clamp at 5 and at 0.1.
        QTest::newRow("in") << "zoomIn" << 1.0 << 1.25;
        QTest::newRow("out") << "zoomOut" << 1.0 << 0.8;
        QTest::newRow("in at the top") << "zoomIn" << 5.0 << 5.0;
        QTest::newRow("out at the bottom") << "zoomOut" << 0.1 << 0.1;
    }
    void zoomCommandsKeepTheCentre()
    {
        QFETCH(QString, command);
        QFETCH(double, from);
        QFETCH(double, to);
        TreeCanvas h;
        h.setView(from, QSizeF(100, 300));
        // This is the canvas point under the view centre (400, 300). It must stay under the centre
        // after the zoom, within 1e-9.
        const QPointF centre = CanvasGeometry::toCanvas(QPointF(400, 300), h.view->transform());
        CommandCenter::shared().post(command);
        QCOMPARE(h.vm().canvasZoom(), to);
        const QPointF after = CanvasGeometry::toCanvas(QPointF(400, 300), h.view->transform());
        QVERIFY(std::abs(after.x() - centre.x()) < 1e-9 && std::abs(after.y() - centre.y()) < 1e-9);
        // Zoom commands leave initialZoom at 1.5 from the first appearance; only fits, layouts and
        // pinches shown here update it.
        QCOMPARE(h.view->interaction().initialZoom, 1.5);
    }

    void fitIsAnimatedOnScreenButImmediateInTheEditor()
    {
        TreeCanvas h;
        CommandCenter::shared().post(QStringLiteral("zoomToFit"));
        // The expected fit is computed with the same inputs, the map's topics, the 800 x 600 view
        // and the view's padding.
        const std::optional<CanvasZoom::Transform> fit
            = CanvasZoom::toFit(h.vm().mindMap().nodes, Size(800, 600), CanvasView::fitPadding);
        QCOMPARE(h.vm().canvasZoom(), fit->zoom);
        QCOMPARE(h.view->interaction().initialZoom, fit->zoom);
        QVERIFY(h.view->isAnimatingFit());
        // The view model gets the final zoom at once, while the drawing starts from the old
        // transform and animates.
        QCOMPARE(h.view->drawnTransform().zoom, 1.0); // the drawing starts where it was
        // A pan meanwhile ends the journey: what is drawn is the editor's view again.
        h.vm().setCanvasOffset(h.vm().canvasOffset() + QSizeF(10, 0));
        QVERIFY(!h.view->isAnimatingFit());
        QCOMPARE(h.view->drawnTransform(), h.view->transform());
    }

    // "Animations" off: the fit is drawn where it ends at once.
    void fitJumpsWithAnimationsOff()
    {
        TreeCanvas h;
        h.editor.settings->setValue(QStringLiteral("animationsEnabled"), false);
        CommandCenter::shared().post(QStringLiteral("zoomToFit"));
        QVERIFY(h.view->interaction().initialZoom != 1.0);
        QVERIFY(!h.view->isAnimatingFit());
        QCOMPARE(h.view->drawnTransform(), h.view->transform());
    }

    void layoutCommandsTakeOneStepAndFit()
    {
        TreeCanvas h;
        // The layout change is one undo step and fits without animation, and initialZoom follows
        // the new zoom.
        CommandCenter::shared().post(QStringLiteral("applyRadialLayout"));
        QCOMPARE(h.vm().mindMap().layout, MindMap::Layout::radial);
        QCOMPARE(h.vm().undoStack().size(), 1);
        QVERIFY(!h.view->isAnimatingFit());
        QCOMPARE(h.view->interaction().initialZoom, h.vm().canvasZoom());
    }

    void createRegionWhereThePointerIs_data()
    {
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<QPointF>("centre");
        // The pointer at view (200, 300) is canvas (100, 0).
        QTest::newRow("pointer") << true << QPointF(100, 0); // view (200, 300)
        // When not hovered, the region goes to the view centre (400, 300), which is canvas (300,
        // 0).
        QTest::newRow("outside: view centre") << false << QPointF(300, 0);
    }
    void createRegionWhereThePointerIs()
    {
        QFETCH(bool, hovered);
        QFETCH(QPointF, centre);
        TreeCanvas h;
        QTest::mouseMove(h.view.get(), QPoint(200, 300));
        // The flag is set directly so that both rows run from the same pointer position.
        h.vm().isCanvasHovered = hovered;
        CommandCenter::shared().post(QStringLiteral("createRegion"));
        QCOMPARE(h.vm().mindMap().regions.size(), 1);
        QCOMPARE(h.vm().mindMap().regions.first().rect.toQRectF().center(), centre);
    }

    void startInlineEditNeedsATopicOnScreen_data()
    {
        QTest::addColumn<QVariant>("object");
        QTest::addColumn<bool>("collapseB");
        QTest::addColumn<bool>("opens");
        const QUuid c = smallTree()["c"];
        Q_UNUSED(c);
        // An invalid variant stands for c's id. It is filled in below because the tree is built
        // afresh in the test itself.
        QTest::newRow("a topic") << QVariant() << false << true;
        QTest::newRow("hidden by collapse") << QVariant() << true << false;
        // A string naming the topic is not an id and opens nothing; neither does an id that no
        // topic has.
        QTest::newRow("not an id") << QVariant(QStringLiteral("c")) << false << false;
        QTest::newRow("unknown id") << QVariant::fromValue(QUuid::createUuid()) << false << false;
    }
    void startInlineEditNeedsATopicOnScreen()
    {
        QFETCH(QVariant, object);
        QFETCH(bool, collapseB);
        QFETCH(bool, opens);
        TreeCanvas h;
        if (collapseB)
            h.vm().toggleCollapse(h["b"]);
        CommandCenter::shared().post(
            QStringLiteral("startInlineEdit"), object.isValid() ? object : QVariant::fromValue(h["c"]));
        QCOMPARE(!h.view->interaction().editingNodeID.isNull(), opens);
        QCOMPARE(h.vm().isEditingInline(), opens);
    }

    void editingEndsWhenItsTopicGoes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("deleted") << "delete";
        QTest::newRow("collapsed away") << "collapse";
        QTest::newRow("map replaced") << "replace";
    }
    void editingEndsWhenItsTopicGoes()
    {
        QFETCH(QString, how);
        TreeCanvas h;
        // Editing is begun on the view directly, without a double click.
        h.view->beginTitleEditing(h["c"]);
        QVERIFY(h.vm().isEditingInline());
        if (how == "delete") {
            h.vm().selectNode(h["c"], false);
            h.vm().deleteSelection();
        } else if (how == "collapse") {
            h.vm().toggleCollapse(h["b"]);
        } else {
            h.vm().setMindMap(MindMap());
        }
        // In each case the view's editing id and the view model's inline-editing flag are both
        // cleared.
        QVERIFY(h.view->interaction().editingNodeID.isNull());
        QVERIFY(!h.vm().isEditingInline());
    }

    void commandsStopWhileHidden()
    {
        TreeCanvas h;
        h.view->hide();
        CommandCenter::shared().post(QStringLiteral("zoomIn"));
        // While hidden the view ignores zoomIn, so the zoom stays at the 1.0 TreeCanvas set.
        QCOMPARE(h.vm().canvasZoom(), 1.0);
    }

    void searchBarSearchesAndCloses()
    {
        NamedMap m = smallTree();
        TreeCanvas h(m);
        h.vm().toggleSearch();
        SearchBar *bar = h.view->searchBar();
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->field()->placeholderText(), QStringLiteral("Search nodes..."));
        // The focus is handed over by a pending job, so keys typed before it runs would not reach
        // the field.
        h.runPending(); // the field takes the focus a moment later
        QTest::keyClicks(bar->field(), "b");
        QCOMPARE(h.vm().searchQuery(), QStringLiteral("b"));
        QCOMPARE(h.vm().searchResultIDs().size(), 1);
        QVERIFY(bar->counter()->isVisible());
        QCOMPARE(bar->counter()->text(), QStringLiteral("1/1"));
        // Dimmed topics: everything but the hit.
        QCOMPARE(h.view->nodeOpacity(topicOf(h.vm(), h["a"])), 0.25);
        QCOMPARE(h.view->nodeOpacity(topicOf(h.vm(), h["b"])), 1.0);
        QTest::keyClick(bar->field(), Qt::Key_Escape);
        QVERIFY(!h.vm().isSearching());
        // Escape ends the search and removes the bar, so the view no longer has one.
        QVERIFY(!h.view->searchBar());
    }

    void quickLookShowsPlainTextAndGoesWithItsTopic()
    {
        TreeCanvas h;
        h.vm().selectNode(h["b"], false);
        // The markup must show as literal text, and only the first of the ten lines are kept.
        h.vm().updateNodeNotes(h["b"], QStringLiteral("<b>not bold</b>\n2\n3\n4\n5\n6\n7\n8\n9\n10"));
        h.vm().setQuickLookNodeID(h["b"]);
        NodeQuickLook *card = h.view->quickLook();
        QVERIFY(card && card->isVisible());
        QCOMPARE(card->titleLabel()->text(), QStringLiteral("b"));
        QCOMPARE(card->notesLabel()->textFormat(), Qt::PlainText);
        // Seven newlines means eight shown lines.
        QCOMPARE(card->notesLabel()->text().count('\n'), 7);
        // b has one child, c, and sits one level below the root.
        QCOMPARE(card->childrenLabel()->text(), QStringLiteral("1 children"));
        QCOMPARE(card->depthLabel()->text(), QStringLiteral("Depth 1"));
        QVERIFY(card->badgeLabel()->isHidden());
        // The card is centred on the 800-wide view, within 1 point of x 400.
        QVERIFY(std::abs(card->geometry().center().x() - 400) <= 1);
        // Deleting b removes its card as well.
        h.vm().deleteSelection();
        QVERIFY(!h.view->quickLook());
    }

    // A huge note shows its first eight lines from a bounded part of it, and a change of the map
    // while the card is open lays nothing out again.
    void quickLookOfAHugeNote()
    {
        TreeCanvas h;
        // About 4 million characters: 4 × 1024 × 1024 / 12 = 349,525 copies of a 12-character
        // phrase.
        h.vm().updateNodeNotes(h["a"], QStringLiteral("a long note ").repeated(4 * 1024 * 1024 / 12));
        h.vm().setQuickLookNodeID(h["a"]);
        NodeQuickLook *card = h.view->quickLook();
        QVERIFY(card && card->isVisible());
        const QStringList shown = card->notesLabel()->text().split(QLatin1Char('\n'));
        QCOMPARE(shown.size(), NodeQuickLook::maxNoteLines);
        QVERIFY(shown.last().endsWith(QChar(0x2026)));
        // Only a bounded window of the note, at most windowPerLine per shown line, is laid out,
        // however long the note is.
        QVERIFY2(card->notesLaidOut() > 0
                && card->notesLaidOut() <= NodeQuickLook::maxNoteLines * ClippedText::windowPerLine,
            qPrintable(QString::number(card->notesLaidOut())));
        // An unrelated title change keeps the same card, lays out no text and leaves the shown
        // lines unchanged.
        h.vm().updateNodeTitle(h["b"], QStringLiteral("renamed"));
        QCOMPARE(h.view->quickLook(), card);
        QCOMPARE(card->notesLaidOut(), 0);
        QCOMPARE(card->notesLabel()->text().split(QLatin1Char('\n')), shown);
    }

    // The card shows at most eight lines of notes, as written or wrapped, the last one of notes
    // that go on ending in "…", and stays clear of the topic it describes (here under the top
    // centre, where the card goes first), also after a pan.
    void quickLookShowsEightLinesClearOfItsTopic_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("cut");
        // A single long line wraps to more than eight lines, as do twenty short ones, so both are
        // cut.
        QTest::newRow("one long line") << QStringLiteral("a long note ").repeated(300) << true;
        QStringList lines;
        for (int i = 1; i <= 20; ++i)
            lines << QStringLiteral("line %1").arg(i);
        QTest::newRow("many short lines") << lines.join(QLatin1Char('\n')) << true;
        // Exactly eight lines fit and show unchanged, with no ellipsis.
        QTest::newRow("eight short lines") << lines.mid(0, 8).join(QLatin1Char('\n')) << false;
        QTest::newRow("a short note") << QStringLiteral("a short note") << false;
    }
    void quickLookShowsEightLinesClearOfItsTopic()
    {
        QFETCH(QString, notes);
        QFETCH(bool, cut);
        TreeCanvas h;
        h.vm().updateNodeNotes(h["a"], notes);
        h.vm().setQuickLookNodeID(h["a"]);
        NodeQuickLook *card = h.view->quickLook();
        QVERIFY(card && card->isVisible());
        const int line = card->notesLabel()->fontMetrics().lineSpacing();
        // The label is at most eight line spacings tall, and at least seven when the notes are
        // cut.
        QVERIFY2(card->notesLabel()->height() <= 8 * line,
            qPrintable(QStringLiteral("%1 lines").arg(double(card->notesLabel()->height()) / line)));
        const QStringList shown = card->notesLabel()->text().split(QLatin1Char('\n'));
        QVERIFY(shown.size() <= 8);
        QCOMPARE(shown.last().endsWith(QChar(0x2026)), cut);
        if (cut) {
            QVERIFY(card->notesLabel()->height() >= 7 * line);
            QCOMPARE(shown.size(), 8);
        } else {
            QCOMPARE(shown.join(QLatin1Char('\n')), notes);
        }
        // Every line shows whole: none is wider than the label.
        for (const QString &l : shown)
            QVERIFY2(card->notesLabel()->fontMetrics().horizontalAdvance(l) <= card->notesLabel()->width(),
                qPrintable(QStringLiteral("%1: %2 in %3")
                               .arg(l)
                               .arg(card->notesLabel()->fontMetrics().horizontalAdvance(l))
                               .arg(card->notesLabel()->width())));
        // The card's body, without its shadow margins, must not overlap a's frame in view
        // coordinates and must lie wholly inside the view.
        const auto clear = [&] {
            const QRectF topic = CanvasGeometry::toView(
                h.view->sceneIndex().topicFrame(h.view->sceneIndex().rowOfNode(h["a"])), h.view->transform());
            const QRect body = card->geometry().marginsRemoved(card->shadowMargins());
            return !QRectF(body).intersects(topic) && h.view->rect().contains(body);
        };
        QVERIFY(clear());
        // The pan by (−100, 200) moves a from view (400, 200) to (300, 400), and the card must
        // still clear it.
        h.vm().setCanvasOffset(h.vm().canvasOffset() + QSizeF(-100, 200));
        QVERIFY(clear());
    }

    // Part of a branch a collapse hides, an edge shows no handles and answers no pointer.
    void collapsedEdgeShowsNoHandles()
    {
        TreeCanvas h;
        const Edge bc = h.vm().mindMap().edges.at(2);
        h.vm().setSelectedEdgeIDs(OrderedIdSet { bc.id });
        const QPoint end = h.at("c");
        // With b–c selected, its end handle sits on c.
        QCOMPARE(h.view->hitTest(end).kind, CanvasHit::Kind::edgeEndpoint);
        h.vm().toggleCollapse(h["b"]);
        QVERIFY(h.vm().isHiddenByCollapse(h["c"]));
        const QImage shown = h.grab();
        const QColor background = Color::fromHex(h.vm().mindMap().canvas.background);
        // The bend point of the hidden edge is worked out from the current positions of b and c.
        const QPoint bend = h.viewPoint(
            CanvasPainter::edgeBendPoint(bc, topicOf(h.vm(), h["b"]).position, topicOf(h.vm(), h["c"]).position));
        // The end, the bend and points 4 off each must all show plain background.
        for (const QPoint &p : { end, bend, end + QPoint(4, 0), bend + QPoint(0, 4) })
            QCOMPARE(shown.pixelColor(p), background);
        QVERIFY(h.view->hitTest(end).kind != CanvasHit::Kind::edgeEndpoint);
        QVERIFY(h.view->hitTest(bend).kind != CanvasHit::Kind::edgeBend);
    }

    void overlaySlotsArePlaced()
    {
        TreeCanvas h;
        auto *mini = new QWidget;
        mini->setFixedSize(160, 110);
        auto *bar = new QLabel(QStringLiteral("root › a"));
        h.view->setMiniMap(mini);
        h.view->setBreadcrumbBar(bar);
        // The mini map sits 8 in from the bottom-right corner, and the bar spans the full width
        // from the top-left corner.
        QCOMPARE(mini->geometry(), QRect(800 - 8 - 160, 600 - 8 - 110, 160, 110));
        QCOMPARE(bar->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(bar->width(), 800);
        h.view->resize(1000, 700);
        // A resize moves the mini map to the new corner.
        QCOMPARE(mini->geometry(), QRect(1000 - 8 - 160, 700 - 8 - 110, 160, 110));
        h.view->setMiniMap(nullptr);
        QVERIFY(!h.view->miniMap());
    }

    // The breadcrumb bar lies over the search bar; while it shows, the search bar sits below it
    // instead of under it, and goes back up when it hides.
    void searchBarKeepsClearOfTheBreadcrumbBar()
    {
        TreeCanvas h;
        auto *bar = new QLabel(QStringLiteral("root \u203A a"));
        bar->setFixedHeight(24);
        h.view->setBreadcrumbBar(bar);
        h.vm().toggleSearch();
        SearchBar *search = h.view->searchBar();
        QVERIFY(search);
        const auto searchTop = [&] { return search->geometry().top() + search->shadowMargins().top(); };
        // The search bar's visible top, without its shadow, sits the inset below the 24-high bar.
        QCOMPARE(searchTop(), 24 + OverlayPlacement::searchBarInset);
        QVERIFY(!bar->geometry().intersects(search->geometry().marginsRemoved(search->shadowMargins())));
        bar->hide();
        QCOMPARE(searchTop(), OverlayPlacement::searchBarInset);
        bar->show();
        QCOMPARE(searchTop(), 24 + OverlayPlacement::searchBarInset);
    }

    // The breadcrumb bar shows while a topic is selected; what sits at the top goes below it then,
    // and back up when it hides.
    void topOverlaysStayBelowTheBreadcrumbBar_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("a topic selected") << true;
        QTest::newRow("nothing selected") << false;
    }
    void topOverlaysStayBelowTheBreadcrumbBar()
    {
        QFETCH(bool, selected);
        TreeCanvas h;
        auto *crumbs = new BreadcrumbBar(h.vm());
        h.view->setBreadcrumbBar(crumbs);
        h.vm().selectNode(h["c"], false);
        h.vm().toggleSearch();
        h.vm().setQuickLookNodeID(h["c"]);
        if (!selected)
            h.vm().clearSelection();
        // The breadcrumb bar shows only while a topic is selected.
        QCOMPARE(crumbs->isVisible(), selected);
        const int top = selected ? crumbs->geometry().bottom() + 1 : 0;
        SearchBar *bar = h.view->searchBar();
        QVERIFY(bar);
        const int barTop = bar->geometry().top() + bar->shadowMargins().top();
        // The search bar's visible top is 8 below the bar's bottom edge, or 8 from the top when
        // the bar is hidden.
        QCOMPARE(barTop, top + 8);
        QVERIFY(bar->field()->mapTo(h.view.get(), QPoint(0, 0)).y() > top);
        NodeQuickLook *card = h.view->quickLook();
        QVERIFY(card);
        // The quick-look card's visible top lies below the search bar's visible bottom, so all
        // three overlays stack without overlapping.
        QVERIFY(card->geometry().top() + card->shadowMargins().top()
            > bar->geometry().bottom() - bar->shadowMargins().bottom());
    }

    void panLeavesNoTrailOfTheOverlays()
    {
        TreeCanvas h;
        auto *mini = new QWidget;
        mini->setFixedSize(160, 110);
        // A magenta-filled mini map makes any trail it leaves visible.
        mini->setAutoFillBackground(true);
        QPalette palette = mini->palette();
        palette.setColor(QPalette::Window, Qt::magenta);
        mini->setPalette(palette);
        h.view->setMiniMap(mini);
        QVERIFY(QTest::qWaitForWindowExposed(h.view.get()));
        const auto onScreen = [&] {
            // Pending paints are flushed before reading the window back from the screen.
            QCoreApplication::processEvents();
            return h.view->screen()->grabWindow(h.view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        onScreen();
        for (int step = 0; step < 5; ++step)
            h.vm().setCanvasOffset(h.vm().canvasOffset() + QSizeF(-7, -13)); // pans by whole points scroll
        const QImage shown = onScreen();
        // What a full repaint shows: the overlay once, in its corner, and nothing of it elsewhere.
        const QImage expected = h.view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), expected.size());
        QCOMPARE(shown, expected);
    }

    void opacityRules_data()
    {
        QTest::addColumn<bool>("presenting");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("lens");
        QTest::addColumn<double>("aOpacity");
        QTest::newRow("nothing") << false << "" << 0 << 1.0;
        // A search for root dims a to 0.25.
        QTest::newRow("search with a query") << false << "root" << 0 << 0.25;
        // With an empty query the priority lens decides, and it dims a to 0.2.
        QTest::newRow("empty query leaves the lens")
            << false << "" << int(MindMapViewModel::FocusLens::priority) << 0.2;
        // Presenting dims a to 0.25 even though the query a would make it a hit.
        QTest::newRow("presentation wins") << true << "a" << 0 << 0.25;
    }
    void opacityRules()
    {
        QFETCH(bool, presenting);
        QFETCH(QString, query);
        QFETCH(int, lens);
        QFETCH(double, aOpacity);
        TreeCanvas h;
        h.vm().setActiveLens(MindMapViewModel::FocusLens(lens));
        // The search is also opened when presenting, so that presentation is tested over an active
        // query.
        if (!query.isEmpty() || presenting) {
            h.vm().toggleSearch();
            h.vm().setSearchQuery(query);
            h.vm().performSearch();
        }
        if (presenting)
            h.vm().togglePresentation();
        QCOMPARE(h.view->nodeOpacity(topicOf(h.vm(), h["a"])), aOpacity);
    }
};

QTEST_MAIN(tst_CanvasView)
#include "tst_CanvasView.moc"
