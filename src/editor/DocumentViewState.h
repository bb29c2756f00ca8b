#pragma once

class MindMapViewModel;

// The editor's view state that belongs to the document open in it, not to the window: the
// selection, collapsed topics, quick look, focus lens, presentation, search and a branch being
// drawn.
namespace DocumentViewState {

// Forgets all of it, as before another document takes the open one's place, so nothing of the
// old document stays selected, dimmed, collapsed or presented in the new one. Each part is
// cleared through its own setter, while the old map is still in place, so every change signal
// goes out with a selection that names topics of the map beside it.
void clear(MindMapViewModel &editor);

} // namespace DocumentViewState
