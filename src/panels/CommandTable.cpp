#include "panels/CommandTable.h"

#include "model/Theme.h"

#include <algorithm>

namespace {

struct FixedCommand
{
    const char *title;
    const char *subtitle;
    const char *icon;
    const char16_t *shortcut;
    const char *actionKey;
};

// ⇧ U+21E7, ⌘ U+2318, ⌫ U+232B.
constexpr FixedCommand fixed[] = {
    { "AI Generate Map", "Generate map from prompt", "sparkles", u"\u21E7\u2318G", "aiGenerate" },
    { "AI Chat", "Chat about your map", "bubble.left.and.text.bubble.right", u"\u21E7\u2318L", "aiChat" },
    { "AI Expand Node", "Expand selected node with AI", "sparkles", u"", "aiExpand" },
    { "New Document", "Start a blank map", "doc.badge.plus", u"\u2318N", "newDocument" },
    { "New Topic", "Create a new node", "plus.circle", u"\u21E7\u2318N", "newNode" },
    { "New Branch", "Create connection", "arrow.right", u"\u2318E", "newEdge" },
    { "Duplicate", "Duplicate selection", "doc.on.doc", u"\u2318D", "duplicate" },
    { "Delete", "Delete selection", "trash", u"\u232B", "delete" },
    { "Zoom to Fit", "Fit all nodes in view", "arrow.up.left.and.arrow.down.right", u"\u23180", "zoomToFit" },
    { "Search", "Find nodes", "magnifyingglass", u"\u2318F", "search" },
    { "Toggle Outline", "Show/hide outline", "list.bullet.indent", u"\u21E7\u2318O", "outline" },
    { "Presentation Mode", "Step through nodes", "play.rectangle", u"\u21E7\u2318P", "presentation" },
    { "Recolor by Branch", "Auto-color each branch with its own hue", "paintbrush.pointed", u"", "recolorBranch" },
    { "Recolor by Theme", "Reset to theme colors (depth-shaded)", "paintpalette", u"", "recolorTheme" },
    { "Tree Layout", "Horizontal tree", "arrow.right.to.line", u"", "layoutTree" },
    { "Vertical Layout", "Top-down tree", "arrow.down.to.line", u"", "layoutVertical" },
    { "Radial Layout", "Centered radial", "circle.dotted", u"", "layoutRadial" },
    { "L/R Layout", "Balanced tree", "arrow.left.and.right", u"", "layoutLR" },
    { "Org Chart", "Corporate hierarchy", "person.3", u"", "layoutOrg" },
    { "Collapse", "Collapse selected branch", "chevron.right", u"\u2318[", "collapse" },
    { "Expand", "Expand selected branch", "chevron.down", u"\u2318]", "expand" },
    { "Undo", "Undo last action", "arrow.uturn.backward", u"\u2318Z", "undo" },
    { "Redo", "Redo last action", "arrow.uturn.forward", u"\u21E7\u2318Z", "redo" },
    { "Save", "Save document", "square.and.arrow.down", u"\u2318S", "save" },
    { "Open", "Open document", "folder", u"\u2318O", "open" },
};

bool isCustomId(const QString &themeId)
{
    return themeId.startsWith(QLatin1String("custom_"));
}

int categoryRank(const Theme &theme)
{
    return isCustomId(theme.id) ? 2 : int(theme.category);
}

QString categoryLabel(const Theme &theme)
{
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
    return QStringLiteral("Custom");
}

} // namespace

namespace CommandTable {

QList<CommandItem> fixedCommands()
{
    QList<CommandItem> items;
    items.reserve(std::size(fixed));
    for (const FixedCommand &c : fixed)
        items.append({ QUuid::createUuid(), QString::fromUtf8(c.title), QString::fromUtf8(c.subtitle),
            QString::fromUtf8(c.icon), QString::fromUtf16(c.shortcut), QString::fromUtf8(c.actionKey) });
    return items;
}

CommandItem themeCommand(const Theme &theme)
{
    return { QUuid::createUuid(), QStringLiteral("Theme: ") + theme.name,
        categoryLabel(theme) + QStringLiteral(" theme"), QStringLiteral("paintpalette"), QString(),
        QStringLiteral("theme_") + theme.id };
}

QList<CommandItem> allCommands(const QList<Theme> &themes)
{
    QList<CommandItem> items = fixedCommands();
    QList<Theme> sorted = themes;
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const Theme &a, const Theme &b) { return categoryRank(a) < categoryRank(b); });
    for (const Theme &theme : sorted)
        items.append(themeCommand(theme));
    return items;
}

QList<CommandItem> filtered(const QList<CommandItem> &commands, const QString &query)
{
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
    return commands.mid(0, std::min(commands.size(), visibleLimit));
}

} // namespace CommandTable
