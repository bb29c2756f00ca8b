#pragma once

#include <QKeySequence>
#include <QString>

// The keyboard shortcuts, in one table: the keys the menus bind, by the name of the command
// they post (CommandNames) or of the application action they run, and the canvas's own keys
// that help texts name. The menus bind from here, and every text that shows a key (the command
// palette, the settings' shortcut reference, onboarding, tooltips, tips) reads it here, so what
// is shown is what the key does.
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
inline const QString deleteSelection = QStringLiteral("canvas.deleteSelection");
inline const QString quickLook = QStringLiteral("canvas.quickLook");
inline const QString cancel = QStringLiteral("canvas.cancel");

// The key of a command or action; an empty sequence when it has none.
QKeySequence of(const QString &name);

} // namespace CommandKeys
