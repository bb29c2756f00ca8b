#pragma once

#include <QColor>
#include <QFont>

class QLabel;

// Fonts and text colours of the settings and theme windows, in the sizes a desktop form uses,
// scaled to the desktop's own text size (its body text standing for 13).
namespace SettingsStyle {

QFont fontOfSize(double size, QFont::Weight weight = QFont::Normal);
QFont monospacedOfSize(double size, QFont::Weight weight = QFont::Normal);
QFont caption(); // 10
QFont headline(); // 13, semi-bold
QFont subheadline(QFont::Weight weight = QFont::Normal); // 11

// Draws the label's text in the secondary text colour, following palette (appearance) changes.
void makeSecondary(QLabel *label);
// Draws the label's text in a fixed colour (red, orange, green notes).
void setTextColor(QLabel *label, const QColor &color);

// The fixed colours of notes and destructive buttons.
QColor red();
QColor orange();
QColor green();

} // namespace SettingsStyle
