/*
 * Turns wheel events into canvas zoom or pan, and keeps the monitor that delivers them.
 * scrollInputOf converts a QWheelEvent into a ScrollInput, using pixel deltas when the device
 * reports them and whole notches otherwise. handleScrollWheel then either zooms around a point or
 * shifts the canvas offset, scaled by whether the input was precise. zoomAround and zoomToFit
 * leave the arithmetic to CanvasZoom and write the resulting offset and zoom back through the
 * setters.
 */
#include "editor/MindMapViewModel.h"

#include "editor/CanvasEventMonitor.h"
#include "editor/CanvasZoom.h"

#include <QGuiApplication>
#include <QWheelEvent>

namespace {

// Zoom change per scroll unit, and pan distance per scroll unit, for precise and line deltas.
constexpr double preciseZoomStep = 0.01;
constexpr double lineZoomStep = 0.05;
constexpr double precisePan = 1;
constexpr double linePan = 10;
// Qt reports a wheel notch as 120 eighths of a degree.
constexpr double angleUnitsPerNotch = 120;

} // namespace

// Deletes the monitor here, where CanvasEventMonitor's full definition is included.
void MindMapViewModel::MonitorDeleter::operator()(CanvasEventMonitor *monitor) const
{
    delete monitor;
}

void MindMapViewModel::installScrollMonitor()
{
    // At most one monitor is installed; calling again while one exists keeps it.
    if (!m_scrollMonitor)
        m_scrollMonitor.reset(new CanvasEventMonitor(CanvasEventMonitor::Kind::scrollWheel, this));
}

void MindMapViewModel::removeScrollMonitor()
{
    m_scrollMonitor.reset();
}

void MindMapViewModel::setInputActivePredicate(std::function<bool()> predicate)
{
    m_inputActive = std::move(predicate);
}

bool MindMapViewModel::isInputActive() const
{
    // A predicate set through setInputActivePredicate replaces the platform check entirely.
    if (m_inputActive)
        return m_inputActive();
    // Without a QGuiApplication there is no window state to ask, so input counts as inactive.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    return !QGuiApplication::modalWindow() && QGuiApplication::applicationState() == Qt::ApplicationActive;
}

ScrollInput MindMapViewModel::scrollInputOf(const QWheelEvent &event)
{
    ScrollInput input;
    const QPoint pixels = event.pixelDelta();
    // A null pixel delta means the device reported only angle deltas.
    input.precise = !pixels.isNull();
    if (input.precise) {
        input.deltaX = pixels.x();
        input.deltaY = pixels.y();
    } else {
        // Angle deltas become notches: an angle delta of 240 gives a delta of 2.
        input.deltaX = event.angleDelta().x() / angleUnitsPerNotch;
        input.deltaY = event.angleDelta().y() / angleUnitsPerNotch;
    }
    input.modifiers = event.modifiers();
    return input;
}

void MindMapViewModel::handleScrollWheel(const ScrollInput &input)
{
    // Wheel input is ignored unless the pointer is over the canvas and canvas scrolling is not
    // blocked.
    if (!isCanvasHovered || blockCanvasScroll)
        return;
    if (input.zooms()) {
        const double k = input.precise ? preciseZoomStep : lineZoomStep;
        const Point anchor = input.pointer.value_or(Point(cursorLocation));
        // Zoom scales multiplicatively: one line notch (deltaY 1) at zoom 2.0 gives (1 + 0.05) *
        // 2.0 = 2.1, and a precise delta of -10 gives (1 - 0.1) * 2.0 = 1.8.
        zoomAround((1 + k * input.deltaY) * m_canvasZoom, anchor);
        return;
    }
    const double m = input.precise ? precisePan : linePan;
    // The second call reads m_canvasOffset after the first one has set it, so the vertical shift
    // builds on whatever offset the horizontal one left. A line notch moves 10 units; a pixel
    // moves 1.
    setCanvasOffset(QSizeF(m_canvasOffset.width() + m * input.deltaX, m_canvasOffset.height()));
    setCanvasOffset(QSizeF(m_canvasOffset.width(), m_canvasOffset.height() + m * input.deltaY));
}

void MindMapViewModel::zoomAround(double zoom, Point anchor)
{
    const CanvasZoom::Transform current { m_canvasZoom, Size(m_canvasOffset.width(), m_canvasOffset.height()) };
    const CanvasZoom::Transform next = CanvasZoom::around(current, zoom, anchor);
    setCanvasOffset(next.offset.toQSizeF());
    setCanvasZoom(next.zoom);
}

void MindMapViewModel::zoomToFit(Size size, double padding)
{
    const std::optional<CanvasZoom::Transform> fit = CanvasZoom::toFit(m_mindMap.nodes, size, padding);
    // When CanvasZoom::toFit yields no transform, the view is left as it is.
    if (!fit)
        return;
    setCanvasZoom(fit->zoom);
    setCanvasOffset(fit->offset.toQSizeF());
}
