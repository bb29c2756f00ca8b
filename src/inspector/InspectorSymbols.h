#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QString>

class QPainter;

// The system symbols the side panel shows on its buttons (trash, align, layouts, ...), drawn in
// one colour. Symbols the canvas also draws (badges) come from the canvas's symbol painter.
namespace InspectorSymbols {

// Whether the panel has a drawing of its own for the name.
bool hasOwnDrawing(const QString &name);

// Paints the symbol fitted into box (kept square, centred).
void paint(QPainter &painter, const QString &name, const QRectF &box, const QColor &color);

// The symbol as an icon of side size, tinted with color, sharp on high-density screens.
QIcon icon(const QString &name, const QColor &color, int size = 16);

} // namespace InspectorSymbols
