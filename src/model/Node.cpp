#include "Node.h"

Node Node::make(const QString &title, Point position, const NodeStyle &style)
{
    Node n;
    n.id = QUuid::createUuid();
    n.title = title;
    n.position = position;
    n.style = style;
    return n;
}
