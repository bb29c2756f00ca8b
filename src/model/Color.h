#pragma once

#include <QColor>
#include <QString>

// Conversions between colour texts ("#" and six hexadecimal digits) and colours.
namespace Color {

// The sRGB colour of a text "#RRGGBB". Characters other than letters and digits are trimmed from
// both ends; anything that is not then six characters long gives mid grey (128 per channel).
// Never fails.
QColor fromHex(const QString &text);

// "#RRGGBB" with upper-case digits; each channel is truncated (not rounded) and clamped to 0..255.
// Opacity is dropped; an invalid colour gives "#808080". Never fails. QColor keeps 16 bits per
// channel, which is exact for every colour it holds.
QString toHex(const QColor &color);

// The same for sRGB components given as doubles (0..1), truncated from the doubles themselves:
// a QColor would round each to 16 bits first (0.00392 would become 1/255 and give "01", not
// "00"). Components outside 0..1 clamp; a non-finite one counts as 0. Never fails.
QString toHex(double red, double green, double blue);

// Black or white text, whichever reads better on the background "#RRGGBB" (black only when the
// brightness is strictly above 0.6); for any other text the application's window text colour
// (black without a GUI application). Never fails.
QColor contrastingText(const QString &background);

} // namespace Color
