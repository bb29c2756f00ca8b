#pragma once

#include <QList>
#include <QString>

class MindMapViewModel;
struct Theme;

// Runs an action key of the command table: calls the editor state or posts the command that
// the main window or the canvas answers. Keys it does not know do nothing.
namespace CommandDispatcher {

// The command name posted for each key that is answered by posting.
QString postedCommand(const QString &actionKey);

// Runs the key. A "theme_" key applies the first of themes whose id follows the prefix.
void execute(const QString &actionKey, MindMapViewModel &editor, const QList<Theme> &themes);

} // namespace CommandDispatcher
