#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// Draws a system symbol by its stored name (e.g. "checkmark.circle.fill") in one colour: the
// desktop icon theme's symbolic icon when it has one, else a bundled vector drawing.
namespace SymbolPainter {

// The freedesktop icon name standing in for a symbol name, or empty when there is none.
QString freedesktopName(const QString &symbolName);

// Paints the symbol fitted into box (kept square, centred), tinted with color.
void paint(QPainter &painter, const QString &symbolName, const QRectF &box, const QColor &color, bool bold = false);

// Whether theme icons are looked up at all; off gives the same pictures on every desktop.
void setThemeIconsEnabled(bool enabled);
bool themeIconsEnabled();

} // namespace SymbolPainter
