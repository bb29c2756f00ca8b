/*
 * Drives a whole main window with synthetic user input and times each action until the window has
 * settled and painted. User turns topic ids into view coordinates and sends pointer, key and wheel
 * events or posted commands. Stopwatch groups the samples by figure name. benchWindowActions picks
 * a target topic and one nearby, then runs rounds of selection, editing, deletion, wheel and
 * whole-map actions. Set-up steps such as show, select and the undo calls after each edit round
 * settle the window untimed, so the map and view start each round alike. At the end, the figures
 * are reported with a note for each.
 */
#include "BenchWindow.h"
#include "Suites.h"

#include "canvas/CanvasGeometry.h"
#include "canvas/CanvasView.h"
#include "canvas/InPlaceEditor.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "editor/MindMapViewModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QTest>
#include <QWheelEvent>

#include <map>

namespace {

const QString frameGoal = QStringLiteral("goal: under 16 ms");
const QString wholeMapGoal = QStringLiteral("goal: under 100 ms");

// The samples of every figure of one window, each timed from the user's input until the window
// has caught up with it and painted; figures are reported in the order first timed.
class Stopwatch
{
public:
    explicit Stopwatch(BenchWindow &window)
        : m_window(window)
    {
    }

    // The timer spans both the input and settle(), so a figure covers the window catching up, not
    // only the dispatch. A sample over 5 s is still recorded after the warning.
    void time(const QString &figure, const std::function<void()> &input)
    {
        QElapsedTimer timer;
        timer.start();
        input();
        m_window.settle();
        if (timer.elapsed() > 5000)
            qWarning("corvanta_bench: %s took %lld ms", qPrintable(figure), timer.elapsed());
        // The contains check must come before m_samples[] inserts the name, or no figure would
        // ever be ordered.
        if (!m_samples.contains(figure))
            m_order.append(figure);
        m_samples[figure].append(double(timer.nsecsElapsed()) / 1e6);
    }

    // A figure without an entry in notes gets only the platform name as its note.
    void report(const SuiteContext &ctx, const std::map<QString, QString> &notes) const
    {
        const QString platform = QGuiApplication::platformName();
        for (const QString &name : m_order) {
            Figure f(name, ctx.shape, ctx.topics);
            f.timing = timingOf(m_samples.value(name));
            const auto note = notes.find(name);
            f.note = platform + (note == notes.end() ? QString() : QStringLiteral("; ") + note->second);
            ctx.report.add(f);
        }
    }

private:
    BenchWindow &m_window;
    QStringList m_order;
    QHash<QString, QList<double>> m_samples;
};

// Drives the window as a user does: pointer and key events through the event loop, commands as
// the menus post them.
class User
{
public:
    explicit User(BenchWindow &window)
        : m_w(window)
    {
    }

    // The topic's canvas position is mapped through the canvas transform to widget coordinates;
    // the id must be in the map.
    QPoint at(const QUuid &topic) const
    {
        const qsizetype i = vm().indexOfNode(topic);
        return CanvasGeometry::toView(vm().mindMap().nodes.at(i).position.toQPointF(), canvas().transform()).toPoint();
    }
    void click(const QUuid &topic, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::mouseClick(&canvas(), Qt::LeftButton, modifiers, at(topic));
    }
    // Moves are evenly spaced by integer division; from (100,100) to (200,150) in 5 steps gives
    // (120,110), (140,120) and so on to the end point. Events are processed after each move so
    // every move is handled separately.
    void drag(QPoint from, QPoint to, int steps) const
    {
        QTest::mousePress(&canvas(), Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(&canvas(), from + (to - from) * i / steps);
            QApplication::processEvents();
        }
        QTest::mouseRelease(&canvas(), Qt::LeftButton, Qt::NoModifier, to);
    }
    // One notch of a mouse wheel over the middle of the canvas. Each notch has a time of its own,
    // as the window system's events do: the monitors take one event seen twice as one notch.
    void wheel(int notches, Qt::KeyboardModifiers modifiers) const
    {
        const QPointF middle(canvas().width() / 2.0, canvas().height() / 2.0);
        // One notch is 120 units of angle delta, and the sign picks the direction. The timestamp
        // rises by one for each event so no two notches share a time.
        QWheelEvent e(middle, canvas().mapToGlobal(middle), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
            modifiers, Qt::NoScrollPhase, false);
        e.setTimestamp(++m_eventTime);
        QApplication::sendEvent(&canvas(), &e);
    }
    // The pointer comes to rest over the middle of the canvas.
    void hover() const
    {
        const QPointF middle(canvas().width() / 2.0, canvas().height() / 2.0);
        // An enter event at the middle makes the canvas treat the pointer as over it before the
        // wheel figures.
        QEnterEvent enter(middle, middle, canvas().mapToGlobal(middle));
        QApplication::sendEvent(&canvas(), &enter);
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        // Keys go to whichever widget has focus, such as the title editor, and to the canvas when
        // none does.
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &canvas(), Qt::Key(key), modifiers);
    }
    // Assumes a widget has focus, which the callers check with titleEditorWithFocus first.
    void type(char c) const { QTest::keyClick(QApplication::focusWidget(), c); }
    void post(const QString &command) const { CommandCenter::shared().post(command); }

    // Untimed set-up: the view centred on a topic at a zoom, and the selection.
    void show(const QUuid &topic, double zoom) const
    {
        const Point p = vm().mindMap().nodes.at(vm().indexOfNode(topic)).position;
        vm().setCanvasZoom(zoom);
        // The offset is the view's middle less the topic's position times the zoom: width 1000, x
        // 300 and zoom 1 give 200.
        vm().setCanvasOffset(QSizeF(canvas().width() / 2.0 - p.x * zoom, canvas().height() / 2.0 - p.y * zoom));
        m_w.settle();
    }
    // Both topics in the middle half of the view, at zoom 1 or less.
    void showBoth(const QUuid &a, const QUuid &b) const
    {
        const QPointF p = vm().mindMap().nodes.at(vm().indexOfNode(a)).position.toQPointF();
        const QPointF q = vm().mindMap().nodes.at(vm().indexOfNode(b)).position.toQPointF();
        // The zoom is the smallest of 1 and the factors that fit the topics' distance on each axis
        // into half the view. Topics 2000 apart in a 1200-wide view give 0.3. The max with 1
        // avoids dividing by zero when both topics share a coordinate.
        const double zoom = std::min({ 1.0, canvas().width() * 0.5 / std::max(1.0, std::abs(p.x() - q.x())),
            canvas().height() * 0.5 / std::max(1.0, std::abs(p.y() - q.y())) });
        const QPointF middle = (p + q) / 2;
        vm().setCanvasZoom(zoom);
        vm().setCanvasOffset(
            QSizeF(canvas().width() / 2.0 - middle.x() * zoom, canvas().height() / 2.0 - middle.y() * zoom));
        m_w.settle();
    }
    void select(const QUuid &topic) const
    {
        vm().setSelectedNodeIDs(OrderedIdSet { topic });
        // Focus goes to the canvas so the keys that follow reach it rather than a panel.
        canvas().setFocus();
        m_w.settle();
    }
    // Waits (untimed) for the title editor to take the keys.
    InPlaceEditor *titleEditorWithFocus() const
    {
        // Processes events in 5 ms slices for up to 5 s. It returns null if no editor gets focus,
        // and the caller then abandons its loop.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            InPlaceEditor *editor = canvas().titleEditor();
            if (editor && editor->hasFocus())
                return editor;
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return nullptr;
    }

    MindMapViewModel &vm() const { return m_w.editor(); }
    CanvasView &canvas() const { return m_w.canvas(); }

private:
    BenchWindow &m_w;
    mutable quint64 m_eventTime = 0;
};

// A topic in the middle part of the view other than `besides`, away from the panels laid over
// the canvas's edges.
QUuid neighbourInView(const User &u, const QUuid &besides)
{
    // The middle half of the view is mapped to canvas coordinates to query the index. The
    // containment check on each centre is repeated because the query may return topics whose
    // centres lie outside that rectangle. The topic nearest the view's centre wins, and the result
    // is null when none qualifies.
    const QRectF middle(u.canvas().width() * 0.25, u.canvas().height() * 0.25, u.canvas().width() * 0.5,
        u.canvas().height() * 0.5);
    const QRectF area = CanvasGeometry::toCanvas(middle, u.canvas().transform());
    const CanvasSceneIndex &index = u.canvas().sceneIndex();
    QUuid best;
    double bestDistance = 0;
    const QPointF centre = middle.center();
    for (const qsizetype row : index.topics().query(area)) {
        const Node &n = index.map().nodes.at(row);
        const QPointF p = CanvasGeometry::toView(n.position.toQPointF(), u.canvas().transform());
        const double d = QLineF(p, centre).length();
        if (n.id != besides && middle.contains(p) && (best.isNull() || d < bestDistance)) {
            best = n.id;
            bestDistance = d;
        }
    }
    return best;
}

// A rubber band from an empty spot of the view over about `wanted` topic centres: where it
// starts and ends, and how many centres it holds.
struct Band
{
    QPoint from;
    QPoint to;
    int topics = 0;
};

Band bandOver(const User &u, int wanted)
{
    const CanvasView &canvas = u.canvas();
    QList<QPointF> centres;
    const QRectF view(QPointF(0, 0), QSizeF(canvas.size()));
    const CanvasSceneIndex &index = canvas.sceneIndex();
    // Centres are gathered once, for the topics the whole view shows, and every trial band counts
    // among them.
    for (const qsizetype row : index.topics().query(CanvasGeometry::toCanvas(view, canvas.transform())))
        centres.append(CanvasGeometry::toView(index.map().nodes.at(row).position.toQPointF(), canvas.transform()));
    const auto count = [&](QPoint a, QPoint b) {
        const QRectF r = CanvasGeometry::rectBetween(a, b);
        return int(std::count_if(centres.cbegin(), centres.cend(), [&](QPointF p) { return r.contains(p); }));
    };
    Band best;
    // Starts lie on a grid with steps of 23 and 17 pixels, beginning at (40,120) and kept in the
    // top-left quarter. A start is skipped unless it hits background, so the press begins a band
    // rather than a drag.
    for (int y = 120; y < canvas.height() / 2; y += 17) {
        for (int x = 40; x < canvas.width() / 2; x += 23) {
            const QPoint from(x, y);
            if (canvas.hitTest(from).kind != CanvasHit::Kind::background)
                continue;
            // The band grows down and to the right until it holds enough centres.
            int low = 1;
            // The square's side may grow until 60 pixels short of the right edge and 160 short of
            // the bottom edge.
            int high = std::min(canvas.width() - 60 - x, canvas.height() - 160 - y);
            // The binary search finds the smallest side holding at least wanted centres, which
            // relies on a larger square never holding fewer. When even the largest side falls
            // short, low ends at high.
            while (low < high) {
                const int mid = (low + high) / 2;
                if (count(from, from + QPoint(mid, mid)) < wanted)
                    low = mid + 1;
                else
                    high = mid;
            }
            const QPoint to = from + QPoint(low, low);
            const int n = count(from, to);
            // best starts with 0 topics, so any start whose count is nearer wanted than 0 replaces
            // it. An exact count returns at once. If no start hits background, the band is empty
            // with 0 topics.
            if (std::abs(n - wanted) < std::abs(best.topics - wanted))
                best = { from, to, n };
            if (n == wanted)
                return best;
        }
    }
    return best;
}

// The deepest topic on the way down the first children from the map's middle topic: a leaf in
// a tree, a long way down a chain.
QUuid leafBelowMiddle(const MindMapViewModel &vm)
{
    // Starts two thirds of the way through the node list (900 nodes give index 600) and follows
    // first children for at most 8 steps. The map must not be empty.
    QUuid id = vm.mindMap().nodes.at(vm.mindMap().nodes.size() * 2 / 3).id;
    const TreeInfo &tree = vm.treeInfo();
    for (int step = 0; step < 8; ++step) {
        const QList<QUuid> children = tree.children.value(id);
        if (children.isEmpty())
            break;
        id = children.first();
    }
    return id;
}

} // namespace

void benchWindowActions(const SuiteContext &ctx)
{
    BenchWindow w(ctx.map);
    User u(w);
    MindMapViewModel &vm = u.vm();
    // Every edit a burst of its own, as a user's pauses make them: each takes its own undo step.
    qint64 tick = 0;
    // Each call to the clock returns a time 1000 ms after the previous one, counted from a fixed
    // instant.
    vm.setClock([&tick] { return QDateTime::fromMSecsSinceEpoch(1'800'000'000'000 + (tick += 1000), Qt::UTC); });
    // At least 3 runs, so each figure has a minimum, a median and a maximum drawn from distinct
    // samples.
    const int runs = std::max(ctx.runs, 3);
    Stopwatch watch(w);

    const QUuid target = leafBelowMiddle(vm);
    u.show(target, 1.0);
    QUuid other = neighbourInView(u, target);
    if (other.isNull()) // topics far apart (a chain laid out as a tree): its parent, both in view
        other = vm.treeInfo().parent.value(target);
    const auto showBoth = [&] { u.showBoth(target, other); };
    showBoth();

    // Pointer selection.
    for (int run = 0; run < runs; ++run) {
        // Alternating between the two topics makes every click change the selection.
        watch.time(QStringLiteral("click a topic"), [&] { u.click(run % 2 ? target : other); });
    }
    for (int run = 0; run < runs; ++run) {
        // Re-selecting target before each Shift+click makes every sample extend the same one-topic
        // selection.
        u.select(target);
        watch.time(QStringLiteral("Shift+click a topic"), [&] { u.click(other, Qt::ShiftModifier); });
    }
    // Zoom 0.25 puts more topics in view, so a band over about 100 centres can be found.
    u.show(target, 0.25);
    const Band band = bandOver(u, 100);
    for (int run = 0; run < runs; ++run) {
        u.select(target);
        watch.time(QStringLiteral("rubber band"), [&] { u.drag(band.from, band.to, 5); });
    }

    // A new child with its title, typed, and their undo and redo.
    showBoth();
    for (int run = 0; run < runs; ++run) {
        u.select(target);
        watch.time(QStringLiteral("Tab (new child)"), [&] { u.key(Qt::Key_Tab); });
        // If the title editor never takes focus, the rest of the round and all later rounds are
        // skipped, since typing would go elsewhere.
        if (!u.titleEditorWithFocus())
            break;
        for (const char c : { 'a', 'b', 'c' })
            watch.time(QStringLiteral("typing a title character"), [&] { u.type(c); });
        watch.time(QStringLiteral("Return (title done)"), [&] { u.key(Qt::Key_Return); });
        watch.time(QStringLiteral("undo title"), [&] { u.key(Qt::Key_Z, Qt::ControlModifier); });
        watch.time(QStringLiteral("undo new child"), [&] { u.key(Qt::Key_Z, Qt::ControlModifier); });
        watch.time(QStringLiteral("redo new child"), [&] { u.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); });
        watch.time(QStringLiteral("redo title"), [&] { u.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); });
        // The map was last left by redo with the child and its title, so two undos remove both
        // before the next round.
        vm.undo();
        vm.undo();
    }
    for (int run = 0; run < runs; ++run) {
        u.select(target);
        watch.time(QStringLiteral("Return (edit title)"), [&] { u.key(Qt::Key_Return); });
        if (!u.titleEditorWithFocus())
            break;
        // Escape leaves the editor untimed, because this figure measures only opening it.
        u.key(Qt::Key_Escape);
        w.settle();
    }

    // Delete, and its undo and redo.
    for (int run = 0; run < runs; ++run) {
        u.select(target);
        watch.time(QStringLiteral("Delete a topic"), [&] { u.key(Qt::Key_Delete); });
        watch.time(QStringLiteral("undo Delete"), [&] { u.key(Qt::Key_Z, Qt::ControlModifier); });
        watch.time(QStringLiteral("redo Delete"), [&] { u.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); });
        // The timed redo deleted the topic again; this undo restores it so the next round can
        // select target.
        vm.undo();
    }

    // Scrolling and zooming with the wheel over the canvas.
    showBoth();
    u.hover();
    // The direction alternates with each notch, so the view drifts back instead of running away
    // over 2 x runs notches.
    for (int run = 0; run < runs * 2; ++run)
        watch.time(QStringLiteral("wheel notch (scroll)"), [&] { u.wheel(run % 2 ? 1 : -1, Qt::NoModifier); });
    for (int run = 0; run < runs * 2; ++run)
        watch.time(QStringLiteral("wheel notch (Ctrl zoom)"), [&] { u.wheel(run % 2 ? 1 : -1, Qt::ControlModifier); });

    // Whole-map actions.
    for (int run = 0; run < runs; ++run) {
        // The view is reset to zoom 1 on target before each Fit, so every Fit has the same
        // distance to cover.
        u.show(target, 1.0);
        watch.time(QStringLiteral("Fit (animated)"), [&] { u.post(CommandNames::zoomToFit); });
    }
    // Animations are turned off only for the next figure and turned back on right after it.
    w.settings().setValue(QStringLiteral("animationsEnabled"), false);
    for (int run = 0; run < runs; ++run) {
        u.show(target, 1.0);
        watch.time(QStringLiteral("Fit (animations off)"), [&] { u.post(CommandNames::zoomToFit); });
    }
    w.settings().setValue(QStringLiteral("animationsEnabled"), true);
    const QUuid root = vm.treeInfo().roots.first();
    // value(0) gives a null id when the root has no children, and the collapse and expand figures
    // are then skipped.
    const QUuid firstChild = vm.treeInfo().children.value(root).value(0);
    if (!firstChild.isNull()) {
        for (int run = 0; run < runs; ++run) {
            u.select(firstChild);
            watch.time(QStringLiteral("collapse first branch"), [&] { u.post(CommandNames::collapseNode); });
            watch.time(QStringLiteral("expand first branch"), [&] { u.post(CommandNames::expandNode); });
        }
    }
    const std::pair<QString, QString> layouts[] = {
        { CommandNames::applyRadialLayout, QStringLiteral("layout radial") },
        { CommandNames::applyVerticalTreeLayout, QStringLiteral("layout vertical tree") },
        { CommandNames::applyLeftRightLayout, QStringLiteral("layout left-right tree") },
        { CommandNames::applyOrgChartLayout, QStringLiteral("layout org chart") },
        { CommandNames::applyTreeLayout, QStringLiteral("layout tree") },
    };
    // At least 3 rounds run, each applying all five layouts in turn and ending with the tree
    // layout.
    for (int run = 0; run < std::max(3, runs / 2); ++run)
        for (const auto &[command, name] : layouts)
            watch.time(name, [&] { u.post(command); });

    const QString pointer = QStringLiteral("one topic; ") + frameGoal;
    const QString edit = QStringLiteral("one topic; ") + frameGoal;
    watch.report(ctx,
        {
            { QStringLiteral("click a topic"), pointer },
            { QStringLiteral("Shift+click a topic"), pointer },
            { QStringLiteral("rubber band"),
                QStringLiteral("press, 5 moves, release over %1 topics").arg(band.topics) },
            { QStringLiteral("Tab (new child)"), edit },
            { QStringLiteral("typing a title character"), edit },
            { QStringLiteral("Return (title done)"), edit },
            { QStringLiteral("Return (edit title)"), QStringLiteral("opens the title editor; ") + frameGoal },
            { QStringLiteral("undo title"), edit },
            { QStringLiteral("undo new child"), edit },
            { QStringLiteral("redo new child"), edit },
            { QStringLiteral("redo title"), edit },
            { QStringLiteral("Delete a topic"), edit },
            { QStringLiteral("undo Delete"), edit },
            { QStringLiteral("redo Delete"), edit },
            { QStringLiteral("wheel notch (scroll)"), frameGoal },
            { QStringLiteral("wheel notch (Ctrl zoom)"), QStringLiteral("to the settled frame; ") + frameGoal },
            { QStringLiteral("Fit (animated)"), QStringLiteral("to the end of its animation; ") + wholeMapGoal },
            { QStringLiteral("Fit (animations off)"), wholeMapGoal },
            { QStringLiteral("collapse first branch"), wholeMapGoal },
            { QStringLiteral("expand first branch"), wholeMapGoal },
            { QStringLiteral("layout radial"), wholeMapGoal },
            { QStringLiteral("layout vertical tree"), wholeMapGoal },
            { QStringLiteral("layout left-right tree"), wholeMapGoal },
            { QStringLiteral("layout org chart"), wholeMapGoal },
            { QStringLiteral("layout tree"), wholeMapGoal },
        });
}
