#include "LayoutTestGraph.h"

#include <QHash>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace LayoutTestGraph {

namespace {
QHash<QUuid, QString> &names()
{
    static QHash<QUuid, QString> table;
    return table;
}
} // namespace

QUuid idOf(const QString &name)
{
    static const QUuid space = QUuid::fromString(QStringLiteral("{6f1c2a4e-1d2b-4c6a-9e0f-0a1b2c3d4e5f}"));
    const QUuid id = QUuid::createUuidV5(space, name);
    names().insert(id, name);
    return id;
}

Graph parse(const QString &nodes, const QString &edges)
{
    Graph g;
    for (const QString &name : nodes.split(' ', Qt::SkipEmptyParts)) {
        Node n = Node::make(name, Point(7, 9)); // positions must not matter
        n.id = idOf(name);
        g.nodes.append(n);
    }
    for (const QString &pair : edges.split(' ', Qt::SkipEmptyParts)) {
        const QStringList ends = pair.split('>');
        Q_ASSERT(ends.size() == 2);
        g.edges.append(Edge::make(idOf(ends.at(0)), idOf(ends.at(1))));
    }
    return g;
}

LayoutResult points(std::initializer_list<std::pair<const char *, Point>> entries)
{
    LayoutResult r;
    for (const auto &[name, point] : entries)
        r.insert(idOf(QString::fromLatin1(name)), point);
    return r;
}

Graph chain(int n)
{
    Graph g;
    g.nodes.reserve(n);
    g.edges.reserve(n);
    QUuid previous;
    for (int i = 0; i < n; ++i) {
        Node node = Node::make(QString(), Point());
        if (i > 0)
            g.edges.append(Edge::make(previous, node.id));
        previous = node.id;
        g.nodes.append(std::move(node));
    }
    return g;
}

Graph random(QRandomGenerator &rng, bool acyclic)
{
    const int topics = 1 + int(rng.bounded(10));
    QStringList ids;
    for (int i = 0; i < topics; ++i)
        ids << QStringLiteral("n%1").arg(i);
    QStringList nodeNames = ids;
    if (rng.bounded(8) == 0)
        nodeNames << ids.at(int(rng.bounded(topics))); // a repeated id
    ids << QStringLiteral("x0") << QStringLiteral("x1"); // named by edges only

    QStringList edges;
    const int edgeCount = int(rng.bounded(16));
    for (int i = 0; i < edgeCount; ++i) {
        int from = int(rng.bounded(ids.size()));
        int to = int(rng.bounded(ids.size()));
        if (acyclic) {
            if (from == to)
                continue;
            if (from > to)
                std::swap(from, to);
        }
        edges << ids.at(from) + '>' + ids.at(to);
    }
    return parse(nodeNames.join(' '), edges.join(' '));
}

Graph randomTree(QRandomGenerator &rng, int depth)
{
    QList<std::pair<QUuid, int>> topics { { QUuid::createUuid(), 0 } }; // ids and their depth
    QList<Edge> edges;
    for (qsizetype i = 0; i < topics.size(); ++i) {
        const auto [parent, level] = topics.at(i);
        const int children = level == depth ? 0 : int(rng.bounded(level == 0 ? 1 : 0, 5));
        for (int c = 0; c < children; ++c) {
            const QUuid child = QUuid::createUuid();
            edges.append(Edge::make(parent, child));
            topics.append({ child, level + 1 });
        }
    }
    // The order of topics must not matter; the order of edges decides the order of siblings.
    std::shuffle(topics.begin(), topics.end(), rng);
    std::shuffle(edges.begin(), edges.end(), rng);
    Graph g;
    for (const auto &[id, level] : std::as_const(topics)) {
        Node n = Node::make(QString(), Point());
        n.id = id;
        g.nodes.append(std::move(n));
    }
    for (const Edge &e : std::as_const(edges))
        g.edges.append(e);
    return g;
}

bool nearlyEqual(const LayoutResult &a, const LayoutResult &b, double tolerance)
{
    if (a.size() != b.size())
        return false;
    for (const LayoutResult::Entry &e : a) {
        const auto other = b.value(e.id);
        if (!other || std::abs(other->x - e.point.x) > tolerance || std::abs(other->y - e.point.y) > tolerance)
            return false;
    }
    return true;
}

} // namespace LayoutTestGraph

char *toString(const LayoutResult &result)
{
    QStringList parts;
    for (const LayoutResult::Entry &e : result) {
        const QString name = LayoutTestGraph::names().contains(e.id) ? LayoutTestGraph::names().value(e.id)
                                                                     : e.id.toString(QUuid::WithoutBraces);
        parts << QStringLiteral("%1(%2, %3)").arg(name).arg(e.point.x, 0, 'g', 17).arg(e.point.y, 0, 'g', 17);
    }
    return qstrdup(parts.join(QStringLiteral(" ")).toUtf8().constData());
}
