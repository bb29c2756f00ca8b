#pragma once

#include <QIcon>
#include <QString>

// The icons of the application's own controls, by the symbol names the toolbar uses
// ("sidebar.leading", "sparkles", "trash", ...): the desktop's icon theme where it has a
// matching icon, else the bundled symbol drawing in the toolbar's colours.
namespace AppIcons {

QIcon symbol(const QString &name);
// The application's own icon.
QIcon application();

} // namespace AppIcons
