#pragma once

#include <QFont>

// The font widgets show emoji in: the colour-emoji font the canvas draws them with comes first,
// so an emoji never shows as an empty box and symbols that also exist as plain text (a heart, a
// warning sign) show as emoji; other characters fall back to the application's font.
namespace EmojiFont {

// At a size given for 13-point body text, scaled as every text of the window is.
QFont ofSize(double size);

} // namespace EmojiFont
