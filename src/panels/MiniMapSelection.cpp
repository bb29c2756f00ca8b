/*
 * Draws the selection layer: a blue dot, the size of a picture dot, at the mini map position of
 * each selected topic, on an image that is otherwise transparent.
 */
#include "panels/MiniMapSelection.h"

#include "editor/MindMapViewModel.h"
#include "panels/MiniMapPicture.h"
#include "widgets/PanelStyle.h"

#include <QPainter>

namespace MiniMapSelection {

QImage render(const MindMapViewModel &editor, const MiniMapGeometry &geometry, QSizeF size, double devicePixelRatio)
{
    // A ratio below 1 is raised to 1, and the image is sized in device pixels, rounded up, so 160
    // by 110 points at a ratio of 1.5 gives 240 by 165.
    const double dpr = std::max(1.0, devicePixelRatio);
    QImage image(QSize(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr))),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(dpr);
    if (image.isNull() || editor.selectedNodeIDs().isEmpty())
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(PanelStyle::systemBlue());
    const double radius = MiniMapPicture::dotDiameter / 2;
    const MindMap &map = editor.mindMap();
    for (const QUuid &id : editor.selectedNodeIDs()) {
        // A selected id no longer in the map gives an index below zero and is skipped.
        const qsizetype i = editor.indexOfNode(id);
        if (i >= 0)
            p.drawEllipse(geometry.toMiniMap(map.nodes.at(i).position.toQPointF()), radius, radius);
    }
    return image;
}

} // namespace MiniMapSelection
