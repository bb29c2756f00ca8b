#pragma once

#include "model/Badge.h"

#include <QString>

// The symbol and colour text of a status badge, shared by the topic and the quick-look card.
struct BadgeLook
{
    QString symbol;
    QString color;

    static BadgeLook of(Badge badge);

    friend bool operator==(const BadgeLook &, const BadgeLook &) = default;
};
