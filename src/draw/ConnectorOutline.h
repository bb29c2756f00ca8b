#pragma once

#include "draw/TaperedConnector.h"

#include <QPainterPath>
#include <QRectF>

#include <optional>

// The paths of one connector ready for painting, computed once and kept while the edge is unchanged.
struct ConnectorOutline
{
    QPainterPath body; // the tapered outline, also stroked for the dashed contour
    QPainterPath arrowHead; // empty when no head is drawn
    QPainterPath filled; // body and head in one winding path, so overlaps are painted once
    // For a dashed edge, the dashed contour of the body as an area to fill; empty otherwise.
    // Dashed once here (see ContourDashes), not by the painter, which drops dashes outside its
    // device and so gives a band of a picture a slightly different contour than the whole picture has.
    QPainterPath dashedContour;

    // With dashesWithin, the dashed contour holds only the dashes that can paint there (a band of
    // a picture), each where the whole contour has it: a long edge crossing many bands is then
    // not dashed whole for every band.
    static ConnectorOutline of(
        const TaperedConnector &connector, const std::optional<QRectF> &dashesWithin = std::nullopt);
};
