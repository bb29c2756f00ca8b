#include "BenchWindow.h"

#include "app/DocumentFlows.h"
#include "app/Scheduler.h"
#include "canvas/CanvasView.h"
#include "editor/MindMapViewModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>

namespace {

// Auto-save never runs during the figures: it would write a copy of the map in the middle of one.
class NoScheduler : public Scheduler
{
public:
    Id callAfter(int, std::function<void()>) override { return ++m_next; }
    void cancel(Id) override { }

private:
    Id m_next = 0;
};

// The longest any one figure waits for its frame before giving up on it.
constexpr qint64 settleLimitMs = 10000;

} // namespace

// Counts the paints and repaint requests of every widget, so a figure knows when its frame is
// on screen and nothing more is on its way.
class PaintWatch : public QObject
{
public:
    quint64 paints = 0;
    quint64 requests = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        else if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::UpdateLater)
            ++requests;
        return false;
    }
};

BenchWindow::BenchWindow(const MindMap &map)
    : m_paints(std::make_unique<PaintWatch>())
{
    m_settings.setValue(QStringLiteral("onboardingShown"), true);
    m_document = std::make_unique<DocumentState>(MindMapDocument(map));
    m_window = std::make_unique<MainWindow>(m_document.get(), m_settings);
    m_window->flows()->setScheduler(std::make_unique<NoScheduler>());
    m_window->flows()->setDocumentsFolder([this] { return m_dir.path(); }); // never the user's own
    m_window->resize(size);
    m_window->show();
    m_window->activateWindow();
    (void)QTest::qWaitForWindowExposed(m_window.get());
    (void)QTest::qWaitForWindowActive(m_window.get());
    editor().applyLayout(MindMap::Layout::tree, Size(size.width(), size.height()));
    qApp->installEventFilter(m_paints.get());
    settle();
}

BenchWindow::~BenchWindow()
{
    qApp->removeEventFilter(m_paints.get());
    m_window.reset();
}

MindMapViewModel &BenchWindow::editor() const
{
    return *m_window->editor();
}

CanvasView &BenchWindow::canvas() const
{
    if (!m_canvas)
        m_canvas = m_window->findChild<CanvasView *>();
    return *m_canvas;
}

void BenchWindow::settle()
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const quint64 paints = m_paints->paints;
        const quint64 requests = m_paints->requests;
        QApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::AllEvents);
        const bool quiet = paints == m_paints->paints && requests == m_paints->requests;
        const bool painted = m_paints->paints > m_paintedBefore;
        if (quiet && painted && !canvas().isAnimatingFit())
            break;
        if (waited.elapsed() > settleLimitMs) {
            qWarning("corvanta_bench: no frame within %lld ms", settleLimitMs);
            break;
        }
    }
    m_paintedBefore = m_paints->paints;
    // The X server draws what it was sent in its own time: a round trip waits for it.
    QGuiApplication::sync();
}
