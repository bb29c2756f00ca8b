#pragma once

#include <QObject>

// Ctrl+W minimises the active window: an event filter on the application that sees the key
// before any shortcut or widget does and consumes it, also when no window is active. Only
// Shift changes its meaning (Ctrl+Shift+W goes on to the menus); Alt and Meta do not.
class MinimizeKeyFilter : public QObject
{
    Q_OBJECT

public:
    explicit MinimizeKeyFilter(QObject *parent = nullptr);

    static bool isMinimizeKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
