#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringList>

// The keyboard shortcuts, in one table: the keys the menus bind, by the name of the command
// they post (CommandNames) or of the application action they run, and the keys the canvas and
// the window handle themselves. The menus bind from here, the canvas and the window decide
// from here what a key press asks for, and every text that shows a key (the command palette,
// the settings' shortcut reference, onboarding, tooltips, tips) reads it here, so what is shown
// is what the key does.
namespace CommandKeys {

// The application's own actions that have a key.
inline const QString quit = QStringLiteral("quit");
inline const QString settings = QStringLiteral("settings");
inline const QString cut = QStringLiteral("cut");
inline const QString copy = QStringLiteral("copy");
inline const QString paste = QStringLiteral("paste");
inline const QString selectAll = QStringLiteral("selectAll");

// Keys the canvas handles itself; no menu binds them.
inline const QString newChild = QStringLiteral("canvas.newChild");
inline const QString newSibling = QStringLiteral("canvas.newSibling");
inline const QString editTitle = QStringLiteral("canvas.editTitle");
inline const QString deleteSelection = QStringLiteral("canvas.deleteSelection");
inline const QString deleteBackward = QStringLiteral("canvas.deleteBackward"); // the same as deleteSelection
inline const QString quickLook = QStringLiteral("canvas.quickLook");
inline const QString moveLeft = QStringLiteral("canvas.moveLeft");
inline const QString moveRight = QStringLiteral("canvas.moveRight");
inline const QString moveUp = QStringLiteral("canvas.moveUp");
inline const QString moveDown = QStringLiteral("canvas.moveDown");
// The window's key that leaves a mode, a panel or the selection, and closes a secondary window.
inline const QString cancel = QStringLiteral("canvas.cancel");

// The key of a command or action; an empty sequence when it has none.
QKeySequence of(const QString &name);

// Every name that has a key, in the table's order.
QStringList names();

// Whether qtKey is name's key, whatever modifiers are held. Shift+Tab arrives as Backtab and
// still counts as Tab.
bool isKeyOf(const QString &name, int qtKey);
// Whether modifiers hold every modifier of name's key; extra ones don't matter, so Ctrl+Shift+A
// still selects all.
bool holdsModifiersOf(const QString &name, Qt::KeyboardModifiers modifiers);
// Whether a key press is name's key: both of the above (Backtab holds Shift).
bool isPressOf(const QString &name, int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace CommandKeys
