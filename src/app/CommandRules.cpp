/*
 * Pure decision rules with no state of their own: toggling a sidebar tab, Escape's priority chain,
 * and a reader that copies the editor's state into EscapeState flags.
 */
#include "app/CommandRules.h"

#include "editor/MindMapViewModel.h"

namespace CommandRules {

SidebarState afterTabToggle(SidebarState current, SidebarTab requested)
{
    // If the requested tab already shows, the sidebar closes but keeps that tab. {true, aiChat}
    // asked for aiChat gives {false, aiChat}, while asked for outline gives {true, outline}.
    if (current.show && current.tab == requested)
        return { false, current.tab };
    return { true, requested };
}

EscapeAction escapeAction(const EscapeState &state)
{
    // The order of the checks is the priority: branch mode wins over presentation, which wins over
    // Quick Look, and so on.
    if (state.branchMode)
        return EscapeAction::leaveBranchMode;
    if (state.presenting)
        return EscapeAction::leavePresentation;
    if (state.quickLookOpen)
        return EscapeAction::closeQuickLook;
    if (state.searching)
        return EscapeAction::closeSearch;
    if (state.lensActive)
        return EscapeAction::resetLens;
    if (state.topicsOrEdgesSelected)
        return EscapeAction::clearSelection;
    return EscapeAction::ignore;
}

EscapeState escapeStateOf(const MindMapViewModel &editor)
{
    EscapeState state;
    state.branchMode = editor.isEdgeCreationMode();
    state.presenting = editor.isPresentationMode();
    state.quickLookOpen = !editor.quickLookNodeID().isNull();
    state.searching = editor.isSearching();
    state.lensActive = editor.activeLens() != MindMapViewModel::FocusLens::none;
    // Only selected topic or edge ids count; any other selection is not read.
    state.topicsOrEdgesSelected = !editor.selectedNodeIDs().isEmpty() || !editor.selectedEdgeIDs().isEmpty();
    return state;
}

} // namespace CommandRules
