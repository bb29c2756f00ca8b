/*
 * A tree view over OutlineModel that handles expansion, clicks and keys itself, drawing rows with
 * OutlineRowDelegate and hit-testing with the same geometry. Before each model reset it stores the
 * current row's topic, and after the reset it finds that topic's row again. A collapse or expand
 * grabs the viewport below the row before and after the change and lets OutlineDisclosureAnimation
 * slide between the two pictures. While the slide runs, paintEvent hands that area to the
 * animation, and a reset, a scroll or a resize stops it.
 */
#include "panels/OutlineTreeView.h"

#include "editor/MindMapViewModel.h"
#include "model/ViewPreferences.h"
#include "panels/EditorAIRequests.h"
#include "panels/OutlineActions.h"
#include "panels/OutlineModel.h"
#include "panels/OutlineRowDelegate.h"
#include "panels/TopicNavigation.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

OutlineTreeView::OutlineTreeView(OutlineModel &model, QWidget *parent)
    : QTreeView(parent)
    , m_model(model)
{
    setModel(&model);
    setItemDelegate(new OutlineRowDelegate(this));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    // Expansion and indentation are off in the base view: the model lists only the rows to show,
    // and the delegate draws the indentation.
    setItemsExpandable(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(false);
    setAllColumnsShowFocus(true);
    setViewportMargins(0, 4, 0, 4);
    header()->setStretchLastSection(true);
    // Every edit of the map lists the rows afresh; the keyboard keeps its place on the topic.
    connect(&model, &QAbstractItemModel::modelAboutToBeReset, this,
        [this] { m_currentTopic = m_model.topicAt(currentIndex().row()); });
    connect(&model, &QAbstractItemModel::modelReset, this, &OutlineTreeView::restoreCurrentRow);
    // A slide shows the list as it was when it started: anything that moves the rows ends it.
    connect(&model, &QAbstractItemModel::modelAboutToBeReset, &m_disclosure, &OutlineDisclosureAnimation::stop);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, &m_disclosure, &OutlineDisclosureAnimation::stop);
    connect(&m_disclosure, &OutlineDisclosureAnimation::frameChanged, viewport(), qOverload<>(&QWidget::update));
}

void OutlineTreeView::toggleRow(int row)
{
    // A running slide is stopped first, so the before picture shows the list without it.
    m_disclosure.stop();
    const QRect rowRect = visualRect(m_model.index(row));
    const QRect below(0, rowRect.bottom() + 1, viewport()->width(), viewport()->height() - rowRect.bottom() - 1);
    // A slide needs animations on, a shown viewport, a valid rectangle for the row and some room
    // below it.
    const bool slides = ViewPreferences::animationsEnabled(m_model.editor().settings()) && viewport()->isVisible()
        && rowRect.isValid() && below.height() > 0;
    // The before picture has to be grabbed ahead of the toggle.
    const QPixmap before = slides ? viewport()->grab(below) : QPixmap();
    const int rowsBefore = m_model.rowCount();
    m_model.toggleExpanded(row);
    const int moved = std::abs(m_model.rowCount() - rowsBefore);
    if (!slides || moved == 0)
        return;
    // Unless the pending layout runs now, the second grab would still show the old rows.
    executeDelayedItemsLayout(); // the picture after shows the rows as they are now
    if (visualRect(m_model.index(row)) != rowRect)
        return; // the list scrolled to make room: nothing to slide from
    const QPixmap after = viewport()->grab(below);
    // The moving height is capped at the strip's height; e.g. 3 rows 24 pixels tall with 50 pixels
    // below move 50, not 72. The product is taken in 64 bits, so a large count cannot overflow.
    const qint64 movingHeight = std::min<qint64>(qint64(moved) * rowRect.height(), below.height());
    // The last argument tells whether rows were added (expanding) rather than removed.
    m_disclosure.start(below.top(), before, after, int(movingHeight), m_model.rowCount() > rowsBefore);
}

void OutlineTreeView::paintEvent(QPaintEvent *event)
{
    if (!m_disclosure.isRunning()) {
        QTreeView::paintEvent(event);
        return;
    }
    // The view paints only the part above the slide's top; the animation paints the rest over it.
    QPaintEvent above(event->region().intersected(QRect(0, 0, viewport()->width(), m_disclosure.top())));
    QTreeView::paintEvent(&above);
    QPainter painter(viewport());
    m_disclosure.paint(painter);
}

void OutlineTreeView::resizeEvent(QResizeEvent *event)
{
    m_disclosure.stop();
    QTreeView::resizeEvent(event);
}

void OutlineTreeView::restoreCurrentRow()
{
    if (m_currentTopic.isNull())
        return;
    const QList<OutlineRow> &rows = m_model.rows();
    const auto row
        = std::find_if(rows.cbegin(), rows.cend(), [this](const OutlineRow &r) { return r.id == m_currentTopic; });
    if (row == rows.cend())
        return;
    // Only the keyboard's place comes back: the list does not scroll to it.
    const bool scrolls = hasAutoScroll();
    // With auto-scroll on, setting the current index would scroll the row into view.
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(m_model.index(int(row - rows.cbegin())), QItemSelectionModel::NoUpdate);
    setAutoScroll(scrolls);
}

void OutlineTreeView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || event->button() != Qt::LeftButton) {
        // Right presses go nowhere, so the context menu opens without moving the current row;
        // other buttons, and clicks off the rows, get the base handling.
        if (event->button() != Qt::RightButton)
            QTreeView::mousePressEvent(event);
        return;
    }
    const OutlineRowGeometry g = OutlineRowDelegate::geometry(index, visualRect(index));
    // Only rows with children react to the chevron; anywhere else, and on rows without children,
    // the click goes to the topic.
    if (index.data(OutlineModel::HasChildrenRole).toBool() && g.chevron.contains(event->position()))
        toggleRow(index.row());
    else
        TopicNavigation::goTo(m_model.editor(), m_model.topicAt(index.row()));
    // The keyboard walks on from the row clicked last.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    event->accept();
}

void OutlineTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second click of a double click is one more single click on the row.
    mousePressEvent(event);
}

void OutlineTreeView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept(); // no rubber-band or drag selection in the outline
}

void OutlineTreeView::keyPressEvent(QKeyEvent *event)
{
    // The keyboard walks the rows with the arrow keys; Return goes to the current row's topic,
    // Left and Right collapse and expand it.
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        const bool expanded = current.data(OutlineModel::ExpandedRole).toBool();
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            TopicNavigation::goTo(m_model.editor(), m_model.topicAt(current.row()));
            return;
        case Qt::Key_Left:
            // Left on a collapsed row and Right on an expanded one are consumed and do nothing.
            if (expanded)
                toggleRow(current.row());
            return;
        case Qt::Key_Right:
            if (!expanded)
                toggleRow(current.row());
            return;
        default:
            break;
        }
    }
    QTreeView::keyPressEvent(event);
}

void OutlineTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    QMenu *menu = makeContextMenu(index.row(), this);
    // popup does not block, so the menu deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

QMenu *OutlineTreeView::makeContextMenu(int row, QWidget *parent)
{
    // The commands capture the topic's id rather than the row, and they are parented to the menu,
    // so they go away with it.
    const QUuid id = m_model.topicAt(row);
    MindMapViewModel *editor = &m_model.editor();
    QMenu *menu = new QMenu(parent);
    menu->addAction(tr("Expand with AI..."), menu, [editor, id] { EditorAIRequests::expandNode(*editor, id); });
    menu->addAction(tr("Summarize Branch..."), menu, [editor, id] { EditorAIRequests::summarizeNode(*editor, id); });
    menu->addSeparator();
    menu->addAction(tr("Add Sub-topic"), menu, [editor, id] { editor->addChild(id); });
    menu->addAction(tr("Duplicate"), menu, [editor, id] { OutlineActions::duplicate(*editor, id); });
    menu->addSeparator();
    menu->addAction(tr("Delete"), menu, [editor, id] { OutlineActions::remove(*editor, id); });
    return menu;
}
