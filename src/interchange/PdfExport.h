#pragma once

#include "model/Geometry.h"
#include "model/MindMap.h"

#include <QByteArray>
#include <QString>

#include <optional>

class NodeLayoutCache;

// A one-page PDF of the bounds' size in points holding the map's export picture, embedded losslessly.
namespace PdfExport {

// The PDF bytes, or nothing with the reason in *error. Topics are laid out through layouts when given.
std::optional<QByteArray> exportPDF(
    const MindMap &map, const Rect &bounds, QString *error = nullptr, NodeLayoutCache *layouts = nullptr);

} // namespace PdfExport
