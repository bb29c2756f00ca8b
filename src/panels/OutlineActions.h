#pragma once

#include <QUuid>

class MindMapViewModel;

// What the outline's rows do to the map: the commands of a row's context menu.
namespace OutlineActions {

// Selects the topic alone, copies it to the editor's clipboard and pastes the copy.
void duplicate(MindMapViewModel &editor, const QUuid &id);

// Removes this one topic with its edges and relationships after an undo snapshot; its children
// become roots. The topic leaves the selection; other selected topics stay selected, and so do
// the selected edges that still exist.
void remove(MindMapViewModel &editor, const QUuid &id);

} // namespace OutlineActions
