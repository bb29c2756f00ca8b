#pragma once

#include "model/Node.h"

#include <QSet>
#include <QUuid>

class MindMapViewModel;

// The opacity at which the canvas draws a topic: presentation first, then an open search with a
// query, then the focus lens. Built once per frame from the editor state.
class NodeOpacity
{
public:
    static constexpr double dimmed = 0.25;

    explicit NodeOpacity(const MindMapViewModel &viewModel);

    double of(const Node &node) const;

private:
    enum class Rule { presentation, search, none, lens };

    const MindMapViewModel &m_viewModel;
    Rule m_rule = Rule::none;
    QUuid m_presented;
    QSet<QUuid> m_hits;
};
