#pragma once

class MindMapViewModel;

// The selection holds only what the map holds: every change of the map and every refused edit
// drops the ids that are gone, so no command stays enabled for things that are gone.
namespace SelectionPruning {

// Removes from the editor's selection every topic, edge and region id that names nothing in its
// map; an edge selection holding an id of no edge (a relationship's, say) loses it too. Only a
// selection that changes is published; nothing else is touched (no snapshot, no dirty mark).
void dropMissing(MindMapViewModel &editor);

} // namespace SelectionPruning
