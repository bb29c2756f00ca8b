#include "AppTestSupport.h"

#include "canvas/CanvasView.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "model/MindMapDocument.h"

namespace {

// A manual-layout map far from the origin, wider than high.
MindMap farMap()
{
    NamedMap names;
    for (int i = 0; i < 12; ++i)
        names.topic(QStringLiteral("Far %1").arg(i), 50000 + (i % 6) * 180, 40000 + (i / 6) * 200);
    names.map.title = QStringLiteral("Far");
    return names.map;
}

// The real main window opening a map as the application does with a file on its command line:
// before the window shows, with the canvas's delayed work held for the test to run.
struct StartingWindow : WindowHarness
{
    CanvasView *canvas = nullptr;
    QList<std::function<void()>> canvasWork;

    StartingWindow()
    {
        canvas = window->findChild<CanvasView *>();
        canvas->setScheduler([this](int, std::function<void()> work) { canvasWork << std::move(work); });
        const QString file = dir.filePath(QStringLiteral("far.mindmap"));
        MindMapDocument::writeFile(farMap(), file);
        window->flows()->openDocumentAt(QUrl::fromLocalFile(file));
        window->resize(1280, 800);
        window->show();
    }
    void runCanvasWork()
    {
        while (!canvasWork.isEmpty())
            canvasWork.takeFirst()();
    }
    // Every topic's centre lies inside the canvas, with some room to spare.
    bool mapInView() const
    {
        const CanvasZoom::Transform t = canvas->transform();
        const QRectF view = QRectF(QPointF(0, 0), QSizeF(canvas->size())).adjusted(20, 20, -20, -20);
        for (const Node &node : editor().mindMap().nodes) {
            const QPointF p(node.position.x * t.zoom + t.offset.width, node.position.y * t.zoom + t.offset.height);
            if (!view.contains(p))
                return false;
        }
        return true;
    }
};

} // namespace

// A map opened as the window starts is fitted to the canvas's final size: the window manager
// sizes the window after the map opened, and the canvas centres its first topic on first
// showing, in either order with the fit.
class OpenedMapInViewTest : public QObject
{
    Q_OBJECT

private slots:
    void fittedToTheFinalSize_data()
    {
        QTest::addColumn<bool>("centredAfterTheFit");
        QTest::addColumn<QSize>("finalSize");
        QTest::newRow("centring before the fit, window made smaller") << false << QSize(1000, 620);
        QTest::newRow("centring after the fit, window made smaller") << true << QSize(1000, 620);
        QTest::newRow("centring after the fit, window made larger") << true << QSize(1600, 1000);
    }

    void fittedToTheFinalSize()
    {
        QFETCH(bool, centredAfterTheFit);
        QFETCH(QSize, finalSize);
        StartingWindow h;
        QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
        if (!centredAfterTheFit)
            h.runCanvasWork();
        h.flows.advance(DocumentFlows::openFitDelayMs);
        h.runCanvasWork();
        QVERIFY(h.mapInView());

        const QSize before = h.canvas->size();
        h.window->resize(finalSize);
        QTRY_VERIFY(h.canvas->size() != before);
        QVERIFY(h.mapInView());
        QVERIFY(std::abs(h.canvas->transform().zoom - h.editor().canvasZoom()) < 1e-12);
    }

    // Once the user has moved the view, a new size leaves it where they put it.
    void userNavigationEndsTheFitting()
    {
        StartingWindow h;
        QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
        h.runCanvasWork();
        h.flows.advance(DocumentFlows::openFitDelayMs);
        CommandCenter::shared().post(CommandNames::zoomIn);
        const CanvasZoom::Transform moved = h.canvas->transform();
        const QSize before = h.canvas->size();
        h.window->resize(1000, 620);
        QTRY_VERIFY(h.canvas->size() != before);
        QCOMPARE(h.canvas->transform(), moved);
    }

    // Opening a file once the window is up fits it once, as before: a later new size is the
    // user's own to arrange.
    void openedLaterIsFittedOnce()
    {
        WindowHarness h;
        auto *canvas = h->findChild<CanvasView *>();
        canvas->setScheduler([](int, std::function<void()>) {});
        h.window->resize(1280, 800);
        h.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
        const QString file = h.dir.filePath(QStringLiteral("far.mindmap"));
        QVERIFY(MindMapDocument::writeFile(farMap(), file));
        h->flows()->openDocumentAt(QUrl::fromLocalFile(file));
        h.flows.advance(DocumentFlows::openFitDelayMs);
        const CanvasZoom::Transform fitted = canvas->transform();
        const QSize before = canvas->size();
        h.window->resize(1000, 620);
        QTRY_VERIFY(canvas->size() != before);
        QCOMPARE(canvas->transform(), fitted);
    }
};

QTEST_MAIN(OpenedMapInViewTest)
#include "tst_OpenedMapInView.moc"
