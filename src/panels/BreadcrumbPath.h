#pragma once

#include <QList>
#include <QString>
#include <QUuid>

class MindMapViewModel;

// One step of the breadcrumb path: a topic's id and title. A gap stands for the topics left out
// of a path too deep to show: its id is the deepest of them.
struct Crumb
{
    QUuid id;
    QString title;
    bool gap = false;

    friend bool operator==(const Crumb &, const Crumb &) = default;
};

// The chain of topics from a root down to the first selected topic.
namespace BreadcrumbPath {

// Root first, the first selected topic last. Ids without a topic give no crumb but the walk
// follows their parent; the walk ends at a root, or where the parents lead back to an id
// already walked (a loop of edges in a read document).
QList<Crumb> of(const MindMapViewModel &editor);

// The same path in at most `most` crumbs (at least 3): a longer one keeps its root and its
// deepest crumbs, with a gap between them. Titles are read only for the crumbs kept, so a path
// through a hundred thousand topics costs a walk up their parents.
QList<Crumb> shortened(const MindMapViewModel &editor, qsizetype most);

} // namespace BreadcrumbPath
