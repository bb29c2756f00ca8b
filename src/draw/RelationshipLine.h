#pragma once

#include "model/Geometry.h"

#include <QPainterPath>
#include <QString>

#include <optional>

class QPainter;

// How one free relationship is drawn: a dashed quadratic curve between two topic centres, bulging
// to one side of the chord, with a 15-point-wide band around it for taps.
struct RelationshipLine
{
    Point from;
    Point to;
    QString color;
    std::optional<Point> controlOffset;

    // The chord's midpoint pushed sideways by a fifth of the chord, plus the user's offset.
    Point controlPoint() const;
    QPainterPath curvePath() const;
    // The band within 7.5 points of the curve that takes taps.
    QPainterPath hitPath() const;
    // The curve's point at t = 0.5, where the bend handle and the delete button sit.
    Point midPoint() const;

    void paint(QPainter &painter) const;

    friend bool operator==(const RelationshipLine &, const RelationshipLine &) = default;
};
