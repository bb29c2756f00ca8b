#pragma once

#include "model/MindMap.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The map's JSON document form: the one format in which maps are saved, opened, exported
// and imported.
namespace DocumentJson {

// The document text of a map: sorted keys, pretty-printed, one member per line, "\/" escaping,
// UTC dates with "Z" and no fractions, upper-case UUIDs, optional fields left out (never null).
// Fails (nullopt, *error set) on a non-finite number anywhere; nothing partial is returned.
std::optional<QByteArray> encode(const MindMap &map, QString *error = nullptr);
// Strict reading as the format describes. Fails the whole document with a message that says what
// and where (the key path, e.g. "nodes[3].style.shape: \"blob\" is not a valid value").
std::optional<MindMap> decode(const QByteArray &bytes, QString *error = nullptr);

} // namespace DocumentJson
