#pragma once

#include <QStringList>

// The options that Qt's application object, its widgets and its X11 platform take out of the
// command line for themselves (-platform xcb, -style Fusion, -display :1 ...). The program's
// own parser never sees them once the application exists; before it exists, they are taken
// out here, so the rest can be read the same way.
namespace QtOwnOptions {

// The arguments without Qt's own options and their values, the rest in order.
QStringList removedFrom(const QStringList &arguments);

} // namespace QtOwnOptions
