#pragma once

#include "layout/LayoutResult.h"
#include "model/Edge.h"
#include "model/Node.h"
#include "model/SharedList.h"

#include <QRandomGenerator>
#include <QString>
#include <QUuid>

#include <initializer_list>
#include <utility>

// Small maps written as text for the layout tests: topics "r a b", edges "r>a r>b".
namespace LayoutTestGraph {

struct Graph
{
    SharedList<Node> nodes;
    SharedList<Edge> edges;
};

// A stable id for a name, so tables can name topics and edges can name missing ones.
QUuid idOf(const QString &name);
Graph parse(const QString &nodes, const QString &edges);
// Expected points by name.
LayoutResult points(std::initializer_list<std::pair<const char *, Point>> entries);
// A chain of n topics, each the only child of the one before.
Graph chain(int n);
// A small random map: up to ten topics, edges among them and two missing ids, duplicates,
// and with acyclic false also self-loops and cycles. Topics may repeat an id now and then.
Graph random(QRandomGenerator &rng, bool acyclic);

// A random tree under one root, each topic down to the given depth having 0 to 4 children
// (the root at least one); topics and edges come in shuffled order.
Graph randomTree(QRandomGenerator &rng, int depth);

// Same ids and every point within tolerance (for trigonometric results).
bool nearlyEqual(const LayoutResult &a, const LayoutResult &b, double tolerance = 1e-9);

} // namespace LayoutTestGraph

// Shows a result with topic names in test failure messages.
char *toString(const LayoutResult &result);
