#pragma once

#include "../editor/EditorTestSupport.h"
#include "TimedClicks.h"

#include "canvas/CanvasGeometry.h"
#include "canvas/CanvasView.h"

#include <QImage>
#include <QTest>

#include <functional>
#include <memory>

// A real canvas on a real editor state, shown in a window of a fixed size, with its delayed work in
// the test's hands (no sleeping).
struct CanvasHarness
{
    EditorHarness editor;
    QList<std::function<void()>> pending;
    std::unique_ptr<CanvasView> view;

    explicit CanvasHarness(MindMap map = MindMap(), QSize size = QSize(800, 600), bool show = true)
        : editor(std::move(map))
    {
        view = std::make_unique<CanvasView>(editor.vm.get());
        view->setScheduler([this](int, std::function<void()> work) { pending.append(std::move(work)); });
        view->resize(size);
        if (show) {
            view->show();
            runPending();
        }
    }

    MindMapViewModel &vm() { return *editor.vm; }

    void runPending()
    {
        while (!pending.isEmpty())
            pending.takeFirst()();
    }

    void setView(double zoom, QSizeF offset)
    {
        vm().setCanvasZoom(zoom);
        vm().setCanvasOffset(offset);
    }

    // Where a canvas point shows in the view.
    QPoint viewPoint(QPointF canvasPoint) const
    {
        return CanvasGeometry::toView(canvasPoint, view->transform()).toPoint();
    }
    QPoint viewPointOf(const QUuid &id) { return viewPoint(topicOf(vm(), id).position.toQPointF()); }

    // A press, moves in steps and a release, as a hand would drag.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton,
        int steps = 6)
    {
        QTest::mousePress(view.get(), button, modifiers, from);
        for (int i = 1; i <= steps; ++i) {
            const QPoint p = from + (to - from) * i / steps;
            QMouseEvent move(
                QEvent::MouseMove, QPointF(p), view->mapToGlobal(QPointF(p)), Qt::NoButton, button, modifiers);
            QCoreApplication::sendEvent(view.get(), &move);
        }
        QTest::mouseRelease(view.get(), button, modifiers, to);
    }

    void click(QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(view.get(), Qt::LeftButton, modifiers, at);
    }

    // Two clicks whose presses are gapMs apart by the events' own times.
    void doubleClick(QPoint at, int gapMs = 80, const std::function<void()> &betweenPresses = {})
    {
        TimedClicks::doubleClick(view.get(), at, gapMs, betweenPresses);
    }

    QImage grab() { return view->grab().toImage(); }
};
