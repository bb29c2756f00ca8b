#pragma once

#include "model/Geometry.h"

#include <QString>
#include <QUuid>

// A coloured area of the canvas.
struct Region
{
    QUuid id;
    QString label;
    QString color;
    Rect rect;

    bool matches(const QUuid &other) const { return id == other; }

    friend bool operator==(const Region &, const Region &) = default;
};
