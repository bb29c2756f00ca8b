#pragma once

#include "interchange/ExportFormat.h"

#include "model/Geometry.h"

#include <QSize>
#include <QString>

#include <optional>

// The pixel size of an export picture of bounds (two pixels a point, halves rounded away from
// zero), or nothing with the reason in *error when the area is empty or not finite, or when the
// format can't hold it: a PNG or a PDF image has at most 2^31 - 1 pixels a side, and a PDF page
// is at least 3 points a side (a larger one is scaled to fit what readers open, see PdfPage).
std::optional<QSize> exportPictureSize(ExportFormat format, const Rect &bounds, QString *error = nullptr);
