/*
 * Builds new topics from pasted text: one topic from the whole text, a flat list of children, or
 * an indented outline. It takes the kept lines from SmartPasteText and saves one undo state. It
 * then adds every topic and its edge to a single copy of the map and commits that copy with
 * commitWithAppendedNodes. Positions come from the anchor's position or a fixed origin, and styles
 * from the theme's colour set for each new topic's depth. The new topics become the selection, and
 * the document is marked dirty.
 */
#include "editor/MindMapViewModel.h"
#include "editor/SmartPasteText.h"

#include <QHash>

namespace {

constexpr double pasteDistance = 180;
constexpr double pasteLineSpacing = 60;
constexpr Point pasteOrigin { 400, 300 };

int indentationOf(const QString &line)
{
    // Spaces and tabs each count as one unit of indentation.
    int n = 0;
    while (n < line.size() && (line.at(n) == QLatin1Char(' ') || line.at(n) == QLatin1Char('\t')))
        ++n;
    return n;
}

QString outlineTitle(const QString &trimmed)
{
    // "- Milk" becomes "Milk"; a line without the "- " prefix is kept whole.
    return trimmed.startsWith(QLatin1String("- ")) ? trimmed.mid(2) : trimmed;
}

} // namespace

Point MindMapViewModel::pastePosition(const QUuid &anchor) const
{
    if (const std::optional<Node> n = nodeWithID(anchor))
        return { n->position.x + pasteDistance, n->position.y };
    return pasteOrigin;
}

Point MindMapViewModel::childPosition(const QUuid &anchor, qsizetype index) const
{
    const double i = double(index);
    if (const std::optional<Node> n = nodeWithID(anchor))
        return { n->position.x + pasteDistance, n->position.y + pasteLineSpacing * i - pasteLineSpacing };
    // Without an anchor, the column starts at the origin itself, so index 1 goes to (400,360).
    return { pasteOrigin.x, pasteOrigin.y + pasteLineSpacing * i };
}

void MindMapViewModel::smartPaste(const QString &text, SmartPasteMode mode, const QUuid &parent)
{
    const QStringList lines = SmartPasteText::keptLines(text);
    // Text with no kept lines is refused before the undo snapshot.
    if (lines.isEmpty())
        return refuseEdit();
    saveUndoState(false);
    QUuid anchor = parent.isNull() ? m_selectedNodeIDs.first() : parent;
    if (!hasNode(anchor))
        anchor = QUuid(); // a stale anchor (deleted, or undone away) would leave a dangling edge

    // The whole paste is built on one copy and written once, however long the text.
    MindMap map = m_mindMap;
    // Every topic from this index onward is one this paste appended.
    const qsizetype firstNew = map.nodes.size();
    QHash<int, NodeStyle> styles; // the theme lookup once per depth, not once per line
    const auto styleFor = [&](int depth) {
        auto it = styles.constFind(depth);
        if (it == styles.cend())
            it = styles.insert(depth, nodeStyleForDepth(depth));
        return *it;
    };
    // What the tree information would say of each topic this paste creates, were it rebuilt
    // after every line: its depth, and whether a root reaches it (below a topic that no root
    // reaches, every depth is 0). The anchor's come from the map.
    struct Placed
    {
        int depth = 0;
        bool reached = true;
        Point at;
    };
    QHash<QUuid, Placed> created;
    const auto placedOf = [&](const QUuid &id) {
        if (const auto it = created.constFind(id); it != created.cend())
            return *it;
        const TreeInfo &tree = treeInfo();
        const int depth = tree.depth.value(id, 0);
        // An existing topic's depth comes from the tree information; a depth of 0 counts as
        // reached only for a root.
        return Placed { depth, depth > 0 || tree.roots.contains(id), Point() };
    };
    const auto depthOf = [&](const QUuid &id) { return placedOf(id).depth; };
    const auto childAt = [&](const QUuid &of, qsizetype index) {
        const auto it = created.constFind(of);
        if (it == created.cend())
            return childPosition(of, index);
        // A child of a topic made by this paste is placed from that topic's recorded position,
        // because m_mindMap does not hold the new topic yet.
        return Point(it->at.x + pasteDistance, it->at.y + pasteLineSpacing * double(index) - pasteLineSpacing);
    };
    OrderedIdSet selection;
    const auto add = [&](const QString &title, Point at, const NodeStyle &style, const QUuid &from) {
        Node topic = Node::make(title, at, style);
        Placed placed { 0, true, at };
        if (!from.isNull()) {
            const Placed parent = placedOf(from);
            // Under an unreached parent, the new topic stays at depth 0 and unreached; otherwise
            // it sits one level deeper than its parent.
            placed = Placed { parent.reached ? parent.depth + 1 : 0, parent.reached, at };
            map.edges.append(makeThemedEdge(from, topic.id));
        }
        created.insert(topic.id, placed);
        selection.insert(topic.id);
        map.nodes.append(std::move(topic));
    };

    switch (mode) {
    case SmartPasteMode::singleNode:
        // This mode uses the whole trimmed text, not the kept lines, and always the default style.
        add(text.trimmed(), pastePosition(anchor), NodeStyle::defaultStyle(), anchor);
        break;
    case SmartPasteMode::multipleNodes: {
        // Every line gets the style for one level below the anchor (depth 1 without an anchor).
        // Each hangs from the anchor, or stands alone when the anchor is null.
        const int depth = anchor.isNull() ? 0 : depthOf(anchor);
        for (qsizetype i = 0; i < lines.size(); ++i)
            add(lines.at(i).trimmed(), childPosition(anchor, i), styleFor(depth + 1), anchor);
        break;
    }
    case SmartPasteMode::nestedOutline: {
        QList<std::pair<QUuid, int>> stack; // candidate parents with their indentation
        if (!anchor.isNull())
            stack.append({ anchor, -1 });
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const QString &line = lines.at(k);
            const int indentation = indentationOf(line);
            // Every candidate indented as deep as this line or deeper is popped, but the bottom
            // entry never is. With an anchor, every line therefore hangs at least from the anchor;
            // without one, later lines hang below the first line's topic.
            while (stack.size() > 1 && stack.last().second >= indentation)
                stack.removeLast();
            const QUuid from = stack.isEmpty() ? QUuid() : stack.last().first;
            const int parentDepth = from.isNull() ? 0 : depthOf(from);
            // A line with no parent goes into the origin column at its own line index.
            const Point at = from.isNull() ? childPosition(QUuid(), k) : childAt(from, k);
            add(outlineTitle(line.trimmed()), at, styleFor(parentDepth + 1), from);
            // The topic just added is the last one in selection, so it becomes the candidate
            // parent for more deeply indented lines that follow.
            stack.append({ selection.toList().last(), indentation });
        }
        break;
    }
    }
    map.updatedAt = now();
    commitWithAppendedNodes(std::move(map), firstNew);
    setSelectedNodeIDs(std::move(selection));
    setDirty(true);
}
