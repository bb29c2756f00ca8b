/*
 * Selects only the given topic, clears any selected edges, then centres the canvas on that topic.
 */
#include "panels/TopicNavigation.h"

#include "editor/MindMapViewModel.h"

namespace TopicNavigation {

void goTo(MindMapViewModel &editor, QUuid id)
{
    editor.setSelectedNodeIDs(OrderedIdSet { id });
    editor.setSelectedEdgeIDs({});
    editor.centerOnNode(id);
}

} // namespace TopicNavigation
