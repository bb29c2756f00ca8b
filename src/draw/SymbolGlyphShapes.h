#pragma once

#include "draw/SymbolGlyphs.h"

#include <QHash>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <initializer_list>

// The building blocks of the bundled symbol drawings, all in the 24 x 24 design box.
namespace SymbolGlyphShapes {

QPainterPath polyline(std::initializer_list<QPointF> points);
QPainterPath circle(QPointF centre, double radius);
QPainterPath roundedRect(const QRectF &rect, double radius);
// A path written as SVG path data.
QPainterPath svg(const char *data);
// A filled shape with a line drawing cut out of it (the ".fill" symbols).
QPainterPath cutOut(const QPainterPath &shape, const QPainterPath &lines, double width);
// A filled shape grown by an outline of the given width, as a shape drawn both filled and stroked.
QPainterPath outlined(const QPainterPath &shape, double width);
QPainterPath star(QPointF centre, double outer, double inner, int points, double rotationDegrees);
// The four-pointed star with curved sides of the sparkle symbols.
QPainterPath sparkle(QPointF centre, double radius);

// Adds the drawings of the symbols on the application's own controls (toolbar, panels, forms,
// settings) to the set.
void addControlGlyphs(QHash<QString, SymbolGlyph> &glyphs);
// Adds the drawings of the AI chat panel's and the prompt sheet's symbols through add.
void addAssistantGlyphs(const std::function<void(const char *, SymbolGlyph)> &add);

} // namespace SymbolGlyphShapes
