#include "settings/ShortcutReference.h"

#include "editor/CommandKeys.h"
#include "editor/CommandNames.h"
#include "widgets/ShortcutText.h"

namespace ShortcutReference {

const QList<Row> &rows()
{
    static const QList<Row> list = [] {
        using ShortcutText::withModifiers;
        const auto keyOf = &ShortcutText::ofCommand;
        using namespace CommandNames;
        const std::pair<QString, const char *> table[] = {
            { keyOf(createNode), "New sibling / topic" },
            { keyOf(CommandKeys::newChild), "New child topic" },
            { keyOf(createEdge), "Toggle branch creation" },
            { keyOf(duplicateSelection), "Duplicate selection" },
            { keyOf(toggleCommandPalette), "Command palette" },
            { keyOf(toggleSearch), "Search topics" },
            { keyOf(toggleOutline), "Toggle outline" },
            { keyOf(toggleAIChat), "Toggle AI chat" },
            { keyOf(togglePresentation), "Presentation mode" },
            { keyOf(aiGenerate), "AI generate" },
            { keyOf(zoomToFit), "Zoom to fit" },
            { keyOf(collapseNode) + QStringLiteral(" / ") + keyOf(expandNode), "Collapse/expand" },
            { QStringLiteral("Arrow keys"), "Navigate tree" },
            { keyOf(CommandKeys::quickLook), "Quick-look topic" },
            { withModifiers(Qt::ControlModifier, QStringLiteral("drag")), "Reparent topic" },
            { withModifiers(Qt::ShiftModifier, QStringLiteral("drag handle")), "Cross-link" },
            { keyOf(CommandKeys::cancel), "Cancel / exit mode" },
        };
        QList<Row> rows;
        for (const auto &[keys, description] : table)
            rows.append({ keys, QString::fromUtf8(description) });
        return rows;
    }();
    return list;
}

} // namespace ShortcutReference
