#pragma once

#include <QString>

#include <functional>

class QFileDialog;
class QWidget;

// Every file dialog of the program is shown through here, so every one hands back what the user
// chose, whichever dialog the desktop gives: Qt's own (a desktop without a portal or platform
// theme) or the desktop's. The answer is read from the dialog once it has closed; Qt's own dialog
// never emits urlSelected, so code that waits for that signal hears nothing there.
namespace FileChooser {

// The chosen absolute path, or "" when the user cancelled.
using Done = std::function<void(const QString &path)>;

// Shows dialog without blocking: window-modal over its parent's window, application-modal
// without a parent. The dialog is deleted once it has closed; done runs exactly once, after it
// is hidden.
void open(QFileDialog *dialog, Done done);

// Shows the program's "Choose Image" dialog over parent: one existing file, offered with one filter
// for every kind of picture that decodes here, so none is hidden until the user changes it.
void chooseImage(QWidget *parent, Done done);

} // namespace FileChooser
