#pragma once

class QPoint;
class QWidget;

// Where a window of the application's own first shows: centred over the window it belongs to,
// as the desktop places a dialog over its window, and kept on that window's screen.
namespace WindowPlacement {

// Sizes window to its content and moves it so that its frame is centred on over's frame, then
// shifted as little as needed to lie within the screen's available area. Call before the
// window first shows; over must be shown.
void centreOver(QWidget *window, const QWidget *over);

// Where window's frame goes to be centred on over's frame, within the screen's available area:
// the position to move() it to. A window that has not shown yet is given over's frame margins.
QPoint centredPosition(const QWidget *window, const QWidget *over);

} // namespace WindowPlacement
