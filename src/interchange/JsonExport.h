#pragma once

#include "model/MindMap.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The JSON export: exactly the bytes that saving the document writes. Fails (nullopt,
// *error set) when the map holds a number JSON can't express.
std::optional<QByteArray> exportJSON(const MindMap &map, QString *error = nullptr);
