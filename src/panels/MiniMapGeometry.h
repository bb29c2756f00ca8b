#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

struct MindMap;

// The mini map's arithmetic: the topics' centres, with 50 points of margin on every side,
// scaled to fit the mini map and centred in it (a tall tree stands in the middle, not against
// the left edge); the part of the map the canvas shows; and the canvas offset that brings a
// clicked point to the canvas's centre.
struct MiniMapGeometry
{
    static constexpr double margin = 50;
    // A map far longer than wide (or wider than long) is stretched across to at least this many
    // points, so its shape shows instead of a line under the border.
    static constexpr double minContentSide = 8;
    // The viewport is drawn at least this large, and at least this much of it inside the mini map,
    // however far the canvas is zoomed in or away from the map.
    static constexpr double minViewportSide = 12;

    double originX = 0;
    double originY = 0;
    double extentWidth = 0;
    double extentHeight = 0;
    double scale = 1; // the scale that fits the whole map
    double scaleX = 1; // the scale across and down: scale, unless stretched
    double scaleY = 1;
    double insetX = 0; // half the room the scaled map leaves across and down
    double insetY = 0;

    // The geometry of a map drawn in a mini map of miniMapSize; none for a map without topics.
    static std::optional<MiniMapGeometry> of(const MindMap &map, QSizeF miniMapSize);

    // Where a canvas point is drawn in the mini map.
    QPointF toMiniMap(QPointF canvasPoint) const;
    // The canvas point drawn at a mini-map point.
    QPointF toCanvas(QPointF miniMapPoint) const;
    // The part of the map that a canvas view of canvasSize shows at offset and zoom.
    QRectF viewport(QSizeF canvasSize, QSizeF canvasOffset, double zoom) const;
    // The canvas offset that puts the canvas point under a mini-map point at the middle of the
    // canvas view, at the same zoom.
    QSizeF offsetCentring(QPointF miniMapPoint, QSizeF canvasSize, double zoom) const;
    // The viewport rectangle as drawn in a mini map of frame: never too small or too far out to see.
    static QRectF visibleViewport(const QRectF &viewport, const QRectF &frame);
};
