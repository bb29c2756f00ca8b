#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QString>

class QPainter;

// The system symbols of the chat panel and the prompt sheet ("bubble.left", "apple.logo",
// "stop.circle.fill", ...), drawn as small bundled vector pictures so they look the same on
// every desktop. Names without a drawing here go to the navigation panels' symbols.
namespace AISymbols {

// Whether the name has a drawing of its own here.
bool isKnown(const QString &symbolName);

// Paints the symbol fitted into box (kept square, centred) in one colour.
void paint(QPainter &painter, const QString &symbolName, const QRectF &box, const QColor &color);

// The symbol as an icon in one colour, for buttons and menus.
QIcon icon(const QString &symbolName, const QColor &color, int size = 16);

} // namespace AISymbols
