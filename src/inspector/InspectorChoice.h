#pragma once

#include "editor/OrderedIdSet.h"

#include <QUuid>

#include <functional>

struct MindMap;
class MindMapViewModel;

// Which form the side panel shows for a selection, and for which topic or edge.
struct InspectorChoice
{
    enum class Kind { multiNode, multiEdge, node, edge, canvas };

    Kind kind = Kind::canvas;
    QUuid id; // the topic or edge of the node and edge forms; null for the others

    friend bool operator==(const InspectorChoice &, const InspectorChoice &) = default;
};

// The selection dispatch: two or more topic ids give the multi-topic form (edges play no
// part); else two or more edge ids the multi-edge form; else the first topic id that names a
// topic the node form; else the first edge id that names an edge of the map the edge form;
// else (nothing selected, or only ids that match nothing) the canvas form.
InspectorChoice chooseInspector(const OrderedIdSet &selectedNodeIDs, const OrderedIdSet &selectedEdgeIDs,
    const MindMap &map, const std::function<bool(const QUuid &)> &hasNode);

// The same for the editor's selection and map, looking topics up in its index.
InspectorChoice chooseInspector(const MindMapViewModel &vm);
