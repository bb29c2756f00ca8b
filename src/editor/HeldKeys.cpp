#include "editor/HeldKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <utility>

HeldKeys::HeldKeys() = default;

HeldKeys::~HeldKeys() = default;

void HeldKeys::hold()
{
    m_holding = true;
}

void HeldKeys::keep(const QKeyEvent &event)
{
    if (m_holding)
        m_keys.emplace_back(static_cast<QKeyEvent *>(event.clone()));
}

void HeldKeys::release(QWindow *window)
{
    const QPointer<QWindow> given(window);
    m_holding = false;
    // Taken first: a key delivered here may start holding again, and then the keys after it
    // are held anew, behind it, in the same order.
    std::vector<std::unique_ptr<QKeyEvent>> keys = std::exchange(m_keys, {});
    if (keys.empty() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    for (const std::unique_ptr<QKeyEvent> &key : keys) {
        // Through a window, as a typed key comes: it finds its focused widget (or an open menu)
        // itself, and every filter sees it on the way.
        QObject *target = given ? given.data() : QGuiApplication::focusWindow();
        if (!target)
            target = QGuiApplication::focusObject();
        if (!target)
            return;
        QCoreApplication::sendEvent(target, key.get());
    }
}

void HeldKeys::drop()
{
    m_holding = false;
    m_keys.clear();
}
