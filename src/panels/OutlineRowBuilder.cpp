#include "panels/OutlineRowBuilder.h"

#include "editor/MindMapViewModel.h"
#include "panels/OutlineTitleOrder.h"

#include <QHash>
#include <QSet>

namespace {

struct Child
{
    QUuid id;
    qsizetype index = -1;
};

// One walk over the rows below a starting row, keeping the ids of the rows above the current
// one (the row's visited ids) as a counted set: a topic that is its own child stands twice on
// its path.
class RowWalk
{
public:
    RowWalk(const MindMapViewModel &editor, const OutlineExpansion &expansion, QList<OutlineRow> &out)
        : m_editor(editor)
        , m_info(editor.treeInfo())
        , m_expansion(expansion)
        , m_out(out)
    {
    }

    // Appends the row of a topic with the current path above it, then every row below it.
    void appendBranch(const QUuid &id, qsizetype index, int depth, quint64 parentKey)
    {
        QList<Child> children;
        m_out.append(makeRow(id, index, depth, parentKey, children));
        const OutlineRow row = m_out.constLast();
        if (row.hasChildren && row.expanded)
            appendBelow(row, std::move(children));
    }

    // Appends the rows below row as if it were expanded; the path above row is set.
    void appendBelowRow(const OutlineRow &row)
    {
        QList<Child> children = listedChildren(row.id);
        if (!children.isEmpty())
            appendBelow(row, std::move(children));
    }

    // Appends the rows below row, whose listed children are given; the path above row is set.
    void appendBelow(const OutlineRow &row, QList<Child> children)
    {
        struct Frame
        {
            QList<Child> children;
            qsizetype next = 0;
            int depth = 0;
            quint64 key = 0;
        };
        QList<Frame> stack;
        push(row.id);
        stack.append({ std::move(children), 0, row.depth + 1, row.pathKey });
        while (!stack.isEmpty()) {
            Frame &top = stack.last();
            if (top.next == top.children.size()) {
                stack.removeLast();
                pop();
                continue;
            }
            const Child child = top.children.at(top.next++);
            QList<Child> grandChildren;
            m_out.append(makeRow(child.id, child.index, top.depth, top.key, grandChildren));
            const OutlineRow &made = m_out.constLast();
            if (made.hasChildren && made.expanded) {
                push(made.id);
                stack.append({ std::move(grandChildren), 0, made.depth + 1, made.pathKey });
            }
        }
    }

    void push(const QUuid &id)
    {
        ++m_onPath[id];
        m_path.append(id);
    }
    void pop()
    {
        const QUuid id = m_path.takeLast();
        if (--m_onPath[id] == 0)
            m_onPath.remove(id);
    }

private:
    OutlineRow makeRow(const QUuid &id, qsizetype index, int depth, quint64 parentKey, QList<Child> &children)
    {
        OutlineRow row;
        row.id = id;
        row.nodeIndex = index;
        row.depth = depth;
        row.pathKey = OutlineExpansion::childKey(parentKey, id);
        children = listedChildren(id);
        row.hasChildren = !children.isEmpty();
        row.expanded = !m_expansion.isCollapsed(row.pathKey, [&] { return m_path + QList<QUuid> { id }; });
        return row;
    }

    // The children a row of this topic lists: in edge order, each once, none already on the
    // path above the row, none without a topic.
    QList<Child> listedChildren(const QUuid &id) const
    {
        const auto found = m_info.children.constFind(id);
        if (found == m_info.children.cend())
            return {};
        const QList<QUuid> &ids = *found;
        QList<Child> listed;
        listed.reserve(ids.size());
        QSet<QUuid> seen;
        const bool manyChildren = ids.size() > 8;
        for (const QUuid &c : ids) {
            if (m_onPath.contains(c))
                continue;
            if (manyChildren ? seen.contains(c)
                             : std::any_of(listed.cbegin(), listed.cend(), [&](const Child &l) { return l.id == c; }))
                continue;
            const qsizetype index = m_editor.indexOfNode(c);
            if (index < 0)
                continue;
            if (manyChildren)
                seen.insert(c);
            listed.append({ c, index });
        }
        return listed;
    }

    const MindMapViewModel &m_editor;
    const TreeInfo &m_info;
    const OutlineExpansion &m_expansion;
    QList<OutlineRow> &m_out;
    QHash<QUuid, int> m_onPath;
    QList<QUuid> m_path;
};

} // namespace

namespace OutlineRowBuilder {

QList<OutlineRow> build(const MindMapViewModel &editor, const OutlineExpansion &expansion)
{
    QList<OutlineRow> rows;
    rows.reserve(editor.mindMap().nodes.size());
    RowWalk walk(editor, expansion, rows);
    for (const QUuid &root : OutlineTitleOrder::sortedRoots(editor)) {
        const qsizetype index = editor.indexOfNode(root);
        if (index >= 0)
            walk.appendBranch(root, index, 0, 0);
    }
    return rows;
}

QList<OutlineRow> rowsBelow(
    const MindMapViewModel &editor, const OutlineExpansion &expansion, const QList<OutlineRow> &rows, qsizetype at)
{
    QList<OutlineRow> below;
    RowWalk walk(editor, expansion, below);
    const QList<QUuid> path = pathOf(rows, at);
    for (qsizetype i = 0; i + 1 < path.size(); ++i)
        walk.push(path.at(i));
    walk.appendBelowRow(rows.at(at));
    return below;
}

QList<QUuid> pathOf(const QList<OutlineRow> &rows, qsizetype at)
{
    QList<QUuid> path { rows.at(at).id };
    int depth = rows.at(at).depth;
    for (qsizetype i = at - 1; i >= 0 && depth > 0; --i) {
        if (rows.at(i).depth == depth - 1) {
            path.prepend(rows.at(i).id);
            --depth;
        }
    }
    return path;
}

qsizetype endOfBranch(const QList<OutlineRow> &rows, qsizetype at)
{
    qsizetype end = at + 1;
    while (end < rows.size() && rows.at(end).depth > rows.at(at).depth)
        ++end;
    return end;
}

} // namespace OutlineRowBuilder
