#include "panels/CommandTable.h"

#include "widgets/ShortcutText.h"

#include "model/Theme.h"

#include <algorithm>

namespace {

struct FixedCommand
{
    const char *title;
    const char *subtitle;
    const char *icon;
    QKeyCombination keys; // none when combined to 0
    const char *actionKey;
};

constexpr QKeyCombination none = QKeyCombination::fromCombined(0);
constexpr auto ctrl = Qt::CTRL;
constexpr auto shiftCtrl = Qt::SHIFT | Qt::CTRL;

// The keys the menus bind (Delete is the canvas's own key), shown as the menus show them.
constexpr FixedCommand fixed[] = {
    { "AI Generate Map", "Generate map from prompt", "sparkles", shiftCtrl | Qt::Key_G, "aiGenerate" },
    { "AI Chat", "Chat about your map", "bubble.left.and.text.bubble.right", shiftCtrl | Qt::Key_L, "aiChat" },
    { "AI Expand Node", "Expand selected node with AI", "sparkles", none, "aiExpand" },
    { "New Document", "Start a blank map", "doc.badge.plus", ctrl | Qt::Key_N, "newDocument" },
    { "New Topic", "Create a new node", "plus.circle", shiftCtrl | Qt::Key_N, "newNode" },
    { "New Branch", "Create connection", "arrow.right", ctrl | Qt::Key_E, "newEdge" },
    { "Duplicate", "Duplicate selection", "doc.on.doc", ctrl | Qt::Key_D, "duplicate" },
    { "Delete", "Delete selection", "trash", QKeyCombination(Qt::Key_Delete), "delete" },
    { "Zoom to Fit", "Fit all nodes in view", "arrow.up.left.and.arrow.down.right", ctrl | Qt::Key_0, "zoomToFit" },
    { "Search", "Find nodes", "magnifyingglass", ctrl | Qt::Key_F, "search" },
    { "Toggle Outline", "Show/hide outline", "list.bullet.indent", shiftCtrl | Qt::Key_O, "outline" },
    { "Presentation Mode", "Step through nodes", "play.rectangle", shiftCtrl | Qt::Key_P, "presentation" },
    { "Recolor by Branch", "Auto-color each branch with its own hue", "paintbrush.pointed", none, "recolorBranch" },
    { "Recolor by Theme", "Reset to theme colors (depth-shaded)", "paintpalette", none, "recolorTheme" },
    { "Tree Layout", "Horizontal tree", "arrow.right.to.line", none, "layoutTree" },
    { "Vertical Layout", "Top-down tree", "arrow.down.to.line", none, "layoutVertical" },
    { "Radial Layout", "Centered radial", "circle.dotted", none, "layoutRadial" },
    { "L/R Layout", "Balanced tree", "arrow.left.and.right", none, "layoutLR" },
    { "Org Chart", "Corporate hierarchy", "person.3", none, "layoutOrg" },
    { "Collapse", "Collapse selected branch", "chevron.right", ctrl | Qt::Key_BracketLeft, "collapse" },
    { "Expand", "Expand selected branch", "chevron.down", ctrl | Qt::Key_BracketRight, "expand" },
    { "Undo", "Undo last action", "arrow.uturn.backward", ctrl | Qt::Key_Z, "undo" },
    { "Redo", "Redo last action", "arrow.uturn.forward", shiftCtrl | Qt::Key_Z, "redo" },
    { "Save", "Save document", "square.and.arrow.down", ctrl | Qt::Key_S, "save" },
    { "Open", "Open document", "folder", ctrl | Qt::Key_O, "open" },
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
            QString::fromUtf8(c.icon), c.keys.toCombined() == 0 ? QString() : ShortcutText::of(QKeySequence(c.keys)),
            QString::fromUtf8(c.actionKey) });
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
