#pragma once

#include <QString>

// Error texts as they are shown: whatever a server, a library or a file said, cut so the line that
// shows it stays cheap to lay out. Counting characters alone is not enough: one letter followed by
// millions of combining marks is a single character.
namespace ErrorText {

// The most an error text shows, in user-perceived characters and in UTF-16 code units alike.
constexpr qsizetype maximumLength = 400;

// The longest front of text that holds at most `characters` user-perceived characters and at most
// `units` UTF-16 code units, cut between characters. A first character longer than `units` is
// cut between code points. Only the first `units` code units are looked at.
QString prefix(const QString &text, qsizetype characters, qsizetype units);

// text within maximumLength; a text that was cut ends in "…".
QString bounded(const QString &text);

// text within `characters` user-perceived characters, cut at the last space before the bound
// when there is one in its second half; a text that was cut ends in "…".
QString atWord(const QString &text, qsizetype characters);

} // namespace ErrorText
