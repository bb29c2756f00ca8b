#include "panels/BreadcrumbPath.h"

#include "editor/MindMapViewModel.h"

#include <QSet>

namespace BreadcrumbPath {

namespace {

// The ids from the first selected topic up its parents, the selected one first.
QList<QUuid> walkUp(const MindMapViewModel &editor)
{
    const TreeInfo &info = editor.treeInfo();
    QList<QUuid> ids { editor.selectedNodeIDs().first() };
    // Without a loop the walk takes at most one step per parent entry; only a walk that takes
    // more needs to remember where it has been.
    const qsizetype plainSteps = info.parent.size() + 1;
    QSet<QUuid> walked;
    while (true) {
        const auto parent = info.parent.constFind(ids.last());
        if (parent == info.parent.cend())
            break;
        if (ids.size() >= plainSteps) {
            if (walked.isEmpty())
                walked = QSet<QUuid>(ids.cbegin(), ids.cend());
            if (walked.contains(*parent))
                break;
            walked.insert(*parent);
        } else if (*parent == ids.first() || *parent == ids.last()) {
            break; // the common short loops end at once
        }
        ids.append(*parent);
    }
    if (!walked.isEmpty()) {
        // The walk went round a loop: it ends before the first id it met again.
        QSet<QUuid> seen;
        for (qsizetype i = 0; i < ids.size(); ++i)
            if (seen.contains(ids.at(i))) {
                ids.resize(i);
                break;
            } else {
                seen.insert(ids.at(i));
            }
    }
    return ids;
}

Crumb crumbOf(const MindMapViewModel &editor, qsizetype index)
{
    const Node &node = editor.mindMap().nodes.at(index);
    return { node.id, node.title };
}

} // namespace

QList<Crumb> of(const MindMapViewModel &editor)
{
    return shortened(editor, std::numeric_limits<qsizetype>::max());
}

QList<Crumb> shortened(const MindMapViewModel &editor, qsizetype most)
{
    if (editor.selectedNodeIDs().isEmpty())
        return {};
    most = std::max<qsizetype>(3, most);
    const QList<QUuid> ids = walkUp(editor); // deepest first
    QList<Crumb> deep; // deepest first, up to `most`
    qsizetype next = 0;
    for (; next < ids.size() && deep.size() < most; ++next)
        if (const qsizetype i = editor.indexOfNode(ids.at(next)); i >= 0)
            deep.append(crumbOf(editor, i));
    // The topmost topic above those, if any: the path is then too long for the room.
    qsizetype root = -1;
    for (qsizetype k = ids.size(); root < 0 && k-- > next;)
        root = editor.indexOfNode(ids.at(k));
    if (root < 0) {
        std::reverse(deep.begin(), deep.end());
        return deep;
    }
    // The root, a gap that goes to the deepest topic left out, and the deepest crumbs.
    QList<Crumb> path { crumbOf(editor, root), { deep.at(most - 2).id, QStringLiteral("…"), true } };
    for (qsizetype i = most - 2; i-- > 0;)
        path.append(deep.at(i));
    return path;
}

} // namespace BreadcrumbPath
