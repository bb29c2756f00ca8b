#pragma once

#include "panels/MiniMapGeometry.h"

#include <QImage>

class MindMapViewModel;

// The mini map's picture of the map: every tree edge as a thin grey line and every topic as a
// small dot in its fill colour. When the dots would crowd into a block (a large map), the topics
// show by density instead, point by point. Everything is written straight into the pixels, so a
// picture of 100,000 topics takes milliseconds; views keep it until the map changes, and lay the
// selection over it (MiniMapSelection).
namespace MiniMapPicture {

constexpr double dotDiameter = 4;
// The opacity of a point of a crowded picture that holds one topic, and of the most crowded.
constexpr double minDensityOpacity = 0.2;
constexpr double maxDensityOpacity = 0.85;

// How opaque a point of a crowded picture holding count topics (or lines) is drawn when the
// most crowded point holds most: on a log scale that rises slowly and saturates late, so a
// lone topic shows faintly, and only the most crowded points come near the strongest ink,
// which still lets what lies under it show.
double densityOpacity(quint32 count, quint32 most);

// The picture at size (in points) and devicePixelRatio; transparent where nothing is drawn.
QImage render(const MindMapViewModel &editor, const MiniMapGeometry &geometry, QSizeF size, double devicePixelRatio);

} // namespace MiniMapPicture
