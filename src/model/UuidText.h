#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QUuid>

#include <optional>

// The document's UUID text: exactly 36 characters, 8-4-4-4-12 hexadecimal digits with hyphens.
// QUuid's own parser also takes braces and other forms that documents must not contain.
namespace UuidText {

// Parses upper- or lower-case digits; anything else gives no value.
std::optional<QUuid> parse(QByteArrayView text);
// The length of the text.
constexpr qsizetype length = 36;

// Appends the upper-case form.
void append(QByteArray &out, const QUuid &id);
// Writes the upper-case form at out, which has room for `length` characters.
void write(char *out, const QUuid &id);

} // namespace UuidText
