#pragma once

#include "ai/AITreeNode.h"
#include "model/Geometry.h"
#include "model/MindMap.h"
#include "model/NodeStyle.h"

#include <QList>
#include <QString>

#include <optional>

class SettingsStore;
struct Theme;

// Turns proposed trees into map content: a whole new themed, laid-out map (convert), or
// sub-topics added to the right of an existing topic (mergeChildren).
struct AITreeConverter
{
    Size canvasSize;
    MindMap::Layout layout = MindMap::Layout::tree;
    std::optional<QString> themeId;
    // Where "defaultTheme" is read when themeId is absent; the process-wide settings when null.
    const SettingsStore *settings = nullptr;

    static constexpr double childOffsetX = 180;
    static constexpr double childSpacingY = 60;
    static constexpr double grandchildSpacingY = 50;

    // A new map holding one topic per tree node, in pre-order, with a link from each parent,
    // placed by the layout algorithm (manual places as tree). Never fails.
    MindMap convert(const AITreeNode &root) const;
    // Appends the children, and their own children, under the topic parentId of map, to its
    // right; deeper levels are dropped. Takes no undo snapshot and lays nothing out.
    void mergeChildren(const QList<AITreeNode> &children, MindMap &map, const QUuid &parentId, int parentDepth) const;

    // themeId, else the stored "defaultTheme", else "corvanta", looked up among the built-in
    // and the stored custom themes (an unknown id gives "corvanta").
    Theme resolveTheme() const;
    // The resolved theme's colours for topics at this depth, rounded, icon size 16.
    NodeStyle nodeStyle(int depth) const;

private:
    static NodeStyle styleFor(const Theme &theme, int depth);
    static Node makeTopic(const AITreeNode &tree, Point position, const NodeStyle &style);
};
