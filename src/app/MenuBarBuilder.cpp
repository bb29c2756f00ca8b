/*
 * Turns the menu table into live menus. build adds one top-level menu per definition, and
 * addEntries walks each menu's entries recursively to create separators, nested menus and items.
 * Command items post to the shared command centre when triggered, and action items call the
 * handler given to build. Open Recent and Check for Updates are handed to HostedViews.
 * sendStandardEditKey replays an editing action's key as synthetic key events.
 */
#include "app/MenuBarBuilder.h"

#include "app/HostedViews.h"
#include "editor/CommandCenter.h"
#include "editor/CommandKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QWidget>

namespace MenuBarBuilder {

namespace {

void addEntries(QMenu *menu, const QList<MenuEntry> &entries, const ActionHandler &onAction)
{
    for (const MenuEntry &entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::divider:
            menu->addSeparator();
            break;
        case MenuEntry::Kind::submenu:
            // Nested submenus recurse with the same handler, so the nesting depth is whatever the
            // table holds.
            addEntries(menu->addMenu(entry.title), entry.entries, onAction);
            break;
        case MenuEntry::Kind::dynamicSubmenu: {
            QMenu *sub = menu->addMenu(entry.title);
            // Only Open Recent is filled here; any other dynamic submenu stays empty.
            if (entry.action == MenuEntry::Action::openRecent)
                HostedViews::fillOpenRecentMenu(sub);
            break;
        }
        case MenuEntry::Kind::command: {
            QAction *item = menu->addAction(entry.title);
            item->setShortcut(entry.shortcut);
            // The name and object are copied into the lambda so it does not refer to the table
            // entry. The item is the connection's context, so the connection ends with the item.
            const QString name = entry.command;
            const QVariant object = entry.object;
            QObject::connect(
                item, &QAction::triggered, item, [name, object] { CommandCenter::shared().post(name, object); });
            break;
        }
        case MenuEntry::Kind::action: {
            QAction *item = menu->addAction(entry.title);
            item->setShortcut(entry.shortcut);
            if (entry.shortcutShownOnly)
                item->setShortcutContext(Qt::WidgetShortcut); // only the menu itself: never while it is closed
            if (entry.action == MenuEntry::Action::quit)
                item->setMenuRole(QAction::QuitRole);
            // Check for Updates is wired up by HostedViews and skips the onAction connection.
            if (entry.action == MenuEntry::Action::checkForUpdates) {
                HostedViews::setUpCheckForUpdates(item);
                break;
            }
            const MenuEntry::Action what = entry.action;
            QObject::connect(item, &QAction::triggered, item, [onAction, what] { onAction(what); });
            break;
        }
        }
    }
}

} // namespace

void build(QMenuBar *bar, const QList<MenuDefinition> &menus, const ActionHandler &onAction)
{
    for (const MenuDefinition &definition : menus)
        addEntries(bar->addMenu(definition.title), definition.entries, onAction);
}

void sendStandardEditKey(MenuEntry::Action action)
{
    // A key sent while sending one would come back here through a shortcut of the same key.
    static bool sending = false;
    const QKeySequence keys = CommandKeys::of(keyNameOf(action));
    // An action without a key, or a call made while a key is already being sent, does nothing.
    if (keys.isEmpty() || sending)
        return;
    const QScopedValueRollback guard(sending, true);
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return;
    // Only the first key combination of the sequence is sent, followed by its matching release.
    const QKeyCombination key = keys[0];
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

} // namespace MenuBarBuilder
