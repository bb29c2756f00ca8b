#include "app/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The margins of the frame the desktop draws around a window.
QMargins frameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return { inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
        frame.bottom() - inner.bottom() };
}

// The position that keeps a span within [low, high], as close to start as it can.
int keptWithin(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length + 1));
}

} // namespace

void WindowPlacement::centreOver(QWidget *window, const QWidget *over)
{
    // Polished first: the style's margins are part of its size.
    window->ensurePolished();
    window->adjustSize();
    // A window's position is that of its frame.
    window->move(centredPosition(window, over));
}

QPoint WindowPlacement::centredPosition(const QWidget *window, const QWidget *over)
{
    // A window that has not shown has no frame yet; it will get the one its owner has.
    const QMargins margins = frameMargins(window->isVisible() ? window : over);
    QRect frame(QPoint(), window->size().grownBy(margins));
    frame.moveCenter(over->frameGeometry().center());
    const QRect available = over->screen()->availableGeometry();
    frame.moveTo(keptWithin(frame.left(), frame.width(), available.left(), available.right()),
        keptWithin(frame.top(), frame.height(), available.top(), available.bottom()));
    return frame.topLeft();
}
