#pragma once

#include "model/EdgeStyle.h"
#include "model/Geometry.h"

#include <QString>
#include <QUuid>

#include <optional>

// A tree link from a parent topic (from) to a child topic (to).
struct Edge
{
    QUuid id;
    QUuid from;
    QUuid to;
    QString label;
    EdgeStyle style;
    std::optional<Point> controlPointOffset; // the user's bend; absent means the default curve

    // A fresh edge with a new id, an empty label and no bend.
    static Edge make(const QUuid &from, const QUuid &to, const EdgeStyle &style = EdgeStyle::standard());

    bool touchesNode(const QUuid &node) const { return from == node || to == node; }
    bool isFrom(const QUuid &node) const { return from == node; }
    bool isTo(const QUuid &node) const { return to == node; }
    bool matches(const QUuid &other) const { return id == other; }

    friend bool operator==(const Edge &, const Edge &) = default;
};
