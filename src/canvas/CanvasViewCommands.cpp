/*
 * Handles what happens when a connection handle or an edge end is dropped on the canvas, and runs
 * the canvas commands that arrive by name through the shared CommandCenter. Drops look up nearby
 * topics through the spatial index in m_index and hand the change to the view model.
 * observeCommands subscribes once and keeps one token per command; forgetCommands must remove them
 * before the view subscribes again. The zoom commands share m_state.canvasSize,
 * m_state.initialZoom and the fit animation's endpoints, and m_keptFit remembers a fit that later
 * size changes should repeat until the user moves the view.
 */
#include "canvas/CanvasView.h"

#include "canvas/CanvasGeometry.h"
#include "canvas/DropTargets.h"

#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "editor/MindMapViewModel.h"
#include "model/ViewPreferences.h"

#include <QVariantAnimation>

namespace {

// Builds the square of side 2 * radius centred on p; for example p = (10, 10) and radius 5 give
// the rect from (5, 5), 10 wide and 10 high.
QRectF around(QPointF p, double radius)
{
    return QRectF(p.x() - radius, p.y() - radius, 2 * radius, 2 * radius);
}

} // namespace

// ---- drops

std::optional<QUuid> CanvasView::findNearestNode(QPointF p, const QUuid &exclude, double radius) const
{
    // Topics whose centre lies within the radius have frames reaching into the square around p.
    return DropTargets::nearest(m_index.map().nodes, m_index.topics().query(around(p, radius)), p, exclude,
        m_viewModel->selectedNodeIDs().toSet(), radius);
}

// Looks for the first topic near p other than the source. With no topic there, a new child is
// added at p; with Shift held, a relationship is made instead of a connection.
void CanvasView::handleDropAction(const QUuid &source, QPointF p, Qt::KeyboardModifiers modifiers)
{
    const std::optional<QUuid> target = DropTargets::firstWithin(m_index.map().nodes,
        m_index.topics().query(around(p, DropTargets::handleDropRadius)), p, source, DropTargets::handleDropRadius);
    if (!target)
        m_viewModel->addChildAtPosition(source, Point(p));
    else if (modifiers.testFlag(Qt::ShiftModifier))
        m_viewModel->addRelationship(source, *target);
    else
        m_viewModel->connect(source, *target);
}

void CanvasView::reconnectEdge(const Edge &edge, EdgeEndpoint end, QPointF p)
{
    // The end that is not being dragged stays put, and it is excluded so the edge cannot be
    // dropped back onto it.
    const QUuid fixed = end == EdgeEndpoint::target ? edge.from : edge.to;
    const std::optional<QUuid> n = findNearestNode(p, fixed, DropTargets::nearestRadius);
    if (!n)
        return;
    // Both checks pass the would-be from end first and the to end second, so the same isDescendant
    // test guards either end; a candidate equal to the other end is also refused.
    if (end == EdgeEndpoint::source) {
        if (*n != edge.to && !m_viewModel->isDescendant(*n, edge.to))
            m_viewModel->reconnectEdgeSource(edge, *n);
    } else if (*n != edge.from && !m_viewModel->isDescendant(edge.from, *n)) {
        m_viewModel->reconnectEdgeTarget(edge, *n);
    }
}

// ---- command receivers

void CanvasView::observeCommands()
{
    // Calling this twice would register every handler a second time, so a non-empty token list
    // means the view is already subscribed.
    if (!m_commandTokens.isEmpty())
        return;
    CommandCenter &center = CommandCenter::shared();
    const auto on = [&](const char *name, std::function<void(const QVariant &)> handler) {
        m_commandTokens << center.observe(QString::fromLatin1(name), this, std::move(handler));
    };
    on("zoomToFit", [this](const QVariant &object) {
        zoomToFitAnimated();
        // Only the fitUntilMoved payload keeps the fit; any other zoomToFit drops a kept one, so
        // later resizes stop refitting.
        if (object.toString() == CommandNames::fitUntilMoved)
            m_keptFit = transform();
        else
            m_keptFit.reset();
    });
    on("startInlineEdit", [this](const QVariant &object) { startInlineEdit(object); });
    on("zoomIn", [this](const QVariant &) { zoomIn(); });
    on("zoomOut", [this](const QVariant &) { zoomOut(); });
    on("applyTreeLayout", [this](const QVariant &) { applyLayout(MindMap::Layout::tree); });
    on("applyVerticalTreeLayout", [this](const QVariant &) { applyLayout(MindMap::Layout::verticalTree); });
    on("applyRadialLayout", [this](const QVariant &) { applyLayout(MindMap::Layout::radial); });
    on("applyLeftRightLayout", [this](const QVariant &) { applyLayout(MindMap::Layout::leftRightTree); });
    on("applyOrgChartLayout", [this](const QVariant &) { applyLayout(MindMap::Layout::orgChart); });
    on("recolorByBranch", [this](const QVariant &) { m_viewModel->applyBranchColors(); });
    on("recolorByTheme", [this](const QVariant &) { m_viewModel->applySelectedTheme(); });
    on("createRegion", [this](const QVariant &) { createRegionHere(); });
}

void CanvasView::forgetCommands()
{
    // Clearing the list lets observeCommands subscribe again later.
    for (int token : std::as_const(m_commandTokens))
        CommandCenter::shared().removeObserver(token);
    m_commandTokens.clear();
}

void CanvasView::zoomToFitAnimated()
{
    // The start point is read before the animation stops, so a fit asked for mid-animation starts
    // from where the drawing currently is.
    const CanvasZoom::Transform from = drawnTransform();
    m_fitAnimation->stop();
    m_viewModel->zoomToFit(Size(m_state.canvasSize.width(), m_state.canvasSize.height()), fitPadding);
    m_state.initialZoom = m_viewModel->canvasZoom();
    // The editor state holds the fitted view at once; only the drawing travels there.
    m_fitFrom = from;
    m_fitTo = transform();
    // With animations off the fit shows at once, like a fit after a layout.
    if (!(m_fitFrom == m_fitTo) && ViewPreferences::animationsEnabled(m_viewModel->settings()))
        m_fitAnimation->start();
}

bool CanvasView::keptFitHolds() const
{
    // True only while a kept fit exists and the transform still equals it exactly; any zoom or pan
    // since then ends it.
    return m_keptFit && transform() == *m_keptFit;
}

void CanvasView::followKeptFit()
{
    // A kept fit the user has moved away from is dropped here, so this check runs once and not
    // again.
    if (!keptFitHolds()) {
        m_keptFit.reset();
        return;
    }
    // At once: the canvas is still taking its size, nothing the user looks at travels.
    m_viewModel->zoomToFit(Size(m_state.canvasSize.width(), m_state.canvasSize.height()), fitPadding);
    m_state.initialZoom = m_viewModel->canvasZoom();
    // The new transform becomes the reference for the next resize.
    m_keptFit = transform();
}

void CanvasView::zoomIn()
{
    // zoomOut divides by the same step, so one zoomIn followed by one zoomOut asks for the
    // starting zoom again.
    m_viewModel->zoomAround(
        m_viewModel->canvasZoom() * CanvasGeometry::zoomStep, CanvasGeometry::viewCentre(m_state.canvasSize));
}

void CanvasView::zoomOut()
{
    m_viewModel->zoomAround(
        m_viewModel->canvasZoom() / CanvasGeometry::zoomStep, CanvasGeometry::viewCentre(m_state.canvasSize));
}

void CanvasView::startInlineEdit(const QVariant &object)
{
    // Payloads that are not a QUuid are ignored.
    if (object.metaType() == QMetaType::fromType<QUuid>())
        beginTitleEditing(object.value<QUuid>());
}

void CanvasView::applyLayout(MindMap::Layout layout)
{
    const Size size(m_state.canvasSize.width(), m_state.canvasSize.height());
    m_viewModel->applyLayout(layout, size);
    // After a layout the fit is applied at once, with no animation.
    m_viewModel->zoomToFit(size, fitPadding);
    m_state.initialZoom = m_viewModel->canvasZoom();
}

void CanvasView::createRegionHere()
{
    // The region goes under the cursor when it is over the canvas, otherwise at the view's centre,
    // converted to canvas coordinates with the current transform.
    const QPointF v = m_viewModel->isCanvasHovered ? m_viewModel->cursorLocation
                                                   : CanvasGeometry::viewCentre(m_state.canvasSize).toQPointF();
    m_viewModel->createRegion(Point(CanvasGeometry::toCanvas(v, transform())));
}
