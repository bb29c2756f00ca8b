/*
 * Keeps the canvas's spatial indexes of topic frames and edge bounds in step with each new map,
 * and reports which canvas areas changed. sync compares the new map with the stored copy. It
 * rebuilds everything on the first call, when asked, or when the hierarchical or canvas settings
 * differ. Otherwise it patches rows edited in place (changedRows) or rows shifted by a pure
 * removal or insertion (rowMoves), and falls back to a rebuild when neither fits. Topics are
 * always indexed before edges, because an edge's bounds come from its end topics, found through
 * node() in the new map.
 */
#include "canvas/CanvasSceneIndex.h"

#include <QPolygonF>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// More changed items than this redraw the whole view instead of each area.
constexpr qsizetype maxRects = 256;

// Grows the rectangle by m on every side; a null rectangle stays null so sync's final filter drops
// it. Example: (0,0,10,10) with m = 26 gives (-26,-26,62,62).
QRectF withMargin(const QRectF &r, double m)
{
    return r.isNull() ? r : r.adjusted(-m, -m, m, m);
}

// The frame of a topic measured when it was `was`, for its value `now`, without measuring again
// when only its position differs (a layout, a drag or their undo moves many topics at once).
std::optional<QRectF> keptFrame(const Node &was, const QRectF &measured, const Node &now)
{
    if (measured.isNull()) // never indexed (a position that is not finite): measure it
        return std::nullopt;
    // The same object, or an equal value, keeps the measured frame unchanged.
    if (&was == &now || was == now)
        return measured;
    // Gives the old value the new position: if it then equals the new one, only the position
    // changed and the frame is shifted by the same delta. Example: a move from (10,20) to (40,10)
    // turns frame (0,0,50,30) into (30,-10,50,30).
    Node moved = was;
    moved.position = now.position;
    if (moved == now)
        return measured.translated(now.position.x - was.position.x, now.position.y - was.position.y);
    return std::nullopt;
}

} // namespace

template <typename T>
std::optional<QList<qsizetype>> CanvasSceneIndex::changedRows(const SharedList<T> &before, const SharedList<T> &now)
{
    // A shorter list cannot be an in-place edit.
    if (now.size() < before.size())
        return std::nullopt;
    QList<qsizetype> rows;
    bool inPlace = true;
    // A different id at the same row means rows shifted rather than being edited, so the caller
    // must try rowMoves; equal ids with unequal values are edits.
    now.forEachUnsharedIndex(before, [&](qsizetype i) {
        if (now.at(i).id != before.at(i).id)
            inPlace = false;
        else if (!(now.at(i) == before.at(i)))
            rows.append(i);
    });
    if (!inPlace)
        return std::nullopt;
    // Appended rows count as changed. Example: 3 rows growing to 5 with row 1 edited gives [1, 3,
    // 4].
    for (qsizetype i = before.size(); i < now.size(); ++i)
        rows.append(i);
    return rows;
}

template <typename T>
std::optional<CanvasSceneIndex::RowMoves> CanvasSceneIndex::rowMoves(
    const SharedList<T> &before, const SharedList<T> &now)
{
    RowMoves moves;
    moves.newRowOfOld = QList<qsizetype>(before.size(), -1);
    qsizetype i = 0, j = 0;
    // Removal: each old row is matched against the next new row; unmatched old rows stay -1.
    // Example: old [A,B,C,D], new [A,C] gives [0,-1,1,-1]. A new row left unmatched means
    // something new appeared as well, so the result is nothing.
    if (now.size() < before.size()) {
        for (; i < before.size(); ++i) {
            if (j < now.size() && now.sharesElement(j, before, i))
                moves.newRowOfOld[i] = j++;
        }
        if (j != now.size())
            return std::nullopt;
    } else if (now.size() > before.size()) {
        for (; j < now.size(); ++j) {
            if (i < before.size() && now.sharesElement(j, before, i))
                moves.newRowOfOld[i++] = j;
            else
                moves.inserted.append(j);
        }
        if (i != before.size())
            return std::nullopt;
    } else {
        // Equal sizes are neither a pure removal nor a pure insertion.
        return std::nullopt;
    }
    return moves;
}

bool CanvasSceneIndex::moveTopicRows(
    const RowMoves &moves, const MindMap &before, const FrameOf &frameOf, Update &update, QSet<QUuid> &touched)
{
    // The id table must hold one entry per old row; fewer means ids repeated and collapsed into
    // one entry. Both checks return before anything is changed.
    if (m_nodeSlot.size() != before.nodes.size())
        return false;
    for (qsizetype row : moves.inserted) {
        if (m_nodeSlot.contains(m_map.nodes.at(row).id))
            return false;
    }
    // Removed topics are handled before renumbering, while bounds(old) still uses old row numbers.
    // They are added to touched so their edges get re-indexed.
    for (qsizetype old = 0; old < moves.newRowOfOld.size(); ++old) {
        if (moves.newRowOfOld[old] >= 0)
            continue;
        const QUuid &id = before.nodes.at(old).id;
        update.rects << withMargin(m_topics.bounds(old), topicMarkMargin);
        m_nodeSlot.remove(id);
        touched.insert(id);
    }
    m_topics.renumber(moves.newRowOfOld, m_map.nodes.size());
    // Only inserted topics are measured; their slots are recorded after renumbering so they stay
    // with the right rows.
    for (qsizetype row : moves.inserted) {
        const Node &n = m_map.nodes.at(row);
        m_topics.set(row, frameOf(n));
        m_nodeSlot.insert(n.id, m_topics.slotOf(row));
        touched.insert(n.id);
        update.rects << withMargin(m_topics.bounds(row), topicMarkMargin);
    }
    return true;
}

bool CanvasSceneIndex::moveEdgeRows(
    const RowMoves &moves, const MindMap &before, Update &update, QSet<qsizetype> &toIndex)
{
    if (m_edgeSlot.size() != before.edges.size())
        return false;
    for (qsizetype row : moves.inserted) {
        if (m_edgeSlot.contains(m_map.edges.at(row).id))
            return false;
    }
    // A removed edge is unlinked from both end topics while slotOf(old) still uses old rows. Its
    // parent loses a child, so the parent's area is marked.
    for (qsizetype old = 0; old < moves.newRowOfOld.size(); ++old) {
        if (moves.newRowOfOld[old] >= 0)
            continue;
        const Edge &e = before.edges.at(old);
        update.rects << m_edges.bounds(old);
        unlinkEdge(old, e);
        m_edgeSlot.remove(e.id);
        markParentArea(e, update);
    }
    m_edges.renumber(moves.newRowOfOld, m_map.edges.size());
    // Inserted edges get a slot and links here. Their bounds are left to the caller through
    // toIndex, after all topic frames are settled.
    for (qsizetype row : moves.inserted) {
        linkEdge(row);
        toIndex.insert(row);
        markParentArea(m_map.edges.at(row), update);
    }
    return true;
}

void CanvasSceneIndex::markParentArea(const Edge &edge, Update &update) const
{
    // The from end is the parent; an unindexed parent (-1) marks nothing.
    const qsizetype row = rowOfNode(edge.from);
    if (row >= 0)
        update.rects << withMargin(m_topics.bounds(row), topicMarkMargin);
}

const Node *CanvasSceneIndex::node(const QUuid &id) const
{
    const qsizetype row = rowOfNode(id);
    return row < 0 ? nullptr : &m_map.nodes.at(row);
}

QRectF CanvasSceneIndex::edgeBounds(const Edge &edge, Point from, Point to, const HierarchicalConfig &sizing)
{
    // Control points sit a third of the horizontal span in from each end, at the ends' heights; an
    // offset moves both. Example: (0,0) to (90,30) gives c1 (30,0) and c2 (60,30). A Bézier curve
    // lies inside the hull of its four points, so their bounding box covers it.
    const double dx = (to.x - from.x) / 3;
    Point c1(from.x + dx, from.y), c2(to.x - dx, to.y);
    if (edge.controlPointOffset) {
        c1 = c1 + *edge.controlPointOffset;
        c2 = c2 + *edge.controlPointOffset;
    }
    const QPolygonF hull { from.toQPointF(), c1.toQPointF(), c2.toQPointF(), to.toQPointF() };
    double width = std::max(edge.style.taper.startWidth, edge.style.taper.endWidth);
    if (sizing.edgeSizing)
        width = std::max({ width, sizing.rootEdgeWidth, sizing.leafEdgeWidth });
    // The body is at most half its width off the curve; the arrow head 0.75 of the end width.
    return withMargin(hull.boundingRect(), 2 * width + 4);
}

QList<qsizetype> CanvasSceneIndex::edgesOfNode(const QUuid &id) const
{
    // The table stores slots; they are turned into current rows here. An unknown id gives an empty
    // list.
    QList<qsizetype> rows = m_edgesOf.value(id);
    for (qsizetype &slot : rows)
        slot = m_edges.rowOfSlot(slot);
    return rows;
}

const Edge *CanvasSceneIndex::edge(const QUuid &id) const
{
    const qsizetype row = rowOfEdge(id);
    return row < 0 ? nullptr : &m_map.edges.at(row);
}

QList<QRectF> CanvasSceneIndex::refreshTopics(const QList<QUuid> &ids, const FrameOf &frameOf)
{
    // Unindexed ids are skipped. Both the old and the new area are returned, so the vacated area
    // is redrawn too. Edge bounds are not touched.
    QList<QRectF> rects;
    for (const QUuid &id : ids) {
        const qsizetype row = rowOfNode(id);
        if (row < 0)
            continue;
        rects << withMargin(m_topics.bounds(row), topicMarkMargin);
        m_topics.set(row, frameOf(m_map.nodes.at(row)));
        rects << withMargin(m_topics.bounds(row), topicMarkMargin);
    }
    return rects;
}

void CanvasSceneIndex::rebuildTopics(const FrameOf &frameOf, const MindMap *previous)
{
    QList<QRectF> measured;
    QHash<QUuid, qsizetype> previousRow;
    // Old frames and each id's old row are copied before the grid and table are cleared below.
    if (previous) {
        measured.reserve(m_topics.rowCount());
        for (qsizetype i = 0; i < m_topics.rowCount(); ++i)
            measured.append(m_topics.bounds(i));
        previousRow.reserve(m_nodeSlot.size());
        for (auto it = m_nodeSlot.cbegin(); it != m_nodeSlot.cend(); ++it)
            previousRow.insert(it.key(), m_topics.rowOfSlot(it.value()));
    }
    const auto frame = [&](const Node &n) {
        if (previous) {
            const qsizetype row = previousRow.value(n.id, -1);
            // Guards against an old row beyond either snapshot.
            if (row >= 0 && row < measured.size() && row < previous->nodes.size()) {
                if (const std::optional<QRectF> kept = keptFrame(previous->nodes.at(row), measured.at(row), n))
                    return *kept;
            }
        }
        return frameOf(n);
    };
    // Measuring every topic is most of opening a large map: it runs in slices on several cores,
    // and the index is filled from the frames afterwards.
    const qsizetype count = m_map.nodes.size();
    std::vector<QRectF> frames(static_cast<size_t>(count));
    constexpr qsizetype topicsPerSlice = 2048;
    // One slice per 2048 topics, at least one and at most idealThreadCount. Example: 10000 topics
    // on 8 threads gives 4 slices, slice 1 covering rows 2500 to 4999. Each slice writes only its
    // own entries of frames.
    const int slices = int(std::clamp<qsizetype>(count / topicsPerSlice, 1, QThread::idealThreadCount()));
    const auto measureSlice = [&](int slice) {
        const qsizetype end = count * (slice + 1) / slices;
        for (qsizetype i = count * slice / slices; i < end; ++i)
            frames[size_t(i)] = frame(m_map.nodes.at(i));
    };
    if (slices == 1) {
        measureSlice(0);
    } else {
        QList<int> all(slices);
        std::iota(all.begin(), all.end(), 0);
        QtConcurrent::blockingMap(all, measureSlice);
    }
    // The grid and the id table are filled on this thread only, after all measuring is done.
    m_topics.clear();
    m_nodeSlot.clear();
    m_topics.reserve(count);
    m_nodeSlot.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        m_topics.set(i, frames[size_t(i)]);
        m_nodeSlot.insert(m_map.nodes.at(i).id, m_topics.slotOf(i));
    }
}

void CanvasSceneIndex::linkEdge(qsizetype row)
{
    const Edge &e = m_map.edges.at(row);
    // The slot is listed under both ends, but once for an edge from a topic to itself.
    const qsizetype slot = m_edges.ensureSlot(row);
    m_edgeSlot.insert(e.id, slot);
    m_edgesOf[e.from].append(slot);
    if (e.to != e.from)
        m_edgesOf[e.to].append(slot);
}

void CanvasSceneIndex::unlinkEdge(qsizetype row, const Edge &e)
{
    const qsizetype slot = m_edges.slotOf(row);
    for (const QUuid &end : { e.from, e.to }) {
        auto it = m_edgesOf.find(end);
        if (it == m_edgesOf.end())
            continue;
        // Lists left empty are erased, so the table holds no id without edges.
        it->removeAll(slot);
        if (it->isEmpty())
            m_edgesOf.erase(it);
    }
}

void CanvasSceneIndex::indexEdge(qsizetype row)
{
    const Edge &e = m_map.edges.at(row);
    const Node *from = node(e.from);
    const Node *to = node(e.to);
    if (!from || !to) {
        // An edge whose end topic is not indexed gets a NaN rectangle; sync's filter drops it from
        // the redraw areas.
        m_edges.set(row, QRectF(qQNaN(), qQNaN(), 0, 0)); // not drawn, not indexed
        return;
    }
    m_edges.set(row, edgeBounds(e, from->position, to->position, m_map.hierarchical));
}

void CanvasSceneIndex::rebuildEdges()
{
    // Links come before bounds for each row.
    m_edges.clear();
    m_edgesOf.clear();
    m_edgeSlot.clear();
    m_edges.reserve(m_map.edges.size());
    for (qsizetype i = 0; i < m_map.edges.size(); ++i) {
        linkEdge(i);
        indexEdge(i);
    }
}

void CanvasSceneIndex::reindexEdgeBounds()
{
    // Keeps slots and links; only the bounds are recomputed.
    m_edges.unindexAll();
    for (qsizetype i = 0; i < m_map.edges.size(); ++i)
        indexEdge(i);
}

CanvasSceneIndex::Update CanvasSceneIndex::sync(const MindMap &map, const FrameOf &frameOf, bool rebuild)
{
    Update update;
    // The previous map stays in before, while m_map already holds the new one that node() and the
    // rows refer to.
    const MindMap before = std::exchange(m_map, map);
    if (!m_built || rebuild || !(before.hierarchical == map.hierarchical) || !(before.canvas == map.canvas)) {
        m_built = true;
        rebuildTopics(frameOf);
        rebuildEdges();
        update.everything = true;
        update.structural = true;
        return update;
    }

    // Relationships and regions are few: any change of them redraws the view.
    if (!map.relationships.sharesStorageWith(before.relationships) || !map.regions.sharesStorageWith(before.regions))
        update.everything = true;

    std::optional<QList<qsizetype>> nodeRows = changedRows(before.nodes, map.nodes);
    QSet<QUuid> moved; // topics whose frame changed, or that came or went: their edges follow
    if (!nodeRows) {
        // Removing or inserting topics shifts the rows after them; the others keep their frames.
        const std::optional<RowMoves> moves = rowMoves(before.nodes, map.nodes);
        // The rebuild passes before so unchanged topics keep their frames. rects is cleared
        // because the whole view is redrawn.
        if (!moves || !moveTopicRows(*moves, before, frameOf, update, moved)) {
            rebuildTopics(frameOf, &before);
            rebuildEdges();
            update.everything = true;
            update.structural = true;
            update.rects.clear();
            return update;
        }
        update.structural = true;
        // Inserted topics are already handled; an empty list skips the in-place loop.
        nodeRows = QList<qsizetype>();
    }
    // Integer division: with 1000 topics, 251 changed rows trigger a rebuild; with fewer than 4
    // topics, any change does.
    if (nodeRows->size() > map.nodes.size() / 4) {
        // A layout or its undo moves most topics: filling the index afresh (measuring only what
        // changed more than its place) costs less than moving each entry from cell to cell.
        rebuildTopics(frameOf, &before);
        // If the edges are the same rows with no edit, only their bounds follow the moved topics;
        // otherwise links are rebuilt too.
        if (const std::optional<QList<qsizetype>> edgeRows = changedRows(before.edges, map.edges);
            edgeRows && edgeRows->isEmpty()) {
            reindexEdgeBounds();
        } else {
            rebuildEdges();
            update.structural = true;
        }
        update.everything = true;
        update.rects.clear();
        return update;
    }
    // Each changed row keeps or measures its frame. Rows past the old size are new topics, which
    // is a structural change.
    for (qsizetype row : *nodeRows) {
        const Node &n = map.nodes.at(row);
        const QRectF old = m_topics.bounds(row);
        const std::optional<QRectF> kept
            = row < before.nodes.size() ? keptFrame(before.nodes.at(row), old, n) : std::nullopt;
        const QRectF now = kept ? *kept : frameOf(n);
        if (row >= before.nodes.size())
            update.structural = true;
        if (old != now) {
            m_topics.set(row, now);
            moved.insert(n.id);
        }
        // ensureSlot gives appended rows a slot. Both the old and the new area are marked.
        m_nodeSlot.insert(n.id, m_topics.ensureSlot(row));
        update.rects << withMargin(old, topicMarkMargin) << withMargin(now, topicMarkMargin);
    }

    std::optional<QList<qsizetype>> edgeRows = changedRows(before.edges, map.edges);
    QSet<qsizetype> edgeRowsToIndex;
    if (!edgeRows) {
        const std::optional<RowMoves> moves = rowMoves(before.edges, map.edges);
        if (!moves || !moveEdgeRows(*moves, before, update, edgeRowsToIndex)) {
            rebuildEdges();
            update.everything = true;
            update.structural = true;
            update.rects.clear();
            return update;
        }
        update.structural = true;
        edgeRows = QList<qsizetype>();
    }
    for (qsizetype row : *edgeRows)
        edgeRowsToIndex.insert(row);
    // Each edited edge is unlinked by its old ends and relinked by its new ones. The parents at
    // both its old and new from ends are redrawn.
    for (qsizetype row : *edgeRows) {
        if (row < before.edges.size())
            unlinkEdge(row, before.edges.at(row));
        linkEdge(row);
        update.structural = true;
        if (row < before.edges.size())
            markParentArea(before.edges.at(row), update);
        markParentArea(map.edges.at(row), update);
    }
    // Runs after all linking, so edges of moved topics are found by their current ends.
    for (const QUuid &id : moved) {
        for (qsizetype slot : m_edgesOf.value(id))
            edgeRowsToIndex.insert(m_edges.rowOfSlot(slot));
    }
    for (qsizetype row : edgeRowsToIndex) {
        // Marks the edge's bounds before and after re-indexing.
        update.rects << m_edges.bounds(row);
        indexEdge(row);
        update.rects << m_edges.bounds(row);
    }
    if (!moved.isEmpty()) {
        // Relationships follow their topics.
        for (const Relationship &r : map.relationships) {
            if (moved.contains(r.from) || moved.contains(r.to)) {
                update.everything = true;
                break;
            }
        }
    }
    // Drops the null and NaN areas left by unindexed items.
    update.rects.removeIf([](const QRectF &r) { return r.isNull() || !r.isValid(); });
    if (update.rects.size() > maxRects)
        update.everything = true;
    // Whenever everything is set, rects is left empty.
    if (update.everything)
        update.rects.clear();
    return update;
}
