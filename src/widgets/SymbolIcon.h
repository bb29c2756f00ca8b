#pragma once

#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// Symbols by their stored names as pictures for the widgets: buttons, labels, menus, rows and
// tabs all show the drawings the canvas shows (the desktop's icon where its theme has one).
namespace SymbolIcon {

// Paints the symbol fitted into box (kept square, centred), filled with brush: a colour, or a
// gradient given in the painter's coordinates.
void paint(QPainter &painter, const QString &symbol, const QRectF &box, const QBrush &brush, bool bold = false);

// The symbol as a picture of side size in color, sharp on the screen's pixel density.
QPixmap pixmap(const QString &symbol, const QColor &color, int size, bool bold = false);

// The symbol as an icon of side size (never drawn larger; any size when size is 0), faded when
// disabled. With an invalid color it takes the palette's text colour each time it is drawn, so
// it follows an appearance change.
QIcon icon(const QString &symbol, const QColor &color, int size, bool bold = false);

} // namespace SymbolIcon
