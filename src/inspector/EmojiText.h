#pragma once

#include <QString>

#include <optional>

// The typed-emoji rule of the emoji field: what a user perceives as characters (extended
// grapheme clusters: a flag, a thumbs-up with a skin tone, a family joined by zero-width joiners
// each count as one), not code units.
namespace EmojiText {

// The first count user-perceived characters of the text (all of it when it has fewer).
QString firstCharacters(const QString &text, int count);

// What typing the whole text into the emoji field selects: nothing for an empty text, else its
// first two characters.
std::optional<QString> typedEmoji(const QString &text);

} // namespace EmojiText
