#pragma once

#include "canvas/SpatialGrid.h"

#include "model/MindMap.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QUuid>

#include <functional>

// The canvas's copy of the map it last drew, with spatial indexes of topic frames and edge bounds.
// Each sync compares the new map with that copy through their shared storage, so an edit that
// copied one topic re-indexes that topic and its edges alone, and says which canvas areas changed.
class CanvasSceneIndex
{
public:
    // Extra canvas points around a topic's frame that its marks, shadow and handle may cover.
    static constexpr double topicMarkMargin = 26;

    // A topic's box in canvas points; asked from several threads at once while a map opens.
    using FrameOf = std::function<QRectF(const Node &)>;

    struct Update
    {
        bool everything = false; // redraw the whole view
        QList<QRectF> rects; // otherwise these canvas areas
        bool structural = false; // topics or edges were added, removed or reordered
    };

    // Brings the index up to date with map; with rebuild, forgets what it had (frames depend on
    // something outside the map that changed).
    Update sync(const MindMap &map, const FrameOf &frameOf, bool rebuild = false);

    const MindMap &map() const { return m_map; }
    bool isBuilt() const { return m_built; }
    const SpatialGrid &topics() const { return m_topics; }
    const SpatialGrid &edges() const { return m_edges; }
    // The row of the topic with this id (the last one, as the editor's index), or -1.
    qsizetype rowOfNode(const QUuid &id) const { return m_topics.rowOfSlot(m_nodeSlot.value(id, -1)); }
    const Node *node(const QUuid &id) const;
    // The row of the edge with this id, or -1.
    qsizetype rowOfEdge(const QUuid &id) const { return m_edges.rowOfSlot(m_edgeSlot.value(id, -1)); }
    const Edge *edge(const QUuid &id) const;
    // Sets the frames of these topics anew (their look changed outside the map, e.g. editing);
    // returns the canvas areas to redraw.
    QList<QRectF> refreshTopics(const QList<QUuid> &ids, const FrameOf &frameOf);
    // Rows of the edges that start or end at the topic.
    QList<qsizetype> edgesOfNode(const QUuid &id) const;
    QRectF topicFrame(qsizetype row) const { return m_topics.bounds(row); }

    // Bounds of an edge's drawing between two centres (curve, width and arrow head).
    static QRectF edgeBounds(const Edge &edge, Point from, Point to, const HierarchicalConfig &sizing);

private:
    // Indexes every topic of the map anew; with a previous map (whose rows the index still holds),
    // a topic found there unchanged keeps the frame measured then, so that removing or reordering
    // topics measures none of the others.
    void rebuildTopics(const FrameOf &frameOf, const MindMap *previous = nullptr);
    void reindexEdgeBounds(); // the edges' bounds afresh, their rows and links as they are
    void rebuildEdges();
    void indexEdge(qsizetype row);
    void linkEdge(qsizetype row);
    void unlinkEdge(qsizetype row, const Edge &edge);
    // Rows of list `now` that differ from `before`, or nothing when the change is not in place.
    template <typename T>
    static std::optional<QList<qsizetype>> changedRows(const SharedList<T> &before, const SharedList<T> &now);

    // How the rows of a list moved when an edit only removed elements, or only inserted new ones,
    // every other element staying the very same object in the same order (a deletion and its undo).
    struct RowMoves
    {
        QList<qsizetype> newRowOfOld; // -1: removed
        QList<qsizetype> inserted; // rows of the new list
    };
    template <typename T>
    static std::optional<RowMoves> rowMoves(const SharedList<T> &before, const SharedList<T> &now);
    // Follow such moves without indexing the unchanged items again; false (nothing done) when ids
    // repeat, which a rebuild alone resolves as the editor does.
    bool moveTopicRows(const RowMoves &moves, const MindMap &before, const FrameOf &frameOf, Update &update,
        QSet<QUuid> &touched);
    bool moveEdgeRows(const RowMoves &moves, const MindMap &before, Update &update, QSet<qsizetype> &toIndex);
    // A parent that gains or loses a child shows or hides its collapse button: its area is redrawn.
    void markParentArea(const Edge &edge, Update &update) const;

    MindMap m_map;
    bool m_built = false;
    SpatialGrid m_topics;
    SpatialGrid m_edges;
    // Keyed by the grids' slots, which stay with their items while rows shift: a deletion or an
    // insertion renumbers the grids' two arrays, not these tables.
    QHash<QUuid, qsizetype> m_nodeSlot;
    QHash<QUuid, QList<qsizetype>> m_edgesOf; // edge slots
    QHash<QUuid, qsizetype> m_edgeSlot;
};
