#include "BottomRow.h"

void placeOnBottomRow(LayoutResult &result, const SharedList<Node> &nodes, double height)
{
    qsizetype k = 0;
    for (const Node &n : nodes) {
        if (result.contains(n.id))
            continue;
        result.insert(n.id, Point(50 + 80 * double(k), height - 50));
        ++k;
    }
}
