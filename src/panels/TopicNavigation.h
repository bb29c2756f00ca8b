#pragma once

#include <QUuid>

class MindMapViewModel;

// Going to a topic from a panel (an outline row, a breadcrumb crumb): the topic becomes the
// only selected topic, no edge stays selected, and the canvas is centred on the topic at the
// current zoom. No undo step; the map is not changed. The id is taken by value: callers pass ids
// held by views that the selection change rebuilds.
namespace TopicNavigation {

void goTo(MindMapViewModel &editor, QUuid id);

} // namespace TopicNavigation
