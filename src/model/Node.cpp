/*
 * Builds a fresh topic: a random id plus the given title, position and style.
 */
#include "model/Node.h"
#include "model/RandomId.h"

Node Node::make(const QString &title, Point position, const NodeStyle &style)
{
    Node n;
    n.id = RandomId::make();
    n.title = title;
    n.position = position;
    n.style = style;
    return n;
}
