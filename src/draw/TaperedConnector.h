#pragma once

#include "model/EdgeStyle.h"
#include "model/Geometry.h"

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>

#include <optional>

// The geometry of one tree edge: a cubic curve from the parent's centre to the child's centre
// whose body is a filled outline tapering between two widths, with an optional arrow head.
struct TaperedConnector
{
    Point startPoint;
    Point endPoint;
    Point controlPoint1;
    Point controlPoint2;
    EdgeStyle style;
    // Replaces style.taper for the body's widths (the arrow head keeps the style's end width).
    std::optional<EdgeStyle::TaperConfig> effectiveTaper;

    // Segments of the body's outline: the chord length / 10, kept within 20 to 100.
    int sampleCount() const;
    // The curve's point and derivative at t in [0, 1].
    QPointF pointAt(double t) const;
    QPointF tangent(double t) const;
    // Unit direction of travel at t. A vanishing derivative (control points on their end points)
    // takes the chord's direction; (0, 0) only when the two ends coincide too.
    QPointF direction(double t) const;

    // The taper that sizes the body.
    const EdgeStyle::TaperConfig &bodyTaper() const;
    // Full width of the body at t.
    double widthAt(double t) const;

    // The closed outline of the body: left points from parent to child, then right points back.
    QPolygonF bodyOutline() const;
    QPainterPath bodyPath() const;
    // The arrow head's triangle (tip, one base corner, the other), or empty when none is drawn.
    QPolygonF arrowHeadTriangle() const;
    QPainterPath arrowHeadPath() const;

    // The easing factor of a taper at t: t, t squared or t cubed.
    static double easing(EdgeStyle::TaperEasing easing, double t);

    friend bool operator==(const TaperedConnector &, const TaperedConnector &) = default;
};
