#pragma once

#include "draw/TaperedConnector.h"

#include <QPainterPath>

// The paths of one connector ready for painting, computed once and kept while the edge is unchanged.
struct ConnectorOutline
{
    QPainterPath body; // the tapered outline, also stroked for the dashed contour
    QPainterPath arrowHead; // empty when no head is drawn
    QPainterPath filled; // body and head in one winding path, so overlaps are painted once
    // For a dashed edge, the dashed contour of the body as an area to fill; empty otherwise.
    // Dashed once here, not by the painter, which drops dashes outside its device and so gives a
    // band of a picture a slightly different contour than the whole picture has.
    QPainterPath dashedContour;

    static ConnectorOutline of(const TaperedConnector &connector);
};
