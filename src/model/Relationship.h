#pragma once

#include "model/Geometry.h"

#include <QString>
#include <QUuid>

#include <optional>

// A free link between any two topics, outside the tree.
struct Relationship
{
    QUuid id;
    QUuid from;
    QUuid to;
    QString label;
    QString color;
    std::optional<Point> controlPointOffset;

    bool touchesNode(const QUuid &node) const { return from == node || to == node; }
    bool matches(const QUuid &other) const { return id == other; }

    friend bool operator==(const Relationship &, const Relationship &) = default;
};
