/*
 * Defines the application's menu bar as plain data for MenuBarBuilder. Small factory helpers fill
 * MenuEntry records and take each shortcut from CommandKeys, so the menus and the key handling
 * share one key table: command items look up their key by command name, and application actions by
 * keyNameOf. mainMenuTable assembles File, Edit, View and Help fresh on each call. Template and
 * export items carry their template name or format as the command's object, which the observers of
 * newFromTemplate and exportDocument read back.
 */
#include "app/MenuTable.h"

#include "editor/CommandKeys.h"
#include "editor/CommandNames.h"
#include "model/MindMap.h"

namespace {

// A command item, with the command's key from the one table of keys.
MenuEntry command(const QString &title, const QString &name, QVariant object = {})
{
    // Kind stays at its default, command, so an entry built here posts its command when triggered.
    MenuEntry e;
    e.title = title;
    e.shortcut = CommandKeys::of(name);
    e.command = name;
    e.object = std::move(object);
    return e;
}

// How an application action's item carries its action's key.
enum class ItemKey {
    bound, // shown and bound by the menu
    shownOnly, // shown; the key goes to whatever has the focus
};

// An application action, with its key from the one table of keys.
MenuEntry action(const QString &title, MenuEntry::Action what, ItemKey key = ItemKey::bound)
{
    MenuEntry e;
    e.kind = MenuEntry::Kind::action;
    e.title = title;
    // The key is looked up through the action's key name, so the menu shows the same key that
    // sendStandardEditKey later sends.
    e.shortcut = CommandKeys::of(keyNameOf(what));
    e.action = what;
    // Set for Cut, Copy, Paste, Delete and Select All in the Edit menu, so those keys reach the
    // focused widget instead of being taken by the menu.
    e.shortcutShownOnly = key == ItemKey::shownOnly;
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

QList<MenuEntry> templateItems()
{
    // One item per template, in template order. Each posts newFromTemplate with the template's
    // name as its object, and handleNewFromTemplate finds the template again by that name.
    QList<MenuEntry> items;
    for (const MindMap::Template &t : MindMap::templates())
        items.append(command(t.name, CommandNames::newFromTemplate, t.name));
    return items;
}

QList<MenuEntry> exportItems()
{
    // Every export item posts the same command and differs only in its format object; for example,
    // PNG Image posts exportDocument with "png".
    const QString &name = CommandNames::exportDocument;
    return {
        command(QStringLiteral("JSON"), name, QStringLiteral("json")),
        command(QStringLiteral("PNG Image"), name, QStringLiteral("png")),
        command(QStringLiteral("PDF"), name, QStringLiteral("pdf")),
        command(QStringLiteral("SVG"), name, QStringLiteral("svg")),
        divider(),
        command(QStringLiteral("OPML"), name, QStringLiteral("opml")),
        command(QStringLiteral("Markdown"), name, QStringLiteral("md")),
    };
}

MenuDefinition fileMenu()
{
    // Open Recent has no helper. It is a dynamic submenu whose items HostedViews fills when the
    // bar is built, and its action value is what selects that filling.
    MenuEntry openRecent;
    openRecent.kind = MenuEntry::Kind::dynamicSubmenu;
    openRecent.title = QStringLiteral("Open Recent");
    openRecent.action = MenuEntry::Action::openRecent;
    return { QStringLiteral("&File"),
        {
            command(QStringLiteral("New"), CommandNames::newDocument),
            command(QStringLiteral("New Topic"), CommandNames::createNode),
            submenu(QStringLiteral("New from Template"), templateItems()),
            divider(),
            command(QStringLiteral("New Branch"), CommandNames::createEdge),
            divider(),
            command(QStringLiteral("Open..."), CommandNames::openDocument),
            openRecent,
            command(QStringLiteral("Save..."), CommandNames::saveDocument),
            command(QStringLiteral("Save As..."), CommandNames::saveDocumentAs),
            divider(),
            command(QStringLiteral("Import..."), CommandNames::importDocument),
            submenu(QStringLiteral("Export"), exportItems()),
            divider(),
            action(QStringLiteral("Quit"), MenuEntry::Action::quit),
        } };
}

MenuDefinition editMenu()
{
    using A = MenuEntry::Action;
    // Undo, Redo and Duplicate are commands. The standard editing items are actions whose keys are
    // only shown, and Settings is an ordinary action with a bound key.
    return { QStringLiteral("&Edit"),
        {
            command(QStringLiteral("Undo"), CommandNames::undo),
            command(QStringLiteral("Redo"), CommandNames::redo),
            divider(),
            action(QStringLiteral("Cut"), A::cut, ItemKey::shownOnly),
            action(QStringLiteral("Copy"), A::copy, ItemKey::shownOnly),
            action(QStringLiteral("Paste"), A::paste, ItemKey::shownOnly),
            action(QStringLiteral("Delete"), A::deleteSelection, ItemKey::shownOnly),
            action(QStringLiteral("Select All"), A::selectAll, ItemKey::shownOnly),
            divider(),
            command(QStringLiteral("Duplicate"), CommandNames::duplicateSelection),
            divider(),
            action(QStringLiteral("Settings\u2026"), A::settings),
        } };
}

MenuDefinition viewMenu()
{
    // The recolor and zoom commands are not among the commands that MainWindowCommands observes.
    return { QStringLiteral("&View"),
        {
            command(QStringLiteral("Collapse"), CommandNames::collapseNode),
            command(QStringLiteral("Expand"), CommandNames::expandNode),
            divider(),
            command(QStringLiteral("AI Generate..."), CommandNames::aiGenerate),
            command(QStringLiteral("AI Chat"), CommandNames::toggleAIChat),
            command(QStringLiteral("Command Palette"), CommandNames::toggleCommandPalette),
            command(QStringLiteral("Find..."), CommandNames::toggleSearch),
            command(QStringLiteral("Toggle Outline"), CommandNames::toggleOutline),
            command(QStringLiteral("Toggle Left Sidebar"), CommandNames::toggleSidebar),
            command(QStringLiteral("Toggle Inspector"), CommandNames::toggleInspector),
            command(QStringLiteral("Presentation Mode"), CommandNames::togglePresentation),
            command(QStringLiteral("Recolor by Branch"), CommandNames::recolorByBranch),
            command(QStringLiteral("Recolor by Theme"), CommandNames::recolorByTheme),
            divider(),
            command(QStringLiteral("Zoom to Fit"), CommandNames::zoomToFit),
            command(QStringLiteral("Zoom In"), CommandNames::zoomIn),
            command(QStringLiteral("Zoom Out"), CommandNames::zoomOut),
        } };
}

MenuDefinition helpMenu()
{
    // The quick start item posts showOnboarding, which sets the window state's onboarding flag;
    // the other two items are application actions.
    return { QStringLiteral("&Help"),
        {
            command(QStringLiteral("Corvanta Quick Start"), CommandNames::showOnboarding),
            divider(),
            action(QStringLiteral("Check for Updates\u2026"), MenuEntry::Action::checkForUpdates),
            action(QStringLiteral("About Corvanta"), MenuEntry::Action::about),
        } };
}

} // namespace

QList<MenuDefinition> mainMenuTable()
{
    // Built fresh on each call, and the builder adds the menus in this list order.
    return { fileMenu(), editMenu(), viewMenu(), helpMenu() };
}

QString keyNameOf(MenuEntry::Action action)
{
    using A = MenuEntry::Action;
    // Only the actions that have a keyboard key are listed. none, about, checkForUpdates and
    // openRecent fall through to an empty name.
    switch (action) {
    case A::quit:
        return CommandKeys::quit;
    case A::settings:
        return CommandKeys::settings;
    case A::cut:
        return CommandKeys::cut;
    case A::copy:
        return CommandKeys::copy;
    case A::paste:
        return CommandKeys::paste;
    case A::deleteSelection:
        return CommandKeys::deleteSelection;
    case A::selectAll:
        return CommandKeys::selectAll;
    case A::none:
    case A::about:
    case A::checkForUpdates:
    case A::openRecent:
        break;
    }
    return {};
}
