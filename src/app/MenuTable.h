#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QVariant>

// The menu bar as data: every menu, item, submenu and divider in order, with its shortcut and
// what it does. Most items post a command; a few are the application's own actions.
struct MenuEntry
{
    enum class Kind {
        command, // posts `command` with `object` through the command centre
        action, // runs the application action named `action`
        submenu, // holds `entries`
        dynamicSubmenu, // filled by someone else (`action` names it)
        divider,
    };

    // The application actions and dynamic submenus.
    enum class Action {
        none,
        quit,
        settings,
        about,
        checkForUpdates,
        openRecent,
        // Standard text editing: each acts as its key would on the focused widget.
        cut,
        copy,
        paste,
        deleteSelection,
        selectAll,
    };

    Kind kind = Kind::command;
    QString title;
    QKeySequence shortcut;
    QString command;
    QVariant object;
    Action action = Action::none;
    QList<MenuEntry> entries;
    // Shown in the menu but left to the key handling of whatever has the focus, so the canvas
    // and text fields receive these keys.
    bool shortcutShownOnly = false;
};

struct MenuDefinition
{
    QString title;
    QList<MenuEntry> entries;
};

// File, Edit, View and Help, in order.
QList<MenuDefinition> mainMenuTable();

// The name of an application action's key in the command key table (CommandKeys); empty for an
// action without a key. The standard editing actions send this key to the focused widget.
QString keyNameOf(MenuEntry::Action action);
