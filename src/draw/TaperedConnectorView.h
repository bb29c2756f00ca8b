#pragma once

#include "draw/ConnectorOutline.h"
#include "draw/TaperedConnector.h"

class QPainter;

// Paints a tapered connector: the body and arrow head filled in the edge colour, and for a
// dashed edge the body's contour stroked dashed at half opacity on top.
namespace TaperedConnectorView {

void paint(QPainter &painter, const TaperedConnector &connector, double opacity = 1.0);
// The same from paths computed earlier (see ConnectorCache).
void paint(QPainter &painter, const ConnectorOutline &outline, const EdgeStyle &style, double opacity = 1.0);

} // namespace TaperedConnectorView
