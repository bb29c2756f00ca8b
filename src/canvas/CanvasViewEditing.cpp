/*
 * Covers the canvas's editing interactions: the inline title and region label editors, region
 * selection, moves and resizes, the context menus, and images added to topics. Both editors are
 * InPlaceEditor child widgets placed by layoutEditors, which is called again whenever the text,
 * the drawn transform or a region drag changes. While an editor is waiting for focus, keystrokes
 * are held by the view model's heldKeys, and each path that closes or replaces an editor releases
 * them. Menus are built anew for each request and popupMenu deletes them on close. Images come
 * from a chooser, a file or dropped data, pass through PictureLoading, and end in
 * applyLoadedImage, which either stores the picture or reports the refusal.
 */
#include "canvas/CanvasView.h"

#include "canvas/CanvasGeometry.h"
#include "canvas/InPlaceEditor.h"
#include "canvas/TopicMenu.h"
#include "widgets/SymbolIcon.h"

#include "draw/CanvasFont.h"
#include "draw/NodeView.h"
#include "draw/PictureFormat.h"
#include "editor/CommandCenter.h"
#include "editor/ImageEmbedding.h"
#include "editor/MindMapViewModel.h"
#include "editor/PictureLoading.h"
#include "model/Color.h"
#include "widgets/FileChooser.h"
#include "widgets/PlainText.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPointer>

namespace {

// QLineEdit keeps this many pixels between its edges and its text, and the cursor after the last
// letter takes one more: the title field is that much wider than the title, so a text that fits
// the title's width is shown whole instead of scrolled by a few pixels.
constexpr int lineEditTextMargin = 2;

QString cssColor(const QColor &c)
{
    // Qt's alphaF is already 0 to 1 as CSS expects; opaque red gives rgba(255, 0, 0, 1).
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

// A menu entry's icon: a filled circle of the colour.
QIcon colorSwatch(const QString &hex)
{
    // A 12 px pixmap holding an 11 px circle offset by half a pixel keeps the antialiased edge
    // inside the pixmap.
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Color::fromHex(hex));
    p.drawEllipse(QRectF(0.5, 0.5, 11, 11));
    return QIcon(pixmap);
}

} // namespace

void CanvasView::setImageChooser(ImageChooser chooser)
{
    // Once set, chooseImage uses this chooser instead of FileChooser.
    m_imageChooser = std::move(chooser);
}

// ---- the inline title editor

void CanvasView::openTitleEditor()
{
    // The id is captured by value in every callback below, so they can tell whether editing has
    // since moved to another topic.
    const QUuid id = m_state.editingNodeID;
    const Node *node = m_index.node(id);
    if (!node)
        return;
    m_titleEditor = new InPlaceEditor(node->title, true, this);
    connect(m_titleEditor, &InPlaceEditor::submitted, this, [this, id](const QString &text, bool byTab) {
        // The text as typed: never trimmed, an empty title stays empty.
        m_viewModel->updateNodeTitle(id, text);
        endTitleEditing();
        if (!byTab)
            return;
        // The child's title editor is on its way: what is typed meanwhile waits for it.
        m_viewModel->heldKeys().hold();
        // Deferring lets this editor finish closing before the child is requested. If no new title
        // editor exists after the post, the keys held just above are released here so they are not
        // left waiting.
        defer(0, [this, id] {
            CommandCenter::shared().post(QStringLiteral("requestCreateChild"), QVariant::fromValue(id));
            if (!m_titleEditor)
                m_viewModel->heldKeys().release(window()->windowHandle());
        });
    });
    connect(m_titleEditor, &InPlaceEditor::cancelled, this, [this] { endTitleEditing(); });
    // The box and the field grow with the text typed, up to the field's widest.
    connect(m_titleEditor, &QLineEdit::textChanged, this, [this, id](const QString &text) {
        // Ignores changes for a topic that is no longer being edited and text already stored, then
        // refreshes that topic's frame so the box grows with the text.
        if (m_state.editingNodeID != id || m_state.editingTitle == text)
            return;
        m_state.editingTitle = text;
        repaintCanvasRects(m_index.refreshTopics({ id }, frameFunction()));
        revealTopic(id);
        layoutEditors();
    });
    revealTopic(id);
    layoutEditors();
    m_titleEditor->show();
    // The field takes the focus a moment after it shows; what is typed meanwhile waits for it.
    m_viewModel->heldKeys().hold();
    // The editor may be deleted before the delay ends, because closeTitleEditor uses deleteLater,
    // so the callback checks a guarded pointer.
    QPointer<InPlaceEditor> editor(m_titleEditor);
    defer(titleFocusDelayMs, [this, editor] {
        // A closed, replaced or finished editor does not take focus; the close path has already
        // released the held keys.
        if (!editor || editor != m_titleEditor || editor->isFinished())
            return; // closing it handed the keys on
        editor->setFocus(Qt::OtherFocusReason);
        m_viewModel->heldKeys().release(window()->windowHandle());
    });
}

void CanvasView::closeTitleEditor()
{
    if (!m_titleEditor)
        return;
    // The member is cleared first, so a call that re-enters from the editor's own signals finds no
    // editor.
    InPlaceEditor *editor = std::exchange(m_titleEditor, nullptr);
    // Focus is read before hiding, since hiding moves the focus away.
    const bool hadFocus = editor->hasFocus();
    editor->blockSignals(true); // its focus leaving now is no commit
    editor->hide();
    editor->deleteLater();
    // The keys go back to the canvas, unless the user already moved them elsewhere.
    if (hadFocus && isVisible())
        focusCanvas();
    // Keys typed for a field that closed before it took the focus act as typed.
    m_viewModel->heldKeys().release(window()->windowHandle());
}

void CanvasView::layoutEditors()
{
    // Uses the transform currently drawn, which may be mid-animation, so the fields stay over what
    // is on screen.
    const CanvasZoom::Transform t = drawnTransform();
    if (m_titleEditor) {
        if (const Node *stored = m_index.node(m_state.editingNodeID)) {
            Node scratch;
            // node may point into scratch, so scratch must stay alive while node is used below.
            const Node *node = &m_state.measured(*stored, scratch);
            NodeDisplayState state;
            state.isEditing = true;
            state.depthFraction = CanvasPainter::depthFraction(*m_viewModel, *node);
            state.hierarchicalConfig = m_index.map().hierarchical;
            const NodeMetrics metrics = state.metrics(*node);
            const NodeView view(*node, state, m_caches.layouts.layout(*node, metrics, true));
            QFont font = CanvasFont::system(metrics.titleSize, metrics.weight);
            // The pixel size follows the zoom and is never below 1: a title size of 14 at zoom 0.5
            // gives 7 px, and at zoom 0.03 it rounds to 0 and becomes 1.
            font.setPixelSize(std::max(1, qRound(metrics.titleSize * t.zoom)));
            // Font and style are set only when they change, since this runs on every keystroke and
            // every view change.
            if (m_titleEditor->font() != font)
                m_titleEditor->setFont(font);
            const QString style = QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                                      .arg(cssColor(Color::fromHex(node->style.textColor)));
            if (m_titleEditor->styleSheet() != style)
                m_titleEditor->setStyleSheet(style);
            // The field is the title rect mapped to the view, widened by lineEditTextMargin on the
            // left and one pixel more on the right; a title 100 px wide gives a field 105 px wide.
            m_titleEditor->setGeometry(CanvasGeometry::toView(view.titleRect(), t)
                                           .toAlignedRect()
                                           .adjusted(-lineEditTextMargin, 0, lineEditTextMargin + 1, 0));
        }
    }
    if (m_regionEditor) {
        const SharedList<Region> &regions = m_index.map().regions;
        // If the region being renamed has gone, the field keeps its last geometry.
        const qsizetype i = regions.indexWhere([&](const Region &r) { return r.id == m_renamingRegionId; });
        if (i >= 0) {
            const Region &r = regions.at(i);
            const QRectF label = RegionLayer::labelRect(r, RegionLayer::displayRect(r, m_regionDrag));
            // The field width stays between 60 and 180 canvas units: a 40-wide label gets 60, a
            // 250-wide label gets 180.
            const double width = std::clamp(label.width(), 60.0, 180.0);
            QRectF field(label.topLeft(), QSizeF(width, label.height()));
            QFont font = CanvasFont::system(11, QFont::DemiBold);
            font.setPixelSize(std::max(1, qRound(11 * t.zoom)));
            m_regionEditor->setFont(font);
            QColor capsule = Color::fromHex(r.color);
            capsule.setAlphaF(0.95f);
            const QRect v = CanvasGeometry::toView(field, t).toAlignedRect();
            // A radius of half the field's height rounds the ends into a capsule; the padding of 8
            // canvas units scales with the zoom.
            m_regionEditor->setStyleSheet(
                QStringLiteral("QLineEdit { background: %1; color: white; border: none; border-radius: %2px; "
                               "padding: 0 %3px; }")
                    .arg(cssColor(capsule))
                    .arg(v.height() / 2)
                    .arg(qRound(8 * t.zoom)));
            m_regionEditor->setGeometry(v);
        }
    }
}

// ---- regions

void CanvasView::selectRegion(const QUuid &id)
{
    // Selecting a region clears the node and edge selections.
    m_viewModel->setSelectedRegionID(id);
    m_viewModel->setSelectedNodeIDs({});
    m_viewModel->setSelectedEdgeIDs({});
}

void CanvasView::regionLabelTap(const QUuid &id, quint64 pressTime)
{
    // The second tap on the same label, as judged by isDoubleTap from the stored id and time,
    // starts a rename. The stored tap is cleared so a third tap starts a new pair.
    if (CanvasGeometry::isDoubleTap(m_lastRegionLabelTap, m_lastRegionLabelTapTime, id, pressTime, false)) {
        m_lastRegionLabelTap = {};
        beginRegionRename(id);
        return;
    }
    m_lastRegionLabelTap = id;
    m_lastRegionLabelTapTime = pressTime;
    selectRegion(id);
}

void CanvasView::beginRegionRename(const QUuid &id)
{
    const SharedList<Region> &regions = m_index.map().regions;
    const qsizetype i = regions.indexWhere([&](const Region &r) { return r.id == id; });
    // Nothing happens for an id with no region.
    if (i < 0)
        return;
    closeRegionEditor(); // another region's field goes without saving what was typed there
    // The id is set after closeRegionEditor, which clears it.
    m_renamingRegionId = id;
    m_viewModel->setSelectedRegionID(id);
    m_regionEditor = new InPlaceEditor(regions.at(i).label, false, this);
    m_regionEditor->setPlaceholderText(tr("Label"));
    // setRegionLabel receives the text exactly as submitted.
    connect(m_regionEditor, &InPlaceEditor::submitted, this, [this, id](const QString &text) {
        m_viewModel->setRegionLabel(id, text);
        closeRegionEditor();
    });
    connect(m_regionEditor, &InPlaceEditor::cancelled, this, &CanvasView::closeRegionEditor);
    layoutEditors();
    m_regionEditor->show();
    m_regionEditor->setFocus(Qt::OtherFocusReason);
    update();
}

void CanvasView::closeRegionEditor()
{
    // The renaming id is cleared even when no field exists.
    m_renamingRegionId = {};
    if (!m_regionEditor)
        return;
    InPlaceEditor *editor = std::exchange(m_regionEditor, nullptr);
    // Signals are blocked so losing focus while hiding does not submit.
    editor->blockSignals(true);
    editor->hide();
    editor->deleteLater();
    update();
}

void CanvasView::setRegionColor(const QUuid &id, const QString &color)
{
    m_viewModel->setRegionColor(id, color);
}

void CanvasView::regionDragChanged(const CanvasHit &hit, QPointF translation)
{
    // Translation is a view distance; it is converted to canvas units with the current zoom.
    const Point delta = RegionLayer::toCanvasDistance(translation, m_viewModel->canvasZoom());
    if (hit.kind == CanvasHit::Kind::regionResize) {
        m_regionDrag.resizingId = hit.id;
        m_regionDrag.resizeDelta = delta;
    } else {
        // Only the first change of a move selects the region, so an ongoing drag does not
        // re-select on every step.
        if (m_regionDrag.movingId != hit.id) {
            m_regionDrag.movingId = hit.id;
            selectRegion(hit.id);
        }
        // The offset is assigned, not added, so each call's translation counts as the whole drag
        // so far.
        m_regionDrag.moveOffset = delta;
    }
    layoutEditors();
    update();
}

void CanvasView::regionDragEnded(const CanvasHit &hit, QPointF translation)
{
    const Point delta = RegionLayer::toCanvasDistance(translation, m_viewModel->canvasZoom());
    const SharedList<Region> &regions = m_index.map().regions;
    const qsizetype i = regions.indexWhere([&](const Region &r) { return r.id == hit.id; });
    const bool resizing = hit.kind == CanvasHit::Kind::regionResize;
    // The drag state is cleared before the stored rect changes, so the region is not drawn with
    // the drag offset applied twice.
    m_regionDrag = {};
    if (i >= 0) {
        // The final rect is worked out from the stored rect and the total delta; a region deleted
        // during the drag gets nothing.
        const Rect stored = regions.at(i).rect;
        // One step per drag; drags ended within half a second of each other share it.
        m_viewModel->setRegionRect(
            hit.id, resizing ? RegionLayer::resized(stored, delta) : RegionLayer::moved(stored, delta), true);
    }
    layoutEditors();
    update();
}

// ---- context menus

QUuid CanvasView::topicAt(QPointF viewPoint) const
{
    const CanvasHit hit = hitTest(viewPoint);
    // A connection handle or a collapse button counts as its topic; any other hit gives a null id.
    switch (hit.kind) {
    case CanvasHit::Kind::topic:
    case CanvasHit::Kind::connectionHandle:
    case CanvasHit::Kind::collapseButton:
        return hit.id;
    default:
        return {};
    }
}

QMenu *CanvasView::contextMenuAt(QPointF viewPoint)
{
    const CanvasHit hit = hitTest(viewPoint);
    // Regions are checked first, then topics, then the empty background.
    if (hit.kind == CanvasHit::Kind::region || hit.kind == CanvasHit::Kind::regionLabel
        || hit.kind == CanvasHit::Kind::regionResize)
        return regionMenu(hit.id);
    // A null id finds no node and falls through.
    if (const QUuid id = topicAt(viewPoint); m_index.node(id))
        return topicMenu(id);
    if (hit.kind != CanvasHit::Kind::background)
        return nullptr; // an edge or a relationship has no menu
    return canvasMenu(viewPoint);
}

QMenu *CanvasView::keyboardContextMenu(QPoint &at)
{
    // at is an out parameter that receives the point where the menu opens, in view coordinates.
    const QRectF view(rect());
    // Where the menu opens: on the view, however far off the thing it belongs to lies.
    const auto within = [&view](QPointF p) {
        // Clamps a point into the view; in an 800 by 600 view, (900, -20) becomes (800, 0).
        return QPointF(std::clamp(p.x(), view.left(), view.right()), std::clamp(p.y(), view.top(), view.bottom()))
            .toPoint();
    };
    // The first selected topic that has a row in the index and is not hidden under a collapsed
    // parent gets the menu; it is scrolled into view first.
    for (const QUuid &id : m_viewModel->selectedNodeIDs()) {
        if (m_index.rowOfNode(id) < 0 || m_viewModel->isHiddenByCollapse(id))
            continue;
        revealTopic(id);
        // Below the topic's box, so the topic stays in sight above its menu.
        at = within(CanvasGeometry::toView(m_index.topicFrame(m_index.rowOfNode(id)), transform()).bottomLeft());
        return topicMenu(id);
    }
    // Without such a topic, the selected region's menu opens below its label; with neither, the
    // canvas menu opens at the view's centre.
    const SharedList<Region> &regions = m_index.map().regions;
    const QUuid region = m_viewModel->selectedRegionID();
    if (const qsizetype i = regions.indexWhere([&](const Region &r) { return r.id == region; }); i >= 0) {
        const Region &r = regions.at(i);
        at = within(
            CanvasGeometry::toView(RegionLayer::labelRect(r, RegionLayer::displayRect(r, m_regionDrag)), transform())
                .bottomLeft());
        return regionMenu(region);
    }
    at = view.center().toPoint();
    return canvasMenu(view.center());
}

QMenu *CanvasView::regionMenu(const QUuid &id)
{
    auto *menu = new QMenu(this);
    // Each action captures the region id by value, so it still refers to that region after the
    // menu closes.
    menu->addAction(tr("Rename"), this, [this, id] { beginRegionRename(id); });
    QMenu *colors = menu->addMenu(tr("Color"));
    for (const QString &hex : RegionLayer::palette())
        colors->addAction(colorSwatch(hex), hex, this, [this, id, hex] { setRegionColor(id, hex); });
    menu->addSeparator();
    QAction *remove = menu->addAction(tr("Delete"), this, [this, id] { m_viewModel->deleteRegion(id); });
    remove->setProperty("destructive", true);
    return menu;
}

QMenu *CanvasView::canvasMenu(QPointF viewPoint)
{
    // The empty canvas: the one place a user can ask for a region (around the selected topics, or
    // here).
    auto *menu = new QMenu(this);
    const Point at(CanvasGeometry::toCanvas(viewPoint, transform()));
    menu->addAction(tr("New Region"), this, [this, at] { m_viewModel->createRegion(at); });
    return menu;
}

QMenu *CanvasView::topicMenu(const QUuid &id)
{
    const Node *node = m_index.node(id);
    // A topic has children only when the tree has an entry for it that is not empty.
    const auto children = m_viewModel->treeInfo().children.constFind(id);
    const bool hasChildren = children != m_viewModel->treeInfo().children.cend() && !children->isEmpty();
    auto *menu = new QMenu(this);
    for (const TopicMenu::Item &item :
        TopicMenu::items(node->imageData.has_value(), hasChildren, m_viewModel->collapsedNodeIDs().contains(id))) {
        if (!item.action) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(item.label);
        if (!item.symbol.isEmpty())
            action->setIcon(SymbolIcon::icon(item.symbol, palette().color(QPalette::WindowText), 14));
        action->setProperty("destructive", item.destructive);
        // The action kind is copied into the lambda so it outlives the item list.
        connect(action, &QAction::triggered, this, [this, id, what = *item.action] {
            using A = TopicMenu::Action;
            switch (what) {
            case A::expandWithAI:
                emit expandWithAIRequested(id);
                break;
            case A::summarize:
                emit summarizeRequested(id);
                break;
            case A::addSubtopic:
                m_viewModel->addChild(id);
                break;
            case A::duplicate:
                duplicateNode(id);
                break;
            case A::replaceImage:
            case A::addImage:
                chooseImage(id);
                break;
            case A::removeImage:
                m_viewModel->removeNodeImage(id);
                break;
            case A::toggleCollapse:
                m_viewModel->toggleCollapse(id);
                break;
            case A::deleteTopic:
                deleteNode(id);
                break;
            }
        });
    }
    return menu;
}

void CanvasView::contextMenuEvent(QContextMenuEvent *event)
{
    // The Menu key asks for the menu of the selection, not of what lies under the point the
    // platform picks for it (the canvas's centre).
    if (event->reason() == QContextMenuEvent::Keyboard) {
        popupKeyboardMenu();
        return;
    }
    // A mouse request opens the menu for whatever lies under the pointer.
    popupMenu(contextMenuAt(event->pos()), event->pos());
}

void CanvasView::keyPressEvent(QKeyEvent *event)
{
    // The desktop's other key for the context menu, which Qt leaves to the widget.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        popupKeyboardMenu();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CanvasView::popupKeyboardMenu()
{
    QPoint at;
    QMenu *menu = keyboardContextMenu(at);
    popupMenu(menu, at);
}

void CanvasView::popupMenu(QMenu *menu, QPoint viewPoint)
{
    // A null menu, meaning nothing here has one, opens nothing.
    if (!menu)
        return;
    // Each menu is created fresh, so it is deleted once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(mapToGlobal(viewPoint));
}

void CanvasView::duplicateNode(const QUuid &id)
{
    // Duplication goes through copy and paste of a selection holding only this topic, so whatever
    // copySelection stored before is replaced.
    m_viewModel->selectNode(id, false);
    m_viewModel->copySelection();
    m_viewModel->paste();
}

void CanvasView::deleteNode(const QUuid &id)
{
    m_viewModel->deleteNode(id);
}

// ---- images

void CanvasView::chooseImage(const QUuid &topic)
{
    // The chooser may answer after the view is gone, so it is guarded; an empty path means nothing
    // was chosen.
    QPointer<CanvasView> self = this;
    auto done = [self, topic](const QString &path) {
        if (self && !path.isEmpty())
            self->loadImage(topic, QUrl::fromLocalFile(path));
    };
    if (m_imageChooser) {
        m_imageChooser(this, std::move(done));
        return;
    }
    FileChooser::chooseImage(this, std::move(done));
}

void CanvasView::loadImage(const QUuid &topic, const QUrl &url)
{
    // File and data loading both end in applyLoadedImage.
    PictureLoading::readLocalFile(url, this,
        [this, topic](const PictureLoading::Loaded &loaded) { applyLoadedImage(topic, loaded.image, loaded.error); });
}

void CanvasView::loadImageData(const QUuid &topic, const QByteArray &bytes)
{
    PictureLoading::readData(bytes, this,
        [this, topic](const PictureLoading::Loaded &loaded) { applyLoadedImage(topic, loaded.image, loaded.error); });
}

void CanvasView::applyLoadedImage(const QUuid &topic, const std::optional<QImage> &image, const QString &error)
{
    // A missing or null image counts as a failure.
    if (image && !image->isNull()) {
        m_viewModel->setNodeImage(topic, *image);
        emit imageApplied(topic);
        return;
    }
    // Without an error message from the loader, a generic reason is used.
    const QString reason = error.isEmpty() ? tr("The file is not an image.") : error;
    emit imageRefused(topic, reason);
    // The refusal is always signalled, but the message box opens only when the view is visible.
    if (!isVisible())
        return;
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Image Not Added"),
        tr("The image could not be added to the topic."), QMessageBox::Ok, this);
    PlainText::setInformativeText(*box, reason);
    // Plain text keeps the reason from being read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool CanvasView::dropOnTopic(const QMimeData *mime, const QUuid &topic)
{
    // A null mime object or a null topic id is not handled.
    if (!mime || topic.isNull())
        return false;
    // An image first: its own bytes, in the first offered format that a topic's picture may be
    // (a drop offering SVG before PNG takes the PNG); any other image kind, to be refused.
    const QStringList formats = mime->formats();
    const QList<QByteArray> usable = PictureFormat::mimeTypes();
    const auto firstUsable = std::find_if(
        formats.cbegin(), formats.cend(), [&usable](const QString &f) { return usable.contains(f.toLatin1()); });
    const auto firstImage = std::find_if(
        formats.cbegin(), formats.cend(), [](const QString &f) { return f.startsWith(QLatin1String("image/")); });
    // Raw image bytes are tried first, then an image object the platform has decoded, then the
    // first URL offered.
    if (const auto chosen = firstUsable != formats.cend() ? firstUsable : firstImage; chosen != formats.cend()) {
        loadImageData(topic, mime->data(*chosen));
        return true;
    }
    if (mime->hasImage()) {
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        // A null image reaches applyLoadedImage as nullopt with no error, so the generic reason is
        // shown.
        applyLoadedImage(topic, image.isNull() ? std::nullopt : std::optional(ImageEmbedding::downscaled(image)), {});
        return true;
    }
    if (mime->hasUrls() && !mime->urls().isEmpty()) {
        // Only the first URL is used.
        loadImage(topic, mime->urls().first());
        return true;
    }
    return false;
}

void CanvasView::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *mime = event->mimeData();
    const QStringList formats = mime->formats();
    // Any drag that offers URLs, an image or an image MIME type is accepted on entry; whether it
    // lies over a topic is decided in dragMoveEvent.
    const bool offersImage = mime->hasUrls() || mime->hasImage()
        || std::any_of(
            formats.cbegin(), formats.cend(), [](const QString &f) { return f.startsWith(QLatin1String("image/")); });
    if (offersImage)
        event->acceptProposedAction();
}

void CanvasView::dragMoveEvent(QDragMoveEvent *event)
{
    // The drag is accepted only over a topic.
    if (topicAt(event->position()).isNull())
        event->ignore();
    else
        event->acceptProposedAction();
}

void CanvasView::dropEvent(QDropEvent *event)
{
    // Acceptance means dropOnTopic started handling the drop; a loaded image arrives later through
    // applyLoadedImage.
    if (dropOnTopic(event->mimeData(), topicAt(event->position())))
        event->acceptProposedAction();
    else
        event->ignore();
}
