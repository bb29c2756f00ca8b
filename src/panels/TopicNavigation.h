#pragma once

#include <QUuid>

class MindMapViewModel;

// Going to a topic from a panel (an outline row, a breadcrumb crumb): the topic becomes the
// only selected topic, no edge stays selected, and the canvas is centred on the topic at the
// current zoom. No undo step; the map is not changed.
namespace TopicNavigation {

void goTo(MindMapViewModel &editor, const QUuid &id);

} // namespace TopicNavigation
