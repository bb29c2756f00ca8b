#pragma once

#include <QList>
#include <QString>
#include <QUuid>

class MindMapViewModel;

// One step of the breadcrumb path: a topic's id and title.
struct Crumb
{
    QUuid id;
    QString title;

    friend bool operator==(const Crumb &, const Crumb &) = default;
};

// The chain of topics from a root down to the first selected topic.
namespace BreadcrumbPath {

// Root first, the first selected topic last. Ids without a topic give no crumb but the walk
// follows their parent; the walk ends at a root, or where the parents lead back to an id
// already walked (a loop of edges in a read document).
QList<Crumb> of(const MindMapViewModel &editor);

} // namespace BreadcrumbPath
