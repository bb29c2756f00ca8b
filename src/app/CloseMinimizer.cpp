/*
 * Filters Close events on the windows given to adopt(): unless quitting, closing a top-level
 * window is refused and the window is minimised instead.
 */
#include "app/CloseMinimizer.h"

#include <QCloseEvent>
#include <QWidget>

CloseMinimizer::CloseMinimizer(QObject *parent)
    : QObject(parent)
{
}

void CloseMinimizer::adopt(QWidget *window)
{
    window->installEventFilter(this);
}

bool CloseMinimizer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Close || m_quitting)
        return QObject::eventFilter(watched, event);
    auto *window = qobject_cast<QWidget *>(watched);
    if (!window || !window->isWindow())
        return QObject::eventFilter(watched, event);
    // The ignored event keeps the window open, and returning true stops the window from seeing it.
    event->ignore();
    window->showMinimized();
    return true;
}
