#include "Edge.h"

Edge Edge::make(const QUuid &from, const QUuid &to, const EdgeStyle &style)
{
    Edge e;
    e.id = QUuid::createUuid();
    e.from = from;
    e.to = to;
    e.style = style;
    return e;
}
