#include "Suites.h"

#include "canvas/CanvasDetail.h"
#include "canvas/CanvasGeometry.h"
#include "canvas/CanvasView.h"
#include "editor/MindMapViewModel.h"
#include "model/SettingsStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

constexpr QSize screen(1920, 1080);

// A canvas the size of a full-HD window on its own editor, shown on the offscreen platform, with
// the map laid out as a tree (the generator scatters topics at random, which no user map does).
struct BenchCanvas
{
    QTemporaryDir dir;
    SettingsStore settings { dir.filePath(QStringLiteral("settings.ini")) };
    std::unique_ptr<MindMapViewModel> vm;
    std::unique_ptr<CanvasView> view;

    explicit BenchCanvas(const MindMap &map, bool layOut = true)
    {
        vm = std::make_unique<MindMapViewModel>(map);
        vm->setSettingsStore(&settings);
        if (layOut)
            vm->applyLayout(MindMap::Layout::tree, Size(screen.width(), screen.height()));
        vm->treeInfo();
        view = std::make_unique<CanvasView>(vm.get());
        view->setScheduler([](int, std::function<void()>) {}); // no centring step
        view->resize(screen);
        view->show();
        QApplication::processEvents();
    }

    void setView(double zoom, QPointF centreOn)
    {
        vm->setCanvasZoom(zoom);
        vm->setCanvasOffset(
            QSizeF(screen.width() / 2.0 - centreOn.x() * zoom, screen.height() / 2.0 - centreOn.y() * zoom));
    }

    // Topics whose frames reach into the view, as the painter finds them.
    qsizetype visibleTopics() const
    {
        const QRectF area = CanvasGeometry::toCanvas(QRectF(QPointF(0, 0), QSizeF(screen)), view->transform());
        return view->sceneIndex().topics().query(area).size();
    }

    Timing frame(int runs, QImage &image)
    {
        return measure(runs, [&] { view->render(&image); });
    }
};

// The bare work of a frame: clearing the picture and filling as many plain rectangles as topics drawn.
Timing plainRectangles(int runs, QImage &image, qsizetype count)
{
    return measure(runs, [&] {
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        for (qsizetype i = 0; i < count; ++i)
            p.fillRect(QRectF((i * 37) % screen.width(), (i * 53) % screen.height(), 90, 36), QColor(0x4A, 0x14, 0x8C));
    });
}

void addFrame(const SuiteContext &ctx, const QString &name, const Timing &t, const Timing &bare, qsizetype drawn,
    const QString &goal)
{
    Figure f(name, ctx.shape, ctx.topics);
    f.timing = t;
    f.baseline = bare;
    f.baselineName = QStringLiteral("%1 plain rectangles").arg(drawn);
    f.note = goal;
    ctx.report.add(f);
}

} // namespace

// One frame of the canvas painted into a picture at three zooms, a pan, a hit test under the
// pointer, and the time from an edit to the next painted frame.
void benchCanvas(const SuiteContext &ctx)
{
    {
        // Opening: the canvas measures every topic once to index it.
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
        MindMapViewModel vm(ctx.map);
        vm.setSettingsStore(&settings);
        Figure open(QStringLiteral("canvas opening a map"), ctx.shape, ctx.topics);
        open.timing = measure(ctx.runs, [&] { CanvasView view(&vm); });
        open.note = QStringLiteral("index and measure every topic");
        ctx.report.add(open);
    }
    BenchCanvas canvas(ctx.map);
    MindMapViewModel &vm = *canvas.vm;
    const QString goal
        = ctx.topics >= 100000 ? QStringLiteral("goal: under 16 ms") : QStringLiteral("goal: under 8 ms");
    QImage image(screen, QImage::Format_ARGB32_Premultiplied);
    // Among the leaves, the most crowded part of a tree.
    const QPointF root = vm.mindMap().nodes.at(vm.mindMap().nodes.size() * 2 / 3).position.toQPointF();
    const int runs = std::max(ctx.runs, 5);

    vm.zoomToFit(Size(screen.width(), screen.height()), CanvasView::fitPadding);
    const qsizetype fitted = canvas.visibleTopics();
    addFrame(ctx, QStringLiteral("canvas frame, fitted (zoom %1)").arg(vm.canvasZoom(), 0, 'f', 2),
        canvas.frame(runs, image), plainRectangles(runs, image, fitted), fitted, goal);

    for (double zoom : { 1.0, 0.3 }) {
        canvas.setView(zoom, root);
        const qsizetype drawn = canvas.visibleTopics();
        addFrame(ctx, QStringLiteral("canvas frame, zoom %1").arg(zoom, 0, 'f', 1), canvas.frame(runs, image),
            plainRectangles(runs, image, drawn), drawn, goal);
    }

    if (ctx.topics > CanvasDetail::maxFullTopics) {
        // The cost of a topic in full: topics side by side on a grid (no edges), the view zoomed
        // out until just as many are on screen as the canvas still draws in full, then a little
        // further, where it draws plain boxes.
        MindMap grid = ctx.map;
        grid.edges = SharedList<Edge>();
        const qsizetype columns = qsizetype(std::sqrt(double(ctx.topics) * 3));
        for (qsizetype i = 0; i < grid.nodes.size(); ++i)
            grid.nodes.mutableAt(i).position = Point(double(i % columns) * 160, double(i / columns) * 60);
        BenchCanvas tiles(grid, false);
        const QPointF middle(double(columns) * 80, double(ctx.topics / columns) * 30);
        double lo = 0.01, hi = 1.0;
        for (int step = 0; step < 24; ++step) {
            const double mid = std::sqrt(lo * hi);
            tiles.setView(mid, middle);
            (tiles.visibleTopics() > CanvasDetail::maxFullTopics ? lo : hi) = mid;
        }
        for (const double zoom : { hi, lo * 0.9 }) {
            tiles.setView(zoom, middle);
            const qsizetype drawn = tiles.visibleTopics();
            addFrame(ctx,
                QStringLiteral("canvas frame, grid %1 (zoom %2)")
                    .arg(drawn <= CanvasDetail::maxFullTopics ? QStringLiteral("in full") : QStringLiteral("as boxes"))
                    .arg(zoom, 0, 'f', 3),
                tiles.frame(runs, image), plainRectangles(runs, image, drawn), drawn, goal);
        }
    }

    {
        // The generator's own scatter, one topic per 250 x 250 points with edges across the whole
        // map: many topics and long edges on screen at once.
        BenchCanvas scattered(ctx.map, false);
        scattered.vm->zoomToFit(Size(screen.width(), screen.height()), CanvasView::fitPadding);
        const qsizetype many = scattered.visibleTopics();
        addFrame(ctx, QStringLiteral("canvas frame, scattered (zoom %1)").arg(scattered.vm->canvasZoom(), 0, 'f', 2),
            scattered.frame(runs, image), plainRectangles(runs, image, many), many, goal);
    }

    // A pan on screen: the pixels move and the uncovered strips are painted.
    canvas.setView(1.0, root);
    QApplication::processEvents();
    const qsizetype drawn = canvas.visibleTopics();
    int step = 0;
    const Timing pan = measure(runs * 4, [&] {
        const QSizeF o = vm.canvasOffset();
        const double d = (step++ % 2) ? -40 : 40;
        vm.setCanvasOffset(QSizeF(o.width() + d, o.height() + d / 2));
        canvas.view->repaint(QRect()); // nothing extra: only what the pan left dirty is painted
        QApplication::processEvents();
    });
    addFrame(
        ctx, QStringLiteral("canvas pan 40 x 20, zoom 1.0"), pan, plainRectangles(runs, image, drawn), drawn, goal);

    // Hit tests at spread points of the view, per test.
    constexpr int probes = 2000;
    Figure hit(QStringLiteral("canvas hit test"), ctx.shape, ctx.topics);
    hit.timing = measure(runs, [&] {
        for (int i = 0; i < probes; ++i)
            (void)canvas.view->hitTest(QPointF((i * 97) % screen.width(), (i * 61) % screen.height()));
    });
    hit.timing = { hit.timing.medianMs / probes, hit.timing.minMs / probes, hit.timing.maxMs / probes };
    hit.note = QStringLiteral("per test; goal: under 0.1 ms");
    ctx.report.add(hit);

    // From an edit of a topic on screen to the painted frame that shows it.
    const QUuid target = vm.mindMap().nodes.at(vm.mindMap().nodes.size() * 2 / 3).id;
    int round = 0;
    Figure edit(QStringLiteral("canvas setBadge to frame"), ctx.shape, ctx.topics);
    edit.timing = measure(runs * 4, [&] {
        vm.setBadge(target, (round++ % 2) ? Badge::done : Badge::blocked);
        QApplication::processEvents();
    });
    edit.note = QStringLiteral("goal: under 16 ms");
    ctx.report.add(edit);
}
