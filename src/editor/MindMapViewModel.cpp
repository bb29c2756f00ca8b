#include "editor/MindMapViewModel.h"

#include "editor/Bookmark.h"
#include "editor/ListRun.h"
#include "editor/SelectionPruning.h"
#include "editor/TreeInfoPatch.h"
#include "model/SettingsStore.h"

MindMapViewModel::MindMapViewModel(MindMap mindMap, QObject *parent)
    : QObject(parent)
    , m_mindMap(std::move(mindMap))
{
}

MindMapViewModel::~MindMapViewModel()
{
    // Monitors first, so no event reaches a half-ended editor; then the file access.
    removeScrollMonitor();
    removeKeyMonitor();
    if (!m_heldScopedURL.isEmpty())
        Bookmark::stopAccessing(m_heldScopedURL);
}

void MindMapViewModel::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void MindMapViewModel::setSettingsStore(SettingsStore *settings)
{
    m_settings = settings;
}

QDateTime MindMapViewModel::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

SettingsStore &MindMapViewModel::settings() const
{
    return m_settings ? *m_settings : SettingsStore::defaultStore();
}

namespace {

// What a replacement keeps of the map it replaces, found from the elements the two lists share:
// a snapshot restored by undo shares every element its edit did not touch, so telling what
// that edit changed costs a look per chunk, not per topic.
struct Keeps
{
    bool topicIds = false; // the same topic ids at the same positions
    bool edgeEnds = false; // also the same edges' ends
};

Keeps keptBetween(const MindMap &before, const MindMap &after)
{
    Keeps keeps;
    if (before.nodes.size() != after.nodes.size())
        return keeps;
    keeps.topicIds = true;
    after.nodes.forEachUnsharedIndex(before.nodes,
        [&](qsizetype i) { keeps.topicIds = keeps.topicIds && after.nodes.at(i).id == before.nodes.at(i).id; });
    if (!keeps.topicIds || before.edges.size() != after.edges.size())
        return keeps;
    keeps.edgeEnds = true;
    after.edges.forEachUnsharedIndex(before.edges, [&](qsizetype i) {
        const Edge &a = after.edges.at(i);
        const Edge &b = before.edges.at(i);
        keeps.edgeEnds = keeps.edgeEnds && a.from == b.from && a.to == b.to;
    });
    return keeps;
}

} // namespace

void MindMapViewModel::setMindMap(MindMap map)
{
    const Keeps keeps = keptBetween(m_mindMap, map);
    commitMap(std::move(map), !keeps.topicIds ? Kept::nothing : keeps.edgeEnds ? Kept::nodesAndTree : Kept::nodeList);
}

void MindMapViewModel::commitMap(MindMap map, Kept kept)
{
    installMap(std::move(map), kept);
    // Whatever the edit removed leaves the selection before anyone hears of the new map.
    SelectionPruning::dropMissing(*this);
    emit mindMapChanged();
}

void MindMapViewModel::refuseEdit()
{
    SelectionPruning::dropMissing(*this);
}

void MindMapViewModel::installMap(MindMap map, Kept kept)
{
    // An index that the edit provably left exact is carried over instead of being rebuilt
    // from scratch: the result is the same, and an edit of a large map stays cheap. One that
    // changed a run of topics or edges (an insertion, a deletion, their undo) is patched for
    // that run alone.
    const bool treeValid = m_cachedTreeInfo && m_cachedTreeGeneration == m_treeGeneration;
    bool keepTree = kept == Kept::nodesAndTree && treeValid;
    if (kept != Kept::nodesAndTree && !m_nodeIndexStale) {
        const ListRun nodes = ListRun::between(m_mindMap.nodes, map.nodes);
        const bool indexed
            = kept == Kept::nodeList || TreeInfoPatch::patchNodeIndex(m_nodeIndex, m_mindMap, map, nodes);
        kept = indexed ? Kept::nodeList : Kept::nothing;
        keepTree = indexed && treeValid
            && TreeInfoPatch::patchTree(
                *m_cachedTreeInfo, m_mindMap, map, nodes, ListRun::between(m_mindMap.edges, map.edges), m_nodeIndex);
    }
    m_mindMap = std::move(map);
    if (kept == Kept::nothing)
        m_nodeIndexStale = true;
    if (!keepTree)
        m_cachedTreeInfo.reset();
    ++m_treeGeneration;
    if (keepTree)
        m_cachedTreeGeneration = m_treeGeneration;
}

void MindMapViewModel::commitWithAppendedNodes(MindMap map, qsizetype firstNew, std::optional<TreeInfo> tree)
{
    Q_ASSERT(firstNew <= map.nodes.size());
    // The appended topics are one run at the end: the indexes follow them in place.
    installMap(std::move(map), Kept::nothing);
    if (tree) {
        m_cachedTreeInfo = std::move(tree);
        m_cachedTreeGeneration = m_treeGeneration;
    }
    SelectionPruning::dropMissing(*this);
    emit mindMapChanged();
}

void MindMapViewModel::rebuildNodeIndexIfStale() const
{
    if (!m_nodeIndexStale)
        return;
    m_nodeIndex.clear();
    m_nodeIndex.reserve(m_mindMap.nodes.size());
    for (qsizetype i = 0; i < m_mindMap.nodes.size(); ++i)
        m_nodeIndex.insert(m_mindMap.nodes.at(i).id, i); // a repeated id keeps its last position
    m_nodeIndexStale = false;
}

const QHash<QUuid, qsizetype> &MindMapViewModel::nodeIndex() const
{
    rebuildNodeIndexIfStale();
    return m_nodeIndex;
}

qsizetype MindMapViewModel::indexOfNode(const QUuid &id) const
{
    rebuildNodeIndexIfStale();
    const auto it = m_nodeIndex.constFind(id);
    if (it == m_nodeIndex.cend())
        return -1;
    const qsizetype i = *it;
    if (i < 0 || i >= m_mindMap.nodes.size() || m_mindMap.nodes.at(i).id != id)
        return -1;
    return i;
}

std::optional<Node> MindMapViewModel::nodeWithID(const QUuid &id) const
{
    const qsizetype i = indexOfNode(id);
    if (i < 0)
        return std::nullopt;
    return m_mindMap.nodes.at(i);
}

const TreeInfo &MindMapViewModel::treeInfo() const
{
    if (!m_cachedTreeInfo || m_cachedTreeGeneration != m_treeGeneration) {
        m_cachedTreeInfo = TreeInfo::build(m_mindMap);
        m_cachedTreeGeneration = m_treeGeneration;
    }
    return *m_cachedTreeInfo;
}

void MindMapViewModel::setHeldScopedURL(const QUrl &url)
{
    if (!m_heldScopedURL.isEmpty() && m_heldScopedURL != url)
        Bookmark::stopAccessing(m_heldScopedURL);
    m_heldScopedURL = url;
}

void MindMapViewModel::setCanvasOffset(QSizeF offset)
{
    m_canvasOffset = offset;
    emit canvasOffsetChanged();
}

void MindMapViewModel::setCanvasZoom(double zoom)
{
    m_canvasZoom = zoom;
    emit canvasZoomChanged();
}

void MindMapViewModel::setCollapsedNodeIDs(OrderedIdSet ids)
{
    m_collapsedNodeIDs = std::move(ids);
    emit collapsedNodeIDsChanged();
}

void MindMapViewModel::setEditingInline(bool editing)
{
    m_isEditingInline = editing;
    emit isEditingInlineChanged();
}

void MindMapViewModel::setQuickLookNodeID(const QUuid &id)
{
    m_quickLookNodeID = id;
    emit quickLookNodeIDChanged();
}
