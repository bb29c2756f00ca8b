#include "widgets/ScrollWheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

void ScrollWheelGuard::install(QAbstractScrollArea *area)
{
    new ScrollWheelGuard(area);
}

ScrollWheelGuard::ScrollWheelGuard(QAbstractScrollArea *area)
    : QObject(area)
    , m_area(area)
{
    watch(area->viewport());
}

bool ScrollWheelGuard::takesWheel(const QWidget *widget)
{
    return (qobject_cast<const QAbstractSlider *>(widget) && !qobject_cast<const QScrollBar *>(widget))
        || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget);
}

void ScrollWheelGuard::keepWheelFromFocusing(QWidget *widget)
{
    // A control with wheel focus would be focused by the very wheel turn that should pass it by.
    if (takesWheel(widget) && widget->focusPolicy() == Qt::WheelFocus)
        widget->setFocusPolicy(Qt::StrongFocus);
}

void ScrollWheelGuard::watch(QWidget *widget)
{
    // A form moved in whole (a scroll area's content set after the guard) brings its controls.
    QList<QWidget *> widgets = widget->findChildren<QWidget *>();
    widgets.prepend(widget);
    for (QWidget *w : std::as_const(widgets)) {
        w->installEventFilter(this);
        keepWheelFromFocusing(w);
    }
}

bool ScrollWheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        // A widget is announced while it is still being built: its kind shows only once it is
        // polished.
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            watch(static_cast<QWidget *>(child));
        break;
    }
    case QEvent::Polish:
        keepWheelFromFocusing(static_cast<QWidget *>(watched));
        break;
    case QEvent::Wheel: {
        auto *control = static_cast<QWidget *>(watched);
        const QWidget *focused = QApplication::focusWidget();
        if (!takesWheel(control) || control->hasFocus() || control->isAncestorOf(focused))
            break;
        const auto *wheel = static_cast<QWheelEvent *>(event);
        QWidget *viewport = m_area->viewport();
        QWheelEvent scroll(viewport->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
            wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
            wheel->inverted(), wheel->source());
        QApplication::sendEvent(viewport, &scroll);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
