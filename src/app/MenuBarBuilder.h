#pragma once

#include "app/MenuTable.h"

#include <functional>

class QMenuBar;

// Fills a menu bar from the menu table: command items post their command (with its object)
// through the command centre; application actions and dynamic submenus go to onAction.
namespace MenuBarBuilder {

using ActionHandler = std::function<void(MenuEntry::Action)>;

void build(QMenuBar *bar, const QList<MenuDefinition> &menus, const ActionHandler &onAction);

// Sends the key of a standard editing action (Cut, Copy, Paste, Delete, Select All) to the
// widget with the keyboard focus, or to the active window: a text field edits its text, and
// on the canvas the keys do what they do there.
void sendStandardEditKey(MenuEntry::Action action);

} // namespace MenuBarBuilder
