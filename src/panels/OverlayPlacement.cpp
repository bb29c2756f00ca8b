/*
 * Keeps one overlay widget sized and placed over its current parent through an event filter on
 * both. The filter follows the overlay when it is reparented, and place runs again on reparenting,
 * on the parent's resize and on the overlay's layout requests.
 */
#include "panels/OverlayPlacement.h"

#include <QEvent>
#include <QWidget>

// Parented to the overlay, so it is deleted with it.
OverlayPlacement::OverlayPlacement(QWidget *overlay, Edge edge, int inset)
    : QObject(overlay)
    , m_overlay(overlay)
    , m_edge(edge)
    , m_inset(inset)
{
    overlay->installEventFilter(this);
    if (QWidget *parent = overlay->parentWidget()) {
        parent->installEventFilter(this);
        m_watchedParent = parent;
    }
}

void OverlayPlacement::place()
{
    const QWidget *parent = m_overlay->parentWidget();
    if (!parent)
        return;
    const QSize hint = m_overlay->sizeHint();
    if (m_edge == Edge::top) {
        m_overlay->setGeometry(0, 0, parent->width(), hint.height());
    } else {
        // Bottom-right corner: e.g. a 100 by 40 hint in an 800 by 600 parent with inset 12 lands
        // at (688, 548).
        m_overlay->setGeometry(parent->width() - m_inset - hint.width(), parent->height() - m_inset - hint.height(),
            hint.width(), hint.height());
    }
    m_overlay->raise();
}

bool OverlayPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_overlay && event->type() == QEvent::ParentChange) {
        if (m_watchedParent)
            m_watchedParent->removeEventFilter(this);
        m_watchedParent = m_overlay->parentWidget();
        if (m_watchedParent)
            m_watchedParent->installEventFilter(this);
        place();
    } else if (watched == m_watchedParent && event->type() == QEvent::Resize) {
        place();
    } else if (watched == m_overlay && event->type() == QEvent::LayoutRequest) {
        place();
    }
    return false;
}
