#pragma once

#include "panels/MiniMapGeometry.h"

#include <QImage>

class MindMapViewModel;

// The mini map's layer of selected topics, laid over its picture of the map: a blue dot over
// each selected topic's own. Made from the selection alone, so selecting costs what is
// selected, and the picture of the whole map stays as it is.
namespace MiniMapSelection {

// The layer at size (in points) and devicePixelRatio; transparent but for the selected dots.
QImage render(const MindMapViewModel &editor, const MiniMapGeometry &geometry, QSizeF size, double devicePixelRatio);

} // namespace MiniMapSelection
