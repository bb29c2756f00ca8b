#include "editor/CanvasEventMonitor.h"

#include "editor/MindMapViewModel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWindow>

CanvasEventMonitor::CanvasEventMonitor(Kind kind, MindMapViewModel *editor)
    : m_kind(kind)
    , m_editor(editor)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

CanvasEventMonitor::~CanvasEventMonitor()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool CanvasEventMonitor::isTextInput(const QObject *object)
{
    if (!object)
        return false;
    // Widget classes are named, not included: the editor stays free of Qt Widgets.
    static const char *const textClasses[] = { "QLineEdit", "QTextEdit", "QPlainTextEdit", "QAbstractSpinBox" };
    for (const char *name : textClasses)
        if (object->inherits(name))
            return true;
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(const_cast<QObject *>(object), &query);
    return query.value(Qt::ImEnabled).toBool();
}

bool CanvasEventMonitor::isTextFieldFocused()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && isTextInput(QGuiApplication::focusObject());
}

bool CanvasEventMonitor::isKeyEvent(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

bool CanvasEventMonitor::isHiddenWindow(const QObject *object)
{
    return object->isWindowType() && !static_cast<const QWindow *>(object)->isVisible();
}

bool CanvasEventMonitor::isRepeatDelivery(const QEvent *event, quint64 timestamp)
{
    if (event == m_lastEvent && timestamp == m_lastTimestamp)
        return true;
    m_lastEvent = event;
    m_lastTimestamp = timestamp;
    return false;
}

bool CanvasEventMonitor::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_editor)
        return QObject::eventFilter(watched, event);
    if (m_kind == Kind::scrollWheel && event->type() == QEvent::Wheel) {
        // A wheel event reaches its window first; the window then sends a new event of its own,
        // translated, to the widget under the pointer. Counting both would scroll twice a notch.
        if (watched->isWindowType())
            return false;
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!isRepeatDelivery(event, wheel->timestamp()) && m_editor->isInputActive())
            m_editor->handleScrollWheel(MindMapViewModel::scrollInputOf(*wheel));
        return false; // the views below still receive it
    }
    // A title editor is on its way: the key waits for it, and no shortcut takes it meanwhile. So
    // does a key the window system still addresses to a menu that has just closed (the focus
    // comes back from it a moment later).
    if (m_kind == Kind::keyDown && isKeyEvent(event->type()) && m_editor->heldKeys().isHolding()
        && (m_editor->isInputActive() || isHiddenWindow(watched))) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (event->type() == QEvent::ShortcutOverride)
            key->accept();
        else
            m_editor->heldKeys().keep(*key);
        return true;
    }
    if (m_kind == Kind::keyDown && (event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride)) {
        // The press before has ended: the next press is new even at the same address and time.
        m_lastEvent = nullptr;
        return false;
    }
    if (m_kind == Kind::keyDown && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isRepeatDelivery(event, key->timestamp()))
            return false;
        return m_editor->handleKeyDown(key->key(), key->modifiers());
    }
    return QObject::eventFilter(watched, event);
}
