#pragma once

class MindMapViewModel;

// What an edit refused for naming only missing things still does: it drops the missing ids from
// the selection, so no command stays enabled for things that are gone.
namespace SelectionPruning {

// Removes from the editor's selection every topic, edge and region id that names nothing in its
// map. Only a selection that changes is published; nothing else is touched (no snapshot, no
// dirty mark).
void dropMissing(MindMapViewModel &editor);

} // namespace SelectionPruning
