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
// Appends the upper-case form.
void append(QByteArray &out, const QUuid &id);

} // namespace UuidText
