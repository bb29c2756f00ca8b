#pragma once

#include <QString>

// Text helpers of the offline generator, by user-perceived characters where it matters.
namespace OfflineText {

// The first user-perceived character upper-cased, the rest unchanged.
QString upperFirst(const QString &text);
// The first user-perceived character upper-cased, the rest lower-cased.
QString sentenceCase(const QString &text);
// In every word (words are separated by white space) the first character upper-cased and
// the others lower-cased.
QString capitalizeWords(const QString &text);

// Trims blanks and tabs (space separators and U+0009) from both ends.
QString trimBlanks(const QString &text);
// Trims white space, line breaks and punctuation from both ends.
QString trimSpaceAndPunctuation(const QString &text);
// Trims punctuation from both ends.
QString trimPunctuation(const QString &text);

} // namespace OfflineText
