#pragma once

#include "editor/TreeInfo.h"
#include "model/Node.h"

#include <QStringList>
#include <QUuid>

#include <functional>

// The walks over a topic's ancestry and branch that AI requests send along. Both end on
// cycles and on ids without topics, and neither recurses.
namespace AIBranchWalks {

// Finds a topic by id, or nullptr.
using Lookup = std::function<const Node *(const QUuid &)>;

// The titles from the topic's root down to the topic itself. The walk up stops at a parent
// without a topic or at a topic already on the path (a damaged map's edges may form a cycle).
QStringList ancestry(const QUuid &id, const TreeInfo &info, const Lookup &lookup);

// The titles and notes of a branch in pre-order, the topic first, each id visited once; an id
// without a topic adds nothing but its children are still visited.
struct Content
{
    QStringList titles;
    QStringList notes;
};
Content branch(const QUuid &id, const TreeInfo &info, const Lookup &lookup);

} // namespace AIBranchWalks
