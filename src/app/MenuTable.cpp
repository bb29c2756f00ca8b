#include "app/MenuTable.h"

#include "editor/CommandNames.h"
#include "model/MindMap.h"

namespace {

MenuEntry command(const QString &title, const QKeySequence &shortcut, const QString &name, QVariant object = {})
{
    MenuEntry e;
    e.title = title;
    e.shortcut = shortcut;
    e.command = name;
    e.object = std::move(object);
    return e;
}

MenuEntry action(const QString &title, const QKeySequence &shortcut, MenuEntry::Action what, bool shownOnly = false)
{
    MenuEntry e;
    e.kind = MenuEntry::Kind::action;
    e.title = title;
    e.shortcut = shortcut;
    e.action = what;
    e.shortcutShownOnly = shownOnly;
    return e;
}

MenuEntry submenu(const QString &title, QList<MenuEntry> entries)
{
    MenuEntry e;
    e.kind = MenuEntry::Kind::submenu;
    e.title = title;
    e.entries = std::move(entries);
    return e;
}

MenuEntry divider()
{
    MenuEntry e;
    e.kind = MenuEntry::Kind::divider;
    return e;
}

QKeySequence keys(QKeyCombination combination)
{
    return QKeySequence(combination);
}

QList<MenuEntry> templateItems()
{
    QList<MenuEntry> items;
    for (const MindMap::Template &t : MindMap::templates())
        items.append(command(t.name, {}, CommandNames::newFromTemplate, t.name));
    return items;
}

QList<MenuEntry> exportItems()
{
    const QString &name = CommandNames::exportDocument;
    return {
        command(QStringLiteral("JSON"), {}, name, QStringLiteral("json")),
        command(QStringLiteral("PNG Image"), {}, name, QStringLiteral("png")),
        command(QStringLiteral("PDF"), {}, name, QStringLiteral("pdf")),
        command(QStringLiteral("SVG"), {}, name, QStringLiteral("svg")),
        divider(),
        command(QStringLiteral("OPML"), {}, name, QStringLiteral("opml")),
        command(QStringLiteral("Markdown"), {}, name, QStringLiteral("md")),
    };
}

MenuDefinition fileMenu()
{
    MenuEntry openRecent;
    openRecent.kind = MenuEntry::Kind::dynamicSubmenu;
    openRecent.title = QStringLiteral("Open Recent");
    openRecent.action = MenuEntry::Action::openRecent;
    const auto ctrl = Qt::CTRL;
    const auto shift = Qt::SHIFT;
    return { QStringLiteral("&File"),
        {
            command(QStringLiteral("New"), keys(ctrl | Qt::Key_N), CommandNames::newDocument),
            command(QStringLiteral("New Topic"), keys(shift | ctrl | Qt::Key_N), CommandNames::createNode),
            submenu(QStringLiteral("New from Template"), templateItems()),
            divider(),
            command(QStringLiteral("New Branch"), keys(ctrl | Qt::Key_E), CommandNames::createEdge),
            divider(),
            command(QStringLiteral("Open..."), keys(ctrl | Qt::Key_O), CommandNames::openDocument),
            openRecent,
            command(QStringLiteral("Save..."), keys(ctrl | Qt::Key_S), CommandNames::saveDocument),
            command(QStringLiteral("Save As..."), keys(shift | ctrl | Qt::Key_S), CommandNames::saveDocumentAs),
            divider(),
            command(QStringLiteral("Import..."), {}, CommandNames::importDocument),
            submenu(QStringLiteral("Export"), exportItems()),
            divider(),
            action(QStringLiteral("Quit"), keys(ctrl | Qt::Key_Q), MenuEntry::Action::quit),
        } };
}

MenuDefinition editMenu()
{
    const auto ctrl = Qt::CTRL;
    using A = MenuEntry::Action;
    return { QStringLiteral("&Edit"),
        {
            command(QStringLiteral("Undo"), keys(ctrl | Qt::Key_Z), CommandNames::undo),
            command(QStringLiteral("Redo"), keys(Qt::SHIFT | ctrl | Qt::Key_Z), CommandNames::redo),
            divider(),
            action(QStringLiteral("Cut"), keys(ctrl | Qt::Key_X), A::cut, true),
            action(QStringLiteral("Copy"), keys(ctrl | Qt::Key_C), A::copy, true),
            action(QStringLiteral("Paste"), keys(ctrl | Qt::Key_V), A::paste, true),
            action(QStringLiteral("Delete"), {}, A::deleteSelection),
            action(QStringLiteral("Select All"), keys(ctrl | Qt::Key_A), A::selectAll, true),
            divider(),
            command(QStringLiteral("Duplicate"), keys(ctrl | Qt::Key_D), CommandNames::duplicateSelection),
            divider(),
            action(QStringLiteral("Settings\u2026"), keys(ctrl | Qt::Key_Comma), A::settings),
        } };
}

MenuDefinition viewMenu()
{
    const auto ctrl = Qt::CTRL;
    const auto shift = Qt::SHIFT;
    return { QStringLiteral("&View"),
        {
            command(QStringLiteral("Collapse"), keys(ctrl | Qt::Key_BracketLeft), CommandNames::collapseNode),
            command(QStringLiteral("Expand"), keys(ctrl | Qt::Key_BracketRight), CommandNames::expandNode),
            divider(),
            command(QStringLiteral("AI Generate..."), keys(shift | ctrl | Qt::Key_G), CommandNames::aiGenerate),
            command(QStringLiteral("AI Chat"), keys(shift | ctrl | Qt::Key_L), CommandNames::toggleAIChat),
            command(QStringLiteral("Command Palette"), keys(ctrl | Qt::Key_K), CommandNames::toggleCommandPalette),
            command(QStringLiteral("Find..."), keys(ctrl | Qt::Key_F), CommandNames::toggleSearch),
            command(QStringLiteral("Toggle Outline"), keys(shift | ctrl | Qt::Key_O), CommandNames::toggleOutline),
            command(
                QStringLiteral("Toggle Left Sidebar"), keys(Qt::ALT | ctrl | Qt::Key_S), CommandNames::toggleSidebar),
            command(QStringLiteral("Toggle Inspector"), keys(shift | ctrl | Qt::Key_I), CommandNames::toggleInspector),
            command(
                QStringLiteral("Presentation Mode"), keys(shift | ctrl | Qt::Key_P), CommandNames::togglePresentation),
            command(QStringLiteral("Recolor by Branch"), {}, CommandNames::recolorByBranch),
            command(QStringLiteral("Recolor by Theme"), {}, CommandNames::recolorByTheme),
            divider(),
            command(QStringLiteral("Zoom to Fit"), keys(ctrl | Qt::Key_0), CommandNames::zoomToFit),
            command(QStringLiteral("Zoom In"), keys(ctrl | Qt::Key_Equal), CommandNames::zoomIn),
            command(QStringLiteral("Zoom Out"), keys(ctrl | Qt::Key_Minus), CommandNames::zoomOut),
        } };
}

MenuDefinition helpMenu()
{
    return { QStringLiteral("&Help"),
        {
            command(QStringLiteral("Corvanta Quick Start"), {}, CommandNames::showOnboarding),
            divider(),
            action(QStringLiteral("Check for Updates\u2026"), {}, MenuEntry::Action::checkForUpdates),
            action(QStringLiteral("About Corvanta"), {}, MenuEntry::Action::about),
        } };
}

} // namespace

QList<MenuDefinition> mainMenuTable()
{
    return { fileMenu(), editMenu(), viewMenu(), helpMenu() };
}
