/*
 * Builds the palette's CommandItem list and narrows it for display. Fixed commands come from a
 * static table and take their shortcut text from ShortcutText when they name a key. Theme commands
 * are made from Theme values, with "theme_" plus the theme's id as their action key. allCommands
 * appends the theme commands after the fixed ones, with the themes stably sorted by category rank;
 * filtered and then visible narrow that list. Each call makes fresh ids with QUuid::createUuid, so
 * two builds of the same table never share ids.
 */
#include "panels/CommandTable.h"

#include "editor/CommandKeys.h"
#include "editor/CommandNames.h"
#include "widgets/ShortcutText.h"

#include "model/Theme.h"

#include <algorithm>

namespace {

// One compile-time entry. Its UTF-8 literals become QStrings in fixedCommands.
struct FixedCommand
{
    const char *title;
    const char *subtitle;
    const char *icon;
    const QString *keys; // the name of its key in the table of keys; none when null
    const char *actionKey;
};

// The keys are those the menus show, shown as the menus show them.
using namespace CommandNames;
// The table order is the order the fixed commands are listed and filtered in.
constexpr FixedCommand fixed[] = {
    { "AI Generate Map", "Generate map from prompt", "sparkles", &aiGenerate, "aiGenerate" },
    { "AI Chat", "Chat about your map", "bubble.left.and.text.bubble.right", &toggleAIChat, "aiChat" },
    { "AI Expand Node", "Expand selected node with AI", "sparkles", nullptr, "aiExpand" },
    { "New Document", "Start a blank map", "doc.badge.plus", &newDocument, "newDocument" },
    { "New Topic", "Create a new node", "plus.circle", &createNode, "newNode" },
    { "New Branch", "Create connection", "arrow.right", &createEdge, "newEdge" },
    { "Duplicate", "Duplicate selection", "doc.on.doc", &duplicateSelection, "duplicate" },
    { "Delete", "Delete selection", "trash", &CommandKeys::deleteSelection, "delete" },
    { "Zoom to Fit", "Fit all nodes in view", "arrow.up.left.and.arrow.down.right", &zoomToFit, "zoomToFit" },
    { "Search", "Find nodes", "magnifyingglass", &toggleSearch, "search" },
    { "Toggle Outline", "Show/hide outline", "list.bullet.indent", &toggleOutline, "outline" },
    { "Presentation Mode", "Step through nodes", "play.rectangle", &togglePresentation, "presentation" },
    { "Recolor by Branch", "Auto-color each branch with its own hue", "paintbrush.pointed", nullptr, "recolorBranch" },
    { "Recolor by Theme", "Reset to theme colors (depth-shaded)", "paintpalette", nullptr, "recolorTheme" },
    { "Tree Layout", "Horizontal tree", "arrow.right.to.line", nullptr, "layoutTree" },
    { "Vertical Layout", "Top-down tree", "arrow.down.to.line", nullptr, "layoutVertical" },
    { "Radial Layout", "Centered radial", "circle.dotted", nullptr, "layoutRadial" },
    { "L/R Layout", "Balanced tree", "arrow.left.and.right", nullptr, "layoutLR" },
    { "Org Chart", "Corporate hierarchy", "person.3", nullptr, "layoutOrg" },
    { "Collapse", "Collapse selected branch", "chevron.right", &collapseNode, "collapse" },
    { "Expand", "Expand selected branch", "chevron.down", &expandNode, "expand" },
    { "Undo", "Undo last action", "arrow.uturn.backward", &undo, "undo" },
    { "Redo", "Redo last action", "arrow.uturn.forward", &redo, "redo" },
    { "Save", "Save document", "square.and.arrow.down", &saveDocument, "save" },
    { "Open", "Open document", "folder", &openDocument, "open" },
};

// Custom themes are recognised by this id prefix alone, whatever their category field says.
bool isCustomId(const QString &themeId)
{
    return themeId.startsWith(QLatin1String("custom_"));
}

// Themes with custom ids rank 2. Any other theme ranks by the integer value of its category, so
// ties in the sort follow those values.
int categoryRank(const Theme &theme)
{
    return isCustomId(theme.id) ? 2 : int(theme.category);
}

QString categoryLabel(const Theme &theme)
{
    // Custom ids are labelled "Custom" before the category is consulted.
    if (isCustomId(theme.id))
        return QStringLiteral("Custom");
    switch (theme.category) {
    case ThemeCategory::classic:
        return QStringLiteral("Classic");
    case ThemeCategory::vibrant:
        return QStringLiteral("Vibrant");
    case ThemeCategory::custom:
        break;
    }
    // Reached by the custom category, and by any category value the switch does not name.
    return QStringLiteral("Custom");
}

} // namespace

namespace CommandTable {

QList<CommandItem> fixedCommands()
{
    QList<CommandItem> items;
    items.reserve(std::size(fixed));
    for (const FixedCommand &c : fixed)
        items.append(
            { QUuid::createUuid(), QString::fromUtf8(c.title), QString::fromUtf8(c.subtitle), QString::fromUtf8(c.icon),
                c.keys ? ShortcutText::ofCommand(*c.keys) : QString(), QString::fromUtf8(c.actionKey) });
    return items;
}

CommandItem themeCommand(const Theme &theme)
{
    // For example, a classic theme named Ocean with id ocean gives the title "Theme: Ocean", the
    // subtitle "Classic theme" and the action key "theme_ocean".
    return { QUuid::createUuid(), QStringLiteral("Theme: ") + theme.name,
        categoryLabel(theme) + QStringLiteral(" theme"), QStringLiteral("paintpalette"), QString(),
        QStringLiteral("theme_") + theme.id };
}

QList<CommandItem> allCommands(const QList<Theme> &themes)
{
    QList<CommandItem> items = fixedCommands();
    // Sorting a copy leaves the caller's list in its own order.
    QList<Theme> sorted = themes;
    // The sort is stable, so themes keep the store's order within a rank. For example, custom_a
    // (rank 2), B (0), C (1), D (0) becomes B, D, C, custom_a.
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const Theme &a, const Theme &b) { return categoryRank(a) < categoryRank(b); });
    for (const Theme &theme : sorted)
        items.append(themeCommand(theme));
    return items;
}

QList<CommandItem> filtered(const QList<CommandItem> &commands, const QString &query)
{
    // Only an exactly empty query short-circuits. A space still has to appear in a title or
    // subtitle to match.
    if (query.isEmpty())
        return commands;
    QList<CommandItem> matches;
    for (const CommandItem &item : commands)
        if (item.title.contains(query, Qt::CaseInsensitive) || item.subtitle.contains(query, Qt::CaseInsensitive))
            matches.append(item);
    return matches;
}

QList<CommandItem> visible(const QList<CommandItem> &commands)
{
    // Clamping to the size means a short list comes back whole. For example, 40 matches give the
    // first 15, and 9 give all 9.
    return commands.mid(0, std::min(commands.size(), visibleLimit));
}

} // namespace CommandTable
