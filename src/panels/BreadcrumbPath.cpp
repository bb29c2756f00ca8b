#include "panels/BreadcrumbPath.h"

#include "editor/MindMapViewModel.h"

#include <QSet>

namespace BreadcrumbPath {

QList<Crumb> of(const MindMapViewModel &editor)
{
    if (editor.selectedNodeIDs().isEmpty())
        return {};
    const TreeInfo &info = editor.treeInfo();
    QList<Crumb> path;
    QSet<QUuid> walked;
    QUuid current = editor.selectedNodeIDs().first();
    while (true) {
        walked.insert(current);
        if (const std::optional<Node> node = editor.nodeWithID(current))
            path.prepend({ node->id, node->title });
        const auto parent = info.parent.constFind(current);
        if (parent == info.parent.cend() || walked.contains(*parent))
            break;
        current = *parent;
    }
    return path;
}

} // namespace BreadcrumbPath
