#pragma once

#include <QKeySequence>
#include <QString>

// Shortcuts as the user reads them, written the way the menus write them on this desktop
// ("Ctrl+Shift+G" on Linux), for every place that shows a shortcut as text: the command
// palette's badges, the settings window's shortcut table, tooltips.
namespace ShortcutText {

// The shortcut as its menu item shows it.
QString of(const QKeySequence &keys);

// The modifier keys followed by a word for what is done with them ("Ctrl+drag").
QString withModifiers(Qt::KeyboardModifiers modifiers, const QString &gesture);

} // namespace ShortcutText
