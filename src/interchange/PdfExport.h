#pragma once

#include "model/Geometry.h"
#include "model/MindMap.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A one-page PDF of the bounds' size in points holding the map's export picture, embedded losslessly.
namespace PdfExport {

// The PDF bytes, or nothing with the reason in *error. The picture is rendered in strips (see
// PictureExportJob): only the page's size limits it.
std::optional<QByteArray> exportPDF(const MindMap &map, const Rect &bounds, QString *error = nullptr);

} // namespace PdfExport
