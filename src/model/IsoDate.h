#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

#include <optional>

// The document's date text: date, "T", time to the whole second and a zone ("Z" or ±HH:MM),
// e.g. 2025-03-01T09:30:00Z. Qt's ISO parser also takes fractions and missing zones, which
// documents must not contain.
namespace IsoDate {

// The instant in UTC, or no value for any other form. Years run from 0001 to 9999, also
// after the offset is applied, so every date read can be written again.
std::optional<QDateTime> parse(QByteArrayView text);
// The length of the written form.
constexpr qsizetype length = 20;

// Appends the UTC form with "Z" and no fractions; false (nothing appended) for an invalid
// date or one outside the years 0001 to 9999.
bool append(QByteArray &out, const QDateTime &date);
// Writes the same form at out, which has room for `length` characters; false (nothing
// written) where append() fails.
bool write(char *out, const QDateTime &date);

} // namespace IsoDate
