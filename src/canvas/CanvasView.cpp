/*
 * Keeps the canvas widget in step with its view model and paints it. Model signals feed syncIndex,
 * onSelectionChanged, onOffsetChanged and onZoomChanged, which turn each change into canvas rects;
 * repaintCanvasRects maps those to view rects, and paintEvent then draws each dirty area through a
 * CanvasPainter built from the shared index, interaction state and caches. Child overlays
 * (selection box, banner, search bar, quick-look card, breadcrumb bar, mini map) are created,
 * shown and placed by refreshOverlays and layoutOverlays. Key and scroll monitors follow the
 * widget's own show and hide events. The constructor syncs the index before it records the shown
 * transform and selection, so later changes are measured against what is really on screen.
 */
#include "canvas/CanvasView.h"

#include "canvas/BranchModeBanner.h"
#include "canvas/CanvasGeometry.h"
#include "canvas/NodeOpacity.h"
#include "canvas/NodeQuickLook.h"
#include "canvas/OverlayPlacement.h"
#include "canvas/RevealShift.h"
#include "canvas/SearchBar.h"
#include "canvas/SelectionBoxOverlay.h"

#include "draw/NodeView.h"
#include "draw/TopicImages.h"
#include "editor/MindMapViewModel.h"
#include "model/Color.h"
#include "model/SettingsChanges.h"
#include "model/SettingsStore.h"
#include "model/ViewPreferences.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace {

// More changed items than this repaint the whole view.
constexpr qsizetype maxSelectionRects = 256;

// Calls f for every id in exactly one of the two sets.
template <typename F> void forEachDifference(const QSet<QUuid> &a, const QSet<QUuid> &b, F f)
{
    // The first loop reports ids only in a, the second ids only in b; an id in both is skipped.
    // Example: a = {1, 2}, b = {2, 3} calls f(1) then f(3).
    for (const QUuid &id : a)
        if (!b.contains(id))
            f(id);
    for (const QUuid &id : b)
        if (!a.contains(id))
            f(id);
}

// The tolerance absorbs floating error: 3.0000000001 counts as whole, 2.5 does not.
bool isWhole(double v)
{
    return std::abs(v - std::round(v)) < 1e-9;
}

} // namespace

CanvasView::CanvasView(MindMapViewModel *viewModel, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    // Every method dereferences m_viewModel unchecked, so a null view model is a precondition
    // failure.
    Q_ASSERT(viewModel);
    m_state.viewModel = viewModel;
    setMouseTracking(true);
    // paintEvent fills every area it paints with the map's background, so Qt need not clear the
    // widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);
    setMinimumSize(200, 150);

    // Both start hidden: setSelectionBox shows the box only while a drag has two corners, and
    // refreshOverlays shows the banner in edge creation mode.
    m_selectionBox = new SelectionBoxOverlay(this);
    m_selectionBox->hide();
    m_banner = new BranchModeBanner(this);
    m_banner->hide();
    connect(m_banner, &BranchModeBanner::tapped, this, &CanvasView::leaveBranchModeTap);

    // The animation runs a progress value from 0 to 1 that drawnTransform uses to blend m_fitFrom
    // into m_fitTo. Every step repaints the whole view, and the final repaint after it finishes
    // draws transform() itself.
    m_fitAnimation = new QVariantAnimation(this);
    m_fitAnimation->setDuration(fitAnimationMs);
    m_fitAnimation->setStartValue(0.0);
    m_fitAnimation->setEndValue(1.0);
    m_fitAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_fitAnimation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(m_fitAnimation, &QVariantAnimation::finished, this, [this] { update(); });

    // Topic pictures decode in the background: a frame may show a topic's box before its picture,
    // which is painted when it arrives.
    m_caches.layouts.setImageDecoding({ true, std::max(2.0, qApp->devicePixelRatio()) });
    // Which topics waited for the picture is not known here, so the awaiting layouts are dropped
    // and the whole view repaints.
    connect(&TopicImages::shared(), &TopicImages::pictureReady, this, [this] {
        m_caches.layouts.forgetAwaitingPictures();
        update();
    });
    // A picture refused when decoded takes no room any more: the topics showing it are measured
    // again (their layouts went with the picture they awaited).
    connect(&TopicImages::shared(), &TopicImages::pictureRefused, this, [this] {
        m_caches.layouts.forgetAwaitingPictures();
        // The topics holding pictures are measured again with the current frame function; only the
        // canvas rects the index reports as changed are repainted.
        repaintCanvasRects(m_index.refreshTopics(topicsWithPictures(), frameFunction()));
    });

    connectEditor();
    followLookSettings();
    connect(&SettingsChanges::shared(), &SettingsChanges::changed, this,
        [this](const SettingsStore *store, const QString &key) {
            // Only changes to this view model's own settings store, and only the two look keys,
            // are followed.
            if (store == &m_viewModel->settings()
                && (key == ViewPreferences::nodeCornerRadiusKey || key == ViewPreferences::edgeThicknessScaleKey))
                followLookSettings();
        });
    // The index must be built before the shown transform and selection are recorded, because
    // onSelectionChanged looks topics up in it.
    syncIndex();
    m_shownTransform = transform();
    // With nothing recorded as shown yet, every selected item counts as changed, and the current
    // selection becomes the shown one.
    onSelectionChanged();
    refreshOverlays();
}

CanvasView::~CanvasView()
{
    m_viewModel->heldKeys().drop(); // nothing is left to take them
    // Does nothing when no application-wide filter was installed.
    removeFlagsMonitor();
    forgetCommands();
}

CanvasZoom::Transform CanvasView::transform() const
{
    const QSizeF o = m_viewModel->canvasOffset();
    return { m_viewModel->canvasZoom(), Size(o.width(), o.height()) };
}

CanvasZoom::Transform CanvasView::drawnTransform() const
{
    // Outside an animation the drawn view is the editor's; during one it is the blend at the
    // current eased progress.
    if (!isAnimatingFit())
        return transform();
    return CanvasGeometry::blend(m_fitFrom, m_fitTo, m_fitAnimation->currentValue().toDouble());
}

bool CanvasView::isAnimatingFit() const
{
    return m_fitAnimation->state() == QAbstractAnimation::Running;
}

void CanvasView::setScheduler(Scheduler scheduler)
{
    m_scheduler = std::move(scheduler);
}

void CanvasView::defer(int delayMs, std::function<void()> work)
{
    // A test scheduler may run the work at any time, so a QPointer guard makes it do nothing once
    // the canvas is destroyed.
    if (m_scheduler) {
        QPointer<CanvasView> self(this);
        m_scheduler(delayMs, [self, work = std::move(work)] {
            if (self)
                work();
        });
        return;
    }
    // With the canvas as context, the timer drops the call if the canvas is destroyed first.
    QTimer::singleShot(delayMs, this, std::move(work));
}

// ---- overlays

void CanvasView::setBreadcrumbBar(QWidget *bar)
{
    // Setting the same panel again returns early; otherwise it would be deleted and then hosted.
    if (m_breadcrumbBar == bar)
        return;
    // The QPointer reads null if the old panel was already destroyed elsewhere, and deleting null
    // does nothing. A null bar only removes the old one and lays the rest out again.
    delete m_breadcrumbBar;
    m_breadcrumbBar = bar;
    hostOverlay(bar);
}

void CanvasView::setMiniMap(QWidget *miniMap)
{
    if (m_miniMap == miniMap)
        return;
    delete m_miniMap;
    m_miniMap = miniMap;
    hostOverlay(miniMap);
}

void CanvasView::hostOverlay(QWidget *overlay)
{
    if (overlay) {
        // An overlay that shows or hides itself (the breadcrumb bar with nothing selected, the
        // mini map of an empty map) keeps its choice; any other is shown.
        const bool decided = overlay->testAttribute(Qt::WA_WState_ExplicitShowHide);
        const bool visible = !decided || !overlay->isHidden();
        if (overlay->parentWidget() != this)
            overlay->setParent(this);
        // The filter lets eventFilter lay the overlays out again whenever this panel resizes,
        // shows or hides.
        overlay->installEventFilter(this);
        overlay->setVisible(visible);
    }
    layoutOverlays();
}

void CanvasView::refreshOverlays()
{
    m_banner->setVisible(m_viewModel->isEdgeCreationMode());

    // The bar is created only when searching starts and none exists; later signals while searching
    // keep the same bar.
    if (m_viewModel->isSearching() && !m_searchBar) {
        m_searchBar = new SearchBar(m_viewModel, this);
        m_searchBar->installEventFilter(this);
        m_searchBar->show();
        // The field takes the focus a moment after it shows; what is typed meanwhile waits for it.
        m_viewModel->heldKeys().hold();
        QPointer<SearchBar> bar(m_searchBar);
        defer(searchFocusDelayMs, [this, bar] {
            // A bar that was deleted, or replaced by a newer one, already had its keys released
            // when it closed.
            if (!bar || bar != m_searchBar)
                return; // closing it handed the keys on
            bar->field()->setFocus(Qt::OtherFocusReason);
            m_viewModel->heldKeys().release(window()->windowHandle());
        });
    } else if (!m_viewModel->isSearching() && m_searchBar) {
        // The keys the bar had come back to the canvas, before the bar goes: a focused field
        // deleted while it handles its key leaves the window with no focus at all, and then only
        // the application-wide keys act, not the canvas's own (Menu key, Shift+F10).
        const QWidget *focus = QApplication::focusWidget();
        // Focus that is outside the bar stays where it is; only focus inside the bar, or no focus
        // at all, moves to the canvas.
        if (!focus || m_searchBar->isAncestorOf(focus))
            setFocus(Qt::OtherFocusReason);
        delete m_searchBar;
        m_searchBar = nullptr;
        // Keys typed for a field that closed before it took the focus act as typed.
        m_viewModel->heldKeys().release(window()->windowHandle());
    }

    // A null id means no card; an id with no such node in the map also gives none, which closes an
    // open card.
    const std::optional<Node> quick = m_viewModel->quickLookNodeID().isNull()
        ? std::nullopt
        : m_viewModel->nodeWithID(m_viewModel->quickLookNodeID());
    // Creates the card on the first request, retargets an open card to the current node, and
    // deletes it once no node is wanted.
    if (quick && !m_quickLook) {
        m_quickLook = new NodeQuickLook(*quick, m_viewModel, this);
        m_quickLook->installEventFilter(this);
        m_quickLook->show();
    } else if (quick) {
        m_quickLook->setNode(*quick);
    } else if (m_quickLook) {
        delete m_quickLook;
        m_quickLook = nullptr;
    }
    layoutOverlays();
}

void CanvasView::revealTopic(const QUuid &id)
{
    // A topic missing from the index cannot be revealed, and nothing moves.
    const qsizetype row = m_index.rowOfNode(id);
    if (row < 0)
        return;
    const CanvasZoom::Transform t = transform();
    const double margin = CanvasSceneIndex::topicMarkMargin; // the marks around the box
    // The editor's transform is used, not the drawn one, because the new offset is set in editor
    // terms.
    const QRectF topic = CanvasGeometry::toView(m_index.topicFrame(row).adjusted(-margin, -margin, margin, margin), t);
    QList<QRectF> covered;
    // Only overlays that exist and are not hidden count as covering the view.
    for (const QWidget *overlay : { m_breadcrumbBar.data(), m_miniMap.data(), static_cast<QWidget *>(m_searchBar),
             static_cast<QWidget *>(m_quickLook), static_cast<QWidget *>(m_banner) })
        if (overlay && !overlay->isHidden())
            covered.append(QRectF(overlay->geometry()));
    // A null shift means the topic already shows whole and clear.
    const QPointF shift = RevealShift::toShow(topic, QRectF(rect()), covered);
    if (shift.isNull())
        return;
    // The shift is in view pixels and is added straight to the offset, since the offset applies
    // after the zoom.
    m_viewModel->setCanvasOffset(QSizeF(t.offset.width + shift.x(), t.offset.height + shift.y()));
}

QPoint CanvasView::quickLookClearance(const QRect &card) const
{
    const qsizetype row = m_index.rowOfNode(m_viewModel->quickLookNodeID());
    // No clearance is needed when the card's topic is missing from the index or hidden inside a
    // collapsed branch.
    if (row < 0 || m_viewModel->isHiddenByCollapse(m_viewModel->quickLookNodeID()))
        return {};
    // The card's shadow may fall on the topic; its body may not.
    const QRect body = card.marginsRemoved(m_quickLook->shadowMargins());
    const double margin = CanvasSceneIndex::topicMarkMargin;
    const QRectF topic
        = CanvasGeometry::toView(m_index.topicFrame(row).adjusted(-margin, -margin, margin, margin), drawnTransform());
    // A topic already off screen gives the card no reason to move.
    if (!topic.intersects(QRectF(rect())))
        return {};
    // The roles are swapped here: the card body is the rect kept in the view, and the topic is the
    // area it must stay clear of. The shift is rounded to whole pixels.
    return RevealShift::toShow(QRectF(body), QRectF(rect()), { topic }).toPoint();
}

void CanvasView::layoutOverlays()
{
    using namespace OverlayPlacement;
    const QSize area = size();
    int band = 0; // what the breadcrumb bar covers across the top while it shows
    if (m_breadcrumbBar) {
        // The bar is placed even while hidden, so it is already in place when it shows itself.
        m_breadcrumbBar->setGeometry(topBand(area, m_breadcrumbBar->sizeHint().height()));
        if (!m_breadcrumbBar->isHidden())
            band = m_breadcrumbBar->height();
    }
    if (m_searchBar) {
        const QMargins m = m_searchBar->shadowMargins();
        QSize hint = m_searchBar->sizeHint();
        // The hint's width is clamped to the bar's maximum width.
        hint.setWidth(std::min(hint.width(), m_searchBar->maximumWidth()));
        // Moving up by the top shadow margin puts the visible body, not the shadow, at the inset
        // below the band.
        m_searchBar->setGeometry(topCentreBelow(area, band, hint, searchBarInset).translated(0, -m.top()));
    }
    // A hidden banner keeps its old geometry.
    if (!m_banner->isHidden())
        m_banner->setGeometry(bottomCentre(area, m_banner->sizeHint(), bannerInset));
    if (m_miniMap) {
        // A panel with no valid size hint takes the default mini map size.
        const QSize hint = m_miniMap->sizeHint().isValid() ? m_miniMap->sizeHint() : miniMapSize;
        m_miniMap->setGeometry(bottomTrailing(area, hint, miniMapInset));
    }
    if (m_quickLook) {
        const QMargins m = m_quickLook->shadowMargins();
        const int width = std::min(m_quickLook->sizeHint().width(), m_quickLook->maximumWidth());
        // Widgets whose height depends on width are measured at the clamped width, so wrapped
        // content gets its true height.
        const int height
            = m_quickLook->hasHeightForWidth() ? m_quickLook->heightForWidth(width) : m_quickLook->sizeHint().height();
        QRect card = topCentreBelow(area, band, QSize(width, height), quickLookInset).translated(0, -m.top());
        // Both open: the card goes below the search bar instead of over it.
        if (m_searchBar) {
            // The bar's visible bottom, which excludes its lower shadow.
            const int barBottom = m_searchBar->geometry().bottom() - m_searchBar->shadowMargins().bottom();
            // The card's body starts one inset below the bar's body, unless its own place is
            // already lower.
            card.moveTop(std::max(card.top(), barBottom + searchBarInset - m.top()));
        }
        // The clearance comes last, once the card's place relative to the bars is settled.
        m_quickLook->setGeometry(card.translated(quickLookClearance(card)));
    }
    // Stacking order, back to front.
    for (QWidget *w :
        { static_cast<QWidget *>(m_selectionBox), static_cast<QWidget *>(m_searchBar), static_cast<QWidget *>(m_banner),
            m_breadcrumbBar.data(), m_miniMap.data(), static_cast<QWidget *>(m_quickLook) }) {
        // Each raise puts the widget on top, so the last one raised (the quick-look card) ends
        // frontmost.
        if (w)
            w->raise();
    }
}

void CanvasView::setSelectionBox(std::optional<QPointF> start, std::optional<QPointF> current)
{
    m_state.selectionBoxStart = start;
    m_state.selectionBoxCurrent = current;
    if (start && current) {
        m_selectionBox->setCorners(*start, *current);
        m_selectionBox->show();
    } else {
        m_selectionBox->hide();
    }
}

// ---- editor state

void CanvasView::connectEditor()
{
    MindMapViewModel *vm = m_viewModel;
    // The old document's topics' layouts hold its picture texts and pictures.
    connect(vm, &MindMapViewModel::documentGenerationChanged, this, [this] { m_caches.layouts.clear(); });
    connect(vm, &MindMapViewModel::mindMapChanged, this, [this] {
        // The index is synced first, so the editor checks and layout that follow see the new
        // topics' rows and frames.
        syncIndex();
        closeEditorIfGone();
        dropMissingRelationship();
        layoutEditors();
        // Overlay work is skipped for map changes while no card is open or wanted.
        if (m_quickLook || !m_viewModel->quickLookNodeID().isNull())
            refreshOverlays();
    });
    connect(vm, &MindMapViewModel::selectedNodeIDsChanged, this, &CanvasView::onSelectionChanged);
    connect(vm, &MindMapViewModel::selectedEdgeIDsChanged, this, &CanvasView::onSelectionChanged);
    connect(vm, &MindMapViewModel::canvasOffsetChanged, this, &CanvasView::onOffsetChanged);
    connect(vm, &MindMapViewModel::canvasZoomChanged, this, &CanvasView::onZoomChanged);
    // qOverload selects the argument-less update(), which repaints the whole widget.
    connect(vm, &MindMapViewModel::selectedRegionIDChanged, this, qOverload<>(&QWidget::update));
    connect(vm, &MindMapViewModel::collapsedNodeIDsChanged, this, [this] {
        closeEditorIfGone();
        update();
    });
    // isSearchingChanged is in both lists: it opens or closes the bar and also repaints the
    // canvas.
    for (auto signal : { &MindMapViewModel::isEdgeCreationModeChanged, &MindMapViewModel::quickLookNodeIDChanged,
             &MindMapViewModel::isSearchingChanged })
        connect(vm, signal, this, &CanvasView::refreshOverlays);
    for (auto signal : { &MindMapViewModel::searchResultIDsChanged, &MindMapViewModel::searchQueryChanged,
             &MindMapViewModel::isSearchingChanged, &MindMapViewModel::isPresentationModeChanged,
             &MindMapViewModel::presentationNodeIndexChanged, &MindMapViewModel::activeLensChanged })
        connect(vm, signal, this, qOverload<>(&QWidget::update));
}

CanvasSceneIndex::FrameOf CanvasView::frameFunction()
{
    // Built here, on this thread, since the frames may be measured on several.
    if (m_viewModel->mindMap().hierarchical.nodeSizing)
        m_viewModel->treeInfo();
    // The returned function captures the canvas and reads the editing state when it is called, so
    // it measures against the state at that moment, not at creation.
    return [this](const Node &n) {
        NodeDisplayState s;
        s.isEditing = !m_state.editingNodeID.isNull() && m_state.editingNodeID == n.id;
        s.depthFraction = CanvasPainter::depthFraction(*m_viewModel, n);
        s.hierarchicalConfig = m_viewModel->mindMap().hierarchical;
        // Measured without shaping or scaling anything: only the topics drawn are laid out fully.
        Node scratch;
        const Node &shown = m_state.measured(n, scratch);
        const QSizeF box = NodeLayout::measureBox(shown, s.metrics(shown), s.isEditing);
        // The frame is the box centred on the node's position. Example: position (100, 50) with a
        // 80 × 40 box gives QRectF(60, 30, 80, 40).
        return QRectF(n.position.x - box.width() / 2, n.position.y - box.height() / 2, box.width(), box.height());
    };
}

QList<QUuid> CanvasView::topicsWithPictures() const
{
    QList<QUuid> ids;
    // Reads the indexed map, which can lag the view model's map until the next sync.
    for (const Node &node : m_index.map().nodes) {
        if (node.imageData)
            ids << node.id;
    }
    return ids;
}

void CanvasView::syncIndex(bool rebuild)
{
    const MindMap &map = m_viewModel->mindMap();
    // Topics sized by depth change size when the tree does.
    if (m_index.isBuilt() && map.hierarchical.nodeSizing && !map.edges.sharesStorageWith(m_index.map().edges))
        rebuild = true;
    const CanvasSceneIndex::Update u = m_index.sync(map, frameFunction(), rebuild);
    // A full rebuild, or a structural change while any topic is collapsed, repaints everything
    // instead of only the reported rects.
    if (u.everything || (u.structural && !m_viewModel->collapsedNodeIDs().isEmpty()))
        update();
    else
        repaintCanvasRects(u.rects);
}

void CanvasView::repaintCanvasRects(const QList<QRectF> &canvasRects)
{
    // The drawn transform matches the pixels on screen, even during a fit animation.
    const CanvasZoom::Transform t = drawnTransform();
    const QRect bounds = rect();
    for (const QRectF &r : canvasRects) {
        // Each rect is rounded outward and grown by 2 view pixels on every side; rects off screen
        // are then skipped.
        const QRect v = CanvasGeometry::toView(r, t).toAlignedRect().adjusted(-2, -2, 2, 2);
        if (v.intersects(bounds))
            update(v);
    }
}

void CanvasView::onSelectionChanged()
{
    const QSet<QUuid> &nodes = m_viewModel->selectedNodeIDs().toSet();
    const QSet<QUuid> &edges = m_viewModel->selectedEdgeIDs().toSet();
    QList<QRectF> rects;
    const auto addTopic = [&](const QUuid &id) {
        const qsizetype row = m_index.rowOfNode(id);
        if (row >= 0) {
            const double m = CanvasSceneIndex::topicMarkMargin;
            rects << m_index.topicFrame(row).adjusted(-m, -m, m, m);
        }
    };
    const auto addEdge = [&](const QUuid &id) {
        const qsizetype row = m_index.rowOfEdge(id);
        if (row >= 0)
            rects << m_index.edges().bounds(row);
    };
    // The test compares set sizes, not the true difference. Selecting 300 topics from none gives
    // 300 > 256 and repaints everything at once. Swapping 300 selected topics for 300 others gives
    // 0, so the per-id pass runs, yields 600 rects and still ends in a whole repaint below.
    const bool many = std::abs(nodes.size() - m_shownSelectedNodes.size()) > maxSelectionRects
        || std::abs(edges.size() - m_shownSelectedEdges.size()) > maxSelectionRects;
    if (!many) {
        forEachDifference(nodes, m_shownSelectedNodes, addTopic);
        forEachDifference(edges, m_shownSelectedEdges, addEdge);
    }
    // The shown sets are replaced on both paths, so the next change is compared with this one.
    m_shownSelectedNodes = nodes;
    m_shownSelectedEdges = edges;
    if (many || rects.size() > maxSelectionRects)
        update();
    else
        repaintCanvasRects(rects);
}

void CanvasView::onOffsetChanged()
{
    const CanvasZoom::Transform now = transform();
    // The old shown transform is kept for the delta, and the new one becomes shown before any
    // return.
    const CanvasZoom::Transform shown = m_shownTransform;
    m_shownTransform = now;
    if (isAnimatingFit()) {
        // The view moved on (a pan, a zoom) while a fit was travelling: show where it is now.
        m_fitAnimation->stop();
        layoutEditors();
        update();
        return;
    }
    const double dx = now.offset.width - shown.offset.width;
    const double dy = now.offset.height - shown.offset.height;
    // A pan by whole points moves the pixels on screen and paints only the strip uncovered.
    if (m_quickLook)
        layoutOverlays();
    layoutEditors();
    // Example: at 800 × 600, a pan of (12, 0) at the same zoom scrolls the pixels by (12, 0). A
    // pan of 12.5, a pan wider than the view, or any zoom change repaints the whole view.
    if (now.zoom == shown.zoom && isWhole(dx) && isWhole(dy) && std::abs(dx) < width() && std::abs(dy) < height()) {
        const QPoint by(int(std::round(dx)), int(std::round(dy)));
        // Qt moves the pixels and schedules a repaint of the strip the scroll uncovers.
        scroll(by.x(), by.y(), rect());
        // The scroll moves the pixels of the overlays drawn over the canvas too, while the
        // overlays themselves stay: repaint where they are and where their picture went.
        for (QWidget *overlay : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (overlay->isVisible()) {
                update(overlay->geometry());
                update(overlay->geometry().translated(by));
            }
        }
        return;
    }
    update();
}

void CanvasView::onZoomChanged()
{
    // A change of scale cannot be shown by moving pixels, so the fit animation stops and the whole
    // view repaints.
    m_shownTransform = transform();
    m_fitAnimation->stop();
    if (m_quickLook)
        layoutOverlays();
    layoutEditors();
    update();
}

double CanvasView::nodeOpacity(const Node &node) const
{
    return NodeOpacity(*m_viewModel).of(node);
}

CanvasPainter CanvasView::makePainter() const
{
    CanvasPainter painter(m_index, *m_viewModel, m_state, m_caches);
    painter.setBendDrag(m_bendDrag);
    painter.setLook(m_look);
    // A map without regions has no region layer. The layer reads the drag and rename state when it
    // paints, not when the painter is made.
    if (!m_index.map().regions.isEmpty()) {
        painter.setRegionLayer([this](QPainter &p, const QRectF &area) {
            RegionLayer::paint(
                p, m_index.map().regions, m_viewModel->selectedRegionID(), m_regionDrag, area, m_renamingRegionId);
        });
    }
    return painter;
}

void CanvasView::followLookSettings()
{
    const MapLook look = MapLook::fromSettings(m_viewModel->settings());
    // An unchanged look causes no repaint.
    if (look == m_look)
        return;
    m_look = look;
    update();
}

void CanvasView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const CanvasZoom::Transform t = drawnTransform();
    const QColor background = Color::fromHex(m_index.map().canvas.background);
    // The level of detail is computed once, for the whole visible canvas widened by the mark
    // margin, and shared by every dirty area.
    const CanvasDetail detail = CanvasDetail::forView(m_index, *m_viewModel,
        CanvasGeometry::toCanvas(QRectF(rect()), t)
            .adjusted(-CanvasSceneIndex::topicMarkMargin, -CanvasSceneIndex::topicMarkMargin,
                CanvasSceneIndex::topicMarkMargin, CanvasSceneIndex::topicMarkMargin),
        t.zoom);
    // Each area is clipped and filled in view pixels, then drawn in canvas units. save and restore
    // give each area an untransformed start.
    const auto paintArea = [&](const QRect &area) {
        p.save();
        p.setClipRect(area);
        p.fillRect(area, background);
        p.translate(t.offset.width, t.offset.height);
        p.scale(t.zoom, t.zoom);
        CanvasPainter layers = makePainter();
        layers.paint(p, CanvasGeometry::toCanvas(QRectF(area), t), detail);
        p.restore();
    };
    const QRegion &region = event->region();
    // Up to 8 dirty rects are painted one by one; a more fragmented region is painted once, as its
    // bounding rect.
    if (region.rectCount() <= 8) {
        for (const QRect &r : region)
            paintArea(r);
    } else {
        paintArea(region.boundingRect());
    }
}

CanvasHit CanvasView::hitTest(QPointF viewPoint) const
{
    // Hits use the drawn transform, so they match what the user sees during a fit animation.
    return CanvasHitTest::at(
        m_index, *m_viewModel, m_state, m_caches.layouts, CanvasGeometry::toCanvas(viewPoint, drawnTransform()));
}

// ---- lifecycle

void CanvasView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show and hide events come from the window system (for example minimising), not
    // from show() or hide(), and leave the monitors as they are.
    if (!event->spontaneous())
        onAppearSetup();
}

void CanvasView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        onDisappearTeardown();
}

void CanvasView::onAppearSetup()
{
    m_state.canvasSize = size();
    m_viewModel->lastKnownCanvasSize = QSizeF(size());
    // First showing with a kept fit: the fit is applied again. First showing without one: the
    // default zoom and a deferred centring. Any later showing: only the current zoom is recorded.
    if (!m_state.hasAppearedOnce && keptFitHolds()) {
        // A map opened before the canvas showed is fitted, not centred on its first topic.
        m_state.hasAppearedOnce = true;
        followKeptFit();
    } else if (!m_state.hasAppearedOnce) {
        m_state.hasAppearedOnce = true;
        m_viewModel->setCanvasZoom(firstZoom);
        m_state.initialZoom = firstZoom;
        m_viewModel->setCanvasOffset(QSizeF(0, 0));
        // Centring waits, and centerFirstNode reads the widget's size again when it runs.
        defer(centringDelayMs, [this] { centerFirstNode(firstZoom); });
    } else {
        m_state.initialZoom = m_viewModel->canvasZoom();
    }
    // The key and scroll handlers come with every showing of the canvas, the first included, so
    // keys work from the first moment and never stay dead after it was hidden and shown again.
    m_viewModel->installScrollMonitor();
    m_viewModel->installKeyMonitor();
    // The flags monitor is installed only once; m_state.flagsMonitor marks it.
    if (!m_state.flagsMonitor)
        installFlagsMonitor();
    observeCommands();
}

void CanvasView::centerFirstNode(double zoom)
{
    m_state.canvasSize = size();
    m_viewModel->lastKnownCanvasSize = QSizeF(size());
    const SharedList<Node> &nodes = m_viewModel->mindMap().nodes;
    // A map fitted meanwhile (opened as the window started) stays fitted.
    if (!nodes.isEmpty() && !keptFitHolds()) {
        const Point p = nodes.first().position;
        // Example: an 800 × 600 view, first topic at (100, 40), zoom 1.5 gives offset (250, 240),
        // so the topic shows at (400, 300), the centre.
        m_viewModel->setCanvasOffset(QSizeF(width() * 0.5 - p.x * zoom, height() * 0.5 - p.y * zoom));
    }
    m_viewModel->installScrollMonitor();
    m_viewModel->installKeyMonitor();
}

void CanvasView::onDisappearTeardown()
{
    // Held keys are handed on before the monitors go, so none are lost while the canvas is hidden.
    m_viewModel->heldKeys().release(window()->windowHandle());
    m_viewModel->removeScrollMonitor();
    m_viewModel->removeKeyMonitor();
    removeFlagsMonitor();
    // A hand cursor left over from a pan or a held Alt key does not outlast the hiding.
    setCursor(Qt::ArrowCursor);
    forgetCommands();
}

void CanvasView::installFlagsMonitor()
{
    if (m_state.flagsMonitor || !qApp)
        return;
    // An application-wide filter sees key events sent to every object, so the Alt state is tracked
    // even when the canvas has no focus.
    qApp->installEventFilter(this);
    m_state.flagsMonitor = this;
}

void CanvasView::removeFlagsMonitor()
{
    if (!m_state.flagsMonitor)
        return;
    if (qApp)
        qApp->removeEventFilter(this);
    m_state.flagsMonitor = nullptr;
}

bool CanvasView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (m_state.flagsMonitor && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool held
            = key->key() == Qt::Key_Alt ? type == QEvent::KeyPress : key->modifiers().testFlag(Qt::AltModifier);
        // The cursor is updated only when the held state changes.
        if (held != m_state.isOptionHeld) {
            m_state.isOptionHeld = held;
            updateCursor();
        }
    }
    // An overlay that resized, or showed or hid itself (the breadcrumb bar follows the selection),
    // moves the others.
    if ((type == QEvent::LayoutRequest || type == QEvent::ShowToParent || type == QEvent::HideToParent)
        && watched != this && qobject_cast<QWidget *>(watched)
        && static_cast<QWidget *>(watched)->parentWidget() == this)
        layoutOverlays();
    // Events are always passed on, never consumed.
    return QWidget::eventFilter(watched, event);
}

void CanvasView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_state.canvasSize = size();
    m_viewModel->lastKnownCanvasSize = QSizeF(size());
    // A presentation centres its slide before the window has hidden the columns around the canvas
    // and filled the screen: the slide stays at the centre of the canvas as it takes its new size.
    if (m_viewModel->isPresentationMode()) {
        const QUuid slide = m_viewModel->currentPresentationNodeID();
        if (!slide.isNull())
            m_viewModel->centerOnNode(slide);
    } else {
        // Outside presentation the kept fit, if any, is fitted again at the new size.
        followKeptFit();
    }
    layoutOverlays();
    layoutEditors();
}

void CanvasView::updateCursor()
{
    // The cursor is left alone while the pointer is off the canvas. Panning wins over a held Alt
    // key.
    if (!m_viewModel->isCanvasHovered)
        return;
    if (m_state.isPanning)
        setCursor(Qt::ClosedHandCursor);
    else if (m_state.isOptionHeld)
        setCursor(Qt::OpenHandCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void CanvasView::leaveBranchModeTap()
{
    m_viewModel->setEdgeCreationMode(false);
    // The source is cleared along with the mode, so no half-made branch remains.
    m_viewModel->setEdgeCreationSourceID({});
}

// ---- the title editor

void CanvasView::beginTitleEditing(const QUuid &id)
{
    // Missing, null or collapsed-away topics cannot be edited, and nothing changes.
    if (id.isNull() || m_index.rowOfNode(id) < 0 || m_viewModel->isHiddenByCollapse(id))
        return;
    // Asking again for the topic already being edited keeps the open editor.
    if (m_state.editingNodeID == id && m_titleEditor)
        return;
    const QUuid previous = m_state.editingNodeID;
    // The old editor closes before the new id is set.
    closeTitleEditor();
    m_state.editingNodeID = id;
    m_state.editingTitle = m_index.node(id)->title;
    m_viewModel->setEditingInline(true);
    // Both topics are measured again, because a topic is measured differently while it is being
    // edited.
    repaintCanvasRects(m_index.refreshTopics({ previous, id }, frameFunction()));
    // The editor opens only after the frames are refreshed.
    openTitleEditor();
}

void CanvasView::endTitleEditing()
{
    // The previous id is kept so that topic can be measured again as not edited; nothing is
    // measured when nothing was being edited.
    const QUuid previous = m_state.editingNodeID;
    m_state.editingNodeID = {};
    m_state.editingTitle.clear();
    closeTitleEditor();
    m_viewModel->setEditingInline(false);
    if (!previous.isNull())
        repaintCanvasRects(m_index.refreshTopics({ previous }, frameFunction()));
}

void CanvasView::dropMissingRelationship()
{
    const QUuid id = m_state.selectedRelationshipID;
    // A linear search by id over the map's relationships.
    if (!id.isNull()
        && m_viewModel->mindMap().relationships.indexWhere([&](const Relationship &r) { return r.id == id; }) < 0)
        m_state.selectedRelationshipID = {};
}

void CanvasView::closeEditorIfGone()
{
    const QUuid id = m_state.editingNodeID;
    // Editing ends once its topic left the index or is hidden by a collapse.
    if (!id.isNull() && (m_index.rowOfNode(id) < 0 || m_viewModel->isHiddenByCollapse(id)))
        endTitleEditing();
    const QUuid region = m_renamingRegionId;
    // A region rename closes once the indexed map no longer holds that region.
    if (!region.isNull() && m_index.map().regions.indexWhere([&](const Region &r) { return r.id == region; }) < 0)
        closeRegionEditor();
}
