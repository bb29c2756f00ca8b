/*
 * Maps the command table's action keys to what they do. Keys in the posted table are sent by name
 * through the shared CommandCenter. A fixed set of other keys call the editor state directly, and
 * keys starting "theme_" pick a theme by id. Any other key does nothing.
 */
#include "panels/CommandDispatcher.h"

#include "editor/CommandCenter.h"
#include "editor/MindMapViewModel.h"
#include "model/Theme.h"
#include "panels/EditorAIRequests.h"

#include <QHash>

namespace CommandDispatcher {

QString postedCommand(const QString &actionKey)
{
    // Built once, on the first call. A key absent from the table gives an empty string, which
    // execute takes to mean "not posted".
    static const QHash<QString, QString> posted {
        { QStringLiteral("aiChat"), QStringLiteral("toggleAIChat") },
        { QStringLiteral("newDocument"), QStringLiteral("newDocument") },
        { QStringLiteral("newNode"), QStringLiteral("createNode") },
        { QStringLiteral("newEdge"), QStringLiteral("createEdge") },
        { QStringLiteral("zoomToFit"), QStringLiteral("zoomToFit") },
        { QStringLiteral("outline"), QStringLiteral("toggleOutline") },
        { QStringLiteral("recolorBranch"), QStringLiteral("recolorByBranch") },
        { QStringLiteral("recolorTheme"), QStringLiteral("recolorByTheme") },
        { QStringLiteral("layoutTree"), QStringLiteral("applyTreeLayout") },
        { QStringLiteral("layoutVertical"), QStringLiteral("applyVerticalTreeLayout") },
        { QStringLiteral("layoutRadial"), QStringLiteral("applyRadialLayout") },
        { QStringLiteral("layoutLR"), QStringLiteral("applyLeftRightLayout") },
        { QStringLiteral("layoutOrg"), QStringLiteral("applyOrgChartLayout") },
        { QStringLiteral("collapse"), QStringLiteral("collapseNode") },
        { QStringLiteral("expand"), QStringLiteral("expandNode") },
        { QStringLiteral("save"), QStringLiteral("saveDocument") },
        { QStringLiteral("open"), QStringLiteral("openDocument") },
        { QStringLiteral("newRegion"), QStringLiteral("createRegion") },
    };
    return posted.value(actionKey);
}

void execute(const QString &actionKey, MindMapViewModel &editor, const QList<Theme> &themes)
{
    // Posted keys are checked first, so a key in the table never reaches the branches below.
    if (const QString command = postedCommand(actionKey); !command.isEmpty()) {
        CommandCenter::shared().post(command);
    } else if (actionKey == QLatin1String("aiGenerate")) {
        EditorAIRequests::showPrompt(editor);
    } else if (actionKey == QLatin1String("aiExpand")) {
        EditorAIRequests::expandNode(editor, QUuid());
    } else if (actionKey == QLatin1String("duplicate")) {
        // Duplicate is a copy of the selection followed by a paste.
        editor.copySelection();
        editor.paste();
    } else if (actionKey == QLatin1String("delete")) {
        editor.deleteSelection();
    } else if (actionKey == QLatin1String("search")) {
        editor.toggleSearch();
    } else if (actionKey == QLatin1String("presentation")) {
        editor.togglePresentation();
    } else if (actionKey == QLatin1String("undo")) {
        editor.undo();
    } else if (actionKey == QLatin1String("redo")) {
        editor.redo();
    } else if (actionKey.startsWith(QLatin1String("theme_"))) {
        // Drops the six characters of "theme_": "theme_ocean" looks up the id "ocean".
        const QString id = actionKey.mid(6);
        const auto theme = std::find_if(themes.cbegin(), themes.cend(), [&](const Theme &t) { return t.id == id; });
        // An id with no matching theme does nothing.
        if (theme != themes.cend())
            editor.applyTheme(*theme);
    }
}

} // namespace CommandDispatcher
