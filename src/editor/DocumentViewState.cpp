/*
 * Resets each part of the editor's per-document view state to its empty value, one setter per
 * part, touching only the parts that are not already empty.
 */
#include "editor/DocumentViewState.h"

#include "editor/MindMapViewModel.h"

namespace DocumentViewState {

void clear(MindMapViewModel &editor)
{
    if (editor.isPresentationMode())
        editor.setPresentationMode(false);
    // The mode flag and a chosen source are cleared together whenever either is set, so no source
    // outlasts the mode.
    if (editor.isEdgeCreationMode() || !editor.edgeCreationSourceID().isNull()) {
        editor.setEdgeCreationMode(false);
        editor.setEdgeCreationSourceID({});
    }
    // The search is cleared as a group, and the index goes back to 0 so it does not point past an
    // empty result list.
    if (editor.isSearching() || !editor.searchQuery().isEmpty() || !editor.searchResultIDs().isEmpty()) {
        editor.setSearching(false);
        editor.setSearchQuery(QString());
        editor.setSearchResultIDs({});
        editor.setSearchResultIndex(0);
    }
    if (editor.activeLens() != MindMapViewModel::FocusLens::none)
        editor.setActiveLens(MindMapViewModel::FocusLens::none);
    if (!editor.quickLookNodeID().isNull())
        editor.setQuickLookNodeID({});
    if (!editor.collapsedNodeIDs().isEmpty())
        editor.setCollapsedNodeIDs(OrderedIdSet());
    if (!editor.selectedNodeIDs().isEmpty())
        editor.setSelectedNodeIDs(OrderedIdSet());
    if (!editor.selectedEdgeIDs().isEmpty())
        editor.setSelectedEdgeIDs(OrderedIdSet());
    if (!editor.selectedRegionID().isNull())
        editor.setSelectedRegionID({});
}

} // namespace DocumentViewState
