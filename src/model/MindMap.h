#pragma once

#include "model/CanvasConfig.h"
#include "model/Edge.h"
#include "model/HierarchicalConfig.h"
#include "model/Node.h"
#include "model/Region.h"
#include "model/Relationship.h"
#include "model/SharedList.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The document: one value holding the whole map. Its lists share unchanged elements
// between copies, so keeping many whole-map copies (undo) costs little.
struct MindMap
{
    enum class Layout { manual, tree, radial, verticalTree, leftRightTree, orgChart };

    // An entry of the fixed template list offered by New from Template and onboarding.
    struct Template
    {
        QString name;
        QString icon; // a symbol name shown beside the name; never put into the map
        QStringList topics;
    };

    // Tag for a map with no topics, for readers that fill every field themselves.
    struct Blank
    {
    };

    qint64 version = 1;
    QString title;
    QDateTime createdAt;
    QDateTime updatedAt;
    SharedList<Node> nodes;
    SharedList<Edge> edges;
    SharedList<Relationship> relationships;
    SharedList<Region> regions;
    Layout layout = Layout::manual;
    CanvasConfig canvas;
    HierarchicalConfig hierarchical;

    // The default new map: "Untitled Map" with one root topic "Start Here" at (400, 300).
    MindMap();
    // A map with the default settings, title "Untitled Map", both dates now, and no topics.
    explicit MindMap(Blank);

    // The five templates, in menu order.
    static const QList<Template> &templates();
    // The map of one template: its name as title and root, the topics on a circle of 180.
    static MindMap fromTemplate(const QString &name, const QStringList &topics);

    // Removes the topic with every edge and relationship touching it and sets updatedAt.
    // Its children stay in the map as roots.
    void removeNode(const QUuid &id);

    // Linear searches by id; the editor keeps an index on top of these.
    qsizetype indexOfNode(const QUuid &id) const;
    const Node *node(const QUuid &id) const;

    // Ignores createdAt and updatedAt.
    friend bool operator==(const MindMap &a, const MindMap &b);
};

template <> struct EnumTexts<MindMap::Layout>
{
    static constexpr std::array<std::pair<MindMap::Layout, const char *>, 6> cases { {
        { MindMap::Layout::manual, "manual" },
        { MindMap::Layout::tree, "tree" },
        { MindMap::Layout::radial, "radial" },
        { MindMap::Layout::verticalTree, "verticalTree" },
        { MindMap::Layout::leftRightTree, "leftRightTree" },
        { MindMap::Layout::orgChart, "orgChart" },
    } };
};
