#pragma once

#include "editor/ListRun.h"
#include "editor/TreeInfo.h"

#include <QHash>

struct MindMap;

// Brings indexes built for one map up to date for a map that replaced one run of its topics and
// one run of its edges (ListRun), in time proportional to the runs and the branches they moved
// rather than to the map. Each returns false when the change is beyond it (repeated ids,
// several parents, dangling edges, large runs); the index is then unusable and is built again.
namespace TreeInfoPatch {

// The editor's node index (topic id to position in the list).
bool patchNodeIndex(QHash<QUuid, qsizetype> &index, const MindMap &before, const MindMap &after, ListRun nodes);

// The tree information; afterIndex is the node index of after.
bool patchTree(TreeInfo &tree, const MindMap &before, const MindMap &after, ListRun nodes, ListRun edges,
    const QHash<QUuid, qsizetype> &afterIndex);

} // namespace TreeInfoPatch
