/*
 * Picks one dimming rule when it is built, and then gives each topic its opacity under that rule.
 */
#include "canvas/NodeOpacity.h"

#include "editor/MindMapViewModel.h"

NodeOpacity::NodeOpacity(const MindMapViewModel &vm)
    : m_viewModel(vm)
{
    // Presentation takes precedence, then a search with a non-empty query, then an active lens.
    if (vm.isPresentationMode()) {
        m_rule = Rule::presentation;
        m_presented = vm.currentPresentationNodeID();
    } else if (vm.isSearching() && !vm.searchQuery().isEmpty()) {
        m_rule = Rule::search;
        // The hits are copied into a set for quick lookup on each topic.
        m_hits = QSet<QUuid>(vm.searchResultIDs().cbegin(), vm.searchResultIDs().cend());
    } else if (vm.activeLens() != MindMapViewModel::FocusLens::none) {
        m_rule = Rule::lens;
    }
}

double NodeOpacity::of(const Node &node) const
{
    switch (m_rule) {
    case Rule::presentation:
        // With no presented topic, every topic is dimmed.
        return !m_presented.isNull() && m_presented == node.id ? 1.0 : dimmed;
    case Rule::search:
        return m_hits.contains(node.id) ? 1.0 : dimmed;
    case Rule::none:
        return 1.0;
    case Rule::lens:
        // The lens rule is left to the view model for each topic.
        return m_viewModel.lensOpacity(node);
    }
    return 1.0;
}
