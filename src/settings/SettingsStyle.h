#pragma once

#include <QColor>

// The fixed colours of notes and destructive buttons in the settings and theme windows (their
// fonts and text colours are the shared UiStyle ones).
namespace SettingsStyle {

QColor red();
QColor orange();

} // namespace SettingsStyle
