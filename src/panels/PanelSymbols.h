#pragma once

#include <QBrush>
#include <QIcon>
#include <QRectF>
#include <QString>

class QPainter;

// Draws the symbols of the navigation panels by their system-symbol names: small line drawings
// bundled with the program, so every desktop (and the offscreen platform) shows the same
// pictures. Names without a drawing of their own go to the canvas's symbol painter.
namespace PanelSymbols {

// Whether the name has a bundled drawing.
bool isKnown(const QString &symbolName);

// Paints the symbol fitted into box (kept square, centred), filled with brush (a colour or a
// gradient spanning the box).
void paint(QPainter &painter, const QString &symbolName, const QRectF &box, const QBrush &brush);

// The symbol as an icon in one colour, for buttons and menus.
QIcon icon(const QString &symbolName, const QColor &color, int size = 16);

} // namespace PanelSymbols
