/*
 * Builds and edits the whole-map value. Both public constructors go through the Blank one for
 * title and timestamps. The default constructor adds one root topic; fromTemplate adds a root plus
 * the template topics on a circle around it, each joined to the root by an edge. removeNode drops
 * a topic with every edge and relationship touching it, while node and indexOfNode search the list
 * linearly by id.
 */
#include "model/MindMap.h"

#include <cmath>
#include <numbers>

MindMap::MindMap(Blank)
    : title(QStringLiteral("Untitled Map"))
    , createdAt(QDateTime::currentDateTimeUtc())
    , updatedAt(QDateTime::currentDateTimeUtc())
{
}

MindMap::MindMap()
    : MindMap(Blank {})
{
    // The same centre that fromTemplate uses for its root.
    nodes.append(Node::make(QStringLiteral("Start Here"), Point(400, 300)));
}

const QList<MindMap::Template> &MindMap::templates()
{
    // Built once on the first call; later calls return the same list.
    static const QList<Template> list {
        { QStringLiteral("Brainstorm"), QStringLiteral("lightbulb"),
            { QStringLiteral("Ideas"), QStringLiteral("Research"), QStringLiteral("Questions"),
                QStringLiteral("Inspiration"), QStringLiteral("Next Steps") } },
        { QStringLiteral("Project Plan"), QStringLiteral("checklist"),
            { QStringLiteral("Goals"), QStringLiteral("Timeline"), QStringLiteral("Resources"), QStringLiteral("Risks"),
                QStringLiteral("Milestones") } },
        { QStringLiteral("Meeting Notes"), QStringLiteral("person.3"),
            { QStringLiteral("Agenda"), QStringLiteral("Decisions"), QStringLiteral("Action Items"),
                QStringLiteral("Follow-ups") } },
        { QStringLiteral("Research"), QStringLiteral("book"),
            { QStringLiteral("Hypothesis"), QStringLiteral("Sources"), QStringLiteral("Findings"),
                QStringLiteral("Analysis"), QStringLiteral("Conclusion") } },
        { QStringLiteral("Personal Goals"), QStringLiteral("star"),
            { QStringLiteral("Health"), QStringLiteral("Career"), QStringLiteral("Learning"), QStringLiteral("Finance"),
                QStringLiteral("Relationships") } },
    };
    return list;
}

MindMap MindMap::fromTemplate(const QString &name, const QStringList &topics)
{
    MindMap map { Blank {} };
    map.title = name;
    const Node root = Node::make(name, Point(400, 300));
    map.nodes.append(root);
    const qsizetype n = topics.size();
    for (qsizetype i = 0; i < n; ++i) {
        // The first child sits straight above the root; the rest follow clockwise (y grows down).
        const double theta = double(i) * 2 * std::numbers::pi / double(n) - std::numbers::pi / 2;
        const Node child = Node::make(topics.at(i), Point(400 + 180 * std::cos(theta), 300 + 180 * std::sin(theta)));
        map.nodes.append(child);
        map.edges.append(Edge::make(root.id, child.id));
    }
    return map;
}

void MindMap::removeNode(const QUuid &id)
{
    nodes.removeIf([&](const Node &n) { return n.id == id; });
    // Edges and relationships are matched by id after the node goes; updatedAt changes even when
    // no topic had that id.
    edges.removeIf([&](const Edge &e) { return e.touchesNode(id); });
    relationships.removeIf([&](const Relationship &r) { return r.touchesNode(id); });
    updatedAt = QDateTime::currentDateTimeUtc();
}

qsizetype MindMap::indexOfNode(const QUuid &id) const
{
    return nodes.indexWhere([&](const Node &n) { return n.id == id; });
}

const Node *MindMap::node(const QUuid &id) const
{
    const qsizetype i = indexOfNode(id);
    // A negative index means no topic has that id.
    return i < 0 ? nullptr : &nodes.at(i);
}

bool operator==(const MindMap &a, const MindMap &b)
{
    return a.version == b.version && a.title == b.title && a.nodes == b.nodes && a.edges == b.edges
        && a.relationships == b.relationships && a.regions == b.regions && a.layout == b.layout && a.canvas == b.canvas
        && a.hierarchical == b.hierarchical;
}
