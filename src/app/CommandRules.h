#pragma once

#include "panels/SidebarTab.h"

class MindMapViewModel;

// The main window's decision rules for commands and the Escape key, as plain functions of the
// state they read, so each table can be checked on its own.
namespace CommandRules {

// The sidebar after a tab command ("toggleOutline", "toggleAIChat") asked for a tab.
struct SidebarState
{
    bool show = true;
    SidebarTab tab = SidebarTab::aiChat;
    friend bool operator==(const SidebarState &, const SidebarState &) = default;
};
// Opens the sidebar on the requested tab, switches an open sidebar to it, and closes the
// sidebar when that tab already shows.
SidebarState afterTabToggle(SidebarState current, SidebarTab requested);

// What Escape does: the first rule that applies.
enum class EscapeAction {
    leaveBranchMode,
    leavePresentation,
    closeQuickLook,
    closeSearch,
    resetLens,
    clearSelection,
    ignore, // passed on
};
struct EscapeState
{
    bool branchMode = false;
    bool presenting = false;
    bool quickLookOpen = false;
    bool searching = false;
    bool lensActive = false;
    bool topicsOrEdgesSelected = false; // a selected region alone does not count
};
EscapeAction escapeAction(const EscapeState &state);
EscapeState escapeStateOf(const MindMapViewModel &editor);

} // namespace CommandRules
