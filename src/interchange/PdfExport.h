#pragma once

#include "model/Geometry.h"
#include "model/MindMap.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A one-page PDF of the bounds' size in points holding the map's export picture, embedded losslessly;
// a page larger than readers open is scaled down to fit them (PdfPage).
namespace PdfExport {

// The PDF bytes, or nothing with the reason in *error. The picture is rendered in strips (see
// PictureExportJob): only the format's own limits hold it (see exportPictureSize).
std::optional<QByteArray> exportPDF(const MindMap &map, const Rect &bounds, QString *error = nullptr);

} // namespace PdfExport
