#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The symbols of the settings and theme windows ("gearshape", "paintbrush", "hand.tap",
// "sparkles", "paintpalette", "trash", "plus", "minus.circle"), drawn as vectors so they read
// on every desktop, light or dark.
namespace SettingsSymbols {

// The symbol in the given colour, or, with an invalid colour, in the palette's text colour at
// the time it is drawn (so it follows an appearance change). An unknown name gives a null icon.
QIcon icon(const QString &name, const QColor &color = QColor());

} // namespace SettingsSymbols
