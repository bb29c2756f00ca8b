#pragma once

#include "TaperedConnector.h"

#include <QPainterPath>

// The paths of one connector ready for painting, computed once and kept while the edge is unchanged.
struct ConnectorOutline
{
    QPainterPath body; // the tapered outline, also stroked for the dashed contour
    QPainterPath arrowHead; // empty when no head is drawn
    QPainterPath filled; // body and head in one winding path, so overlaps are painted once

    static ConnectorOutline of(const TaperedConnector &connector);
};
