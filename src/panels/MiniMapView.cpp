/*
 * Runs the mini map widget, which caches a geometry and two images, the map picture and the
 * selection layer, and paints them under the canvas viewport rectangle. Map changes reach
 * mapChanged, which drops the geometry and both images only when something drawn changed.
 * Selection changes drop only the layer, and offset or zoom changes only repaint. paintEvent
 * rebuilds stale images on demand, and pointer presses and drags become canvas offsets through
 * navigate.
 */
#include "panels/MiniMapView.h"

#include "editor/MindMapViewModel.h"
#include "panels/MiniMapPicture.h"
#include "panels/MiniMapSelection.h"
#include "widgets/PanelStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double cornerRadius = 8;

// Whether the mini map's drawing differs between two versions of the map's lists. Elements both
// versions share are skipped, so an edit of one topic costs a look at one chunk.
bool drawingDiffers(const SharedList<Node> &nodes, const SharedList<Node> &drawnNodes, const SharedList<Edge> &edges,
    const SharedList<Edge> &drawnEdges)
{
    // Different counts mean a change without any per-element look, and equal counts let the chunk
    // walk compare index by index.
    if (nodes.size() != drawnNodes.size() || edges.size() != drawnEdges.size())
        return true;
    bool differs = false;
    nodes.forEachUnsharedIndex(drawnNodes, [&](qsizetype i) {
        const Node &a = nodes.at(i);
        const Node &b = drawnNodes.at(i);
        // Once a difference is found, the remaining visits only short-circuit. Only the id, centre
        // and fill count, so a new title or note leaves the drawing as it is.
        differs = differs || a.id != b.id || !(a.position == b.position) || a.style.fill != b.style.fill;
    });
    edges.forEachUnsharedIndex(drawnEdges, [&](qsizetype i) {
        const Edge &a = edges.at(i);
        const Edge &b = drawnEdges.at(i);
        differs = differs || a.from != b.from || a.to != b.to;
    });
    return differs;
}

} // namespace

MiniMapView::MiniMapView(MindMapViewModel &editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::CrossCursor);
    connect(&editor, &MindMapViewModel::mindMapChanged, this, &MiniMapView::mapChanged);
    connect(&editor, &MindMapViewModel::selectedNodeIDsChanged, this, &MiniMapView::invalidateSelection);
    // Offset and zoom move only the viewport rectangle, which is drawn fresh on each paint, so
    // these only repaint.
    for (auto signal : { &MindMapViewModel::canvasOffsetChanged, &MindMapViewModel::canvasZoomChanged })
        connect(&editor, signal, this, qOverload<>(&QWidget::update));
    // Sets the first visibility. The drawn lists start empty, so a map with topics differs by size
    // and gets its first picture.
    mapChanged();
}

void MiniMapView::setCanvasSize(QSizeF size)
{
    m_canvasSize = size;
    update();
}

QSizeF MiniMapView::canvasSize() const
{
    // The size comes from the first of these that exists: an explicit size, the parent's size, the
    // size the editor last knew, then 800 by 600.
    if (m_canvasSize)
        return *m_canvasSize;
    if (const QWidget *canvas = parentWidget())
        return canvas->size();
    if (m_editor.lastKnownCanvasSize)
        return *m_editor.lastKnownCanvasSize;
    return QSizeF(800, 600);
}

void MiniMapView::setMiniMapSize(QSize size)
{
    m_miniMapSize = size;
    // The geometry depends on the mini map's size, so it is dropped along with both images.
    m_geometry.reset();
    invalidatePicture();
    updateGeometry();
    if (parentWidget())
        resize(size);
}

QSize MiniMapView::sizeHint() const
{
    return m_miniMapSize;
}

std::optional<MiniMapGeometry> MiniMapView::mapGeometry() const
{
    // The outer optional marks whether the geometry has been computed. The inner one is empty for
    // a map without topics and is cached just like a real geometry.
    if (!m_geometry)
        m_geometry = MiniMapGeometry::of(m_editor.mindMap(), QSizeF(m_miniMapSize));
    return *m_geometry;
}

void MiniMapView::mapChanged()
{
    const MindMap &map = m_editor.mindMap();
    setVisible(!map.nodes.isEmpty());
    const bool differs = drawingDiffers(map.nodes, m_drawnNodes, map.edges, m_drawnEdges);
    // The lists are stored even when nothing drawn changed, so the next comparison shares storage
    // with them and skips more chunks.
    m_drawnNodes = map.nodes;
    m_drawnEdges = map.edges;
    if (!differs)
        return;
    m_geometry.reset();
    invalidatePicture();
}

void MiniMapView::invalidatePicture()
{
    m_pictureValid = false;
    invalidateSelection();
}

void MiniMapView::invalidateSelection()
{
    m_selectionValid = false;
    update();
}

const QImage &MiniMapView::picture()
{
    const double scale = devicePixelRatioF();
    // A starting scale of zero forces the first build, and any later devicePixelRatio change
    // forces a rebuild at the new ratio.
    if (!m_pictureValid || m_pictureScale != scale) {
        if (const std::optional<MiniMapGeometry> g = mapGeometry())
            m_picture = MiniMapPicture::render(m_editor, *g, QSizeF(m_miniMapSize), scale);
        else
            m_picture = QImage();
        m_pictureValid = true;
        m_pictureScale = scale;
        ++m_pictureBuilds;
    }
    return m_picture;
}

const QImage &MiniMapView::selectionPicture()
{
    const double scale = devicePixelRatioF();
    if (!m_selectionValid || m_selectionScale != scale) {
        if (const std::optional<MiniMapGeometry> g = mapGeometry())
            m_selection = MiniMapSelection::render(m_editor, *g, QSizeF(m_miniMapSize), scale);
        else
            m_selection = QImage();
        m_selectionValid = true;
        m_selectionScale = scale;
    }
    return m_selection;
}

void MiniMapView::paintEvent(QPaintEvent *)
{
    const std::optional<MiniMapGeometry> g = mapGeometry();
    if (!g)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(QPointF(0, 0), QSizeF(m_miniMapSize));
    QPainterPath shape;
    // Inset by half a pixel so the one-pixel outline stroked at the end falls inside the widget.
    shape.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    p.fillPath(shape, PanelStyle::withAlpha(palette().color(QPalette::Window), 0.85));
    p.save();
    // Clipping keeps both images and the viewport rectangle inside the rounded corners.
    p.setClipPath(shape);
    p.drawImage(frame.topLeft(), picture());
    p.drawImage(frame.topLeft(), selectionPicture());
    const QRectF view = MiniMapGeometry::visibleViewport(
        g->viewport(canvasSize(), m_editor.canvasOffset(), m_editor.canvasZoom()), frame);
    const QColor blue = PanelStyle::systemBlue();
    p.fillRect(view, PanelStyle::withAlpha(blue, 0.05));
    p.setBrush(Qt::NoBrush);
    // A line of the background's colour on each side keeps the outline in sight over a crowded
    // picture.
    p.setPen(QPen(PanelStyle::withAlpha(palette().color(QPalette::Window), 0.9), 3));
    p.drawRect(view);
    p.setPen(QPen(PanelStyle::withAlpha(blue, 0.6), 1));
    p.drawRect(view);
    // Restored before the outline so the outline is not clipped by its own shape.
    p.restore();
    p.strokePath(shape, QPen(PanelStyle::withAlpha(QColor(128, 128, 128), 0.3), 1));
}

void MiniMapView::navigate(QPointF point)
{
    if (const std::optional<MiniMapGeometry> g = mapGeometry())
        m_editor.setCanvasOffset(g->offsetCentring(point, canvasSize(), m_editor.canvasZoom()));
}

void MiniMapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressPoint = event->position();
    m_dragging = false;
    event->accept();
}

void MiniMapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressPoint)
        return;
    const QPointF moved = event->position() - *m_pressPoint;
    // Movement of under one point after a press is not yet a drag, and once dragging, every move
    // navigates.
    if (!m_dragging && std::hypot(moved.x(), moved.y()) < 1)
        return;
    m_dragging = true;
    navigate(event->position());
}

void MiniMapView::mouseReleaseEvent(QMouseEvent *event)
{
    // A release without a drag navigates once to the press point, and the press state is cleared
    // either way.
    if (m_pressPoint && !m_dragging && event->button() == Qt::LeftButton)
        navigate(*m_pressPoint);
    m_pressPoint.reset();
    m_dragging = false;
}
