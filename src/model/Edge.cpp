/*
 * Creates an edge between two topics under a freshly generated random id.
 */
#include "model/Edge.h"
#include "model/RandomId.h"

Edge Edge::make(const QUuid &from, const QUuid &to, const EdgeStyle &style)
{
    Edge e;
    e.id = RandomId::make();
    e.from = from;
    e.to = to;
    e.style = style;
    return e;
}
