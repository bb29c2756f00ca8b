#pragma once

#include "model/Badge.h"
#include "model/Geometry.h"
#include "model/IconRef.h"
#include "model/NodeStyle.h"

#include <QString>
#include <QUuid>

#include <optional>

// A topic of the map, identified by id. position is the topic's centre on the canvas.
struct Node
{
    QUuid id;
    QString title;
    QString notes;
    Point position;
    NodeStyle style;
    std::optional<IconRef> icon;
    std::optional<Badge> badge;
    std::optional<bool> aiGenerated;
    std::optional<QString> emoji;
    std::optional<QString> url;
    std::optional<QString> imageData; // PNG as base64, no line breaks

    // A fresh topic with a new id, empty notes and no optional fields.
    static Node make(const QString &title, Point position, const NodeStyle &style = NodeStyle::defaultStyle());

    bool matches(const QUuid &other) const { return id == other; }

    friend bool operator==(const Node &, const Node &) = default;
};
