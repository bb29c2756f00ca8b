#pragma once

#include "interchange/ExportFormat.h"

#include "model/Geometry.h"

#include <QSize>
#include <QString>

#include <optional>

// The pixel size of an export picture of bounds (two pixels a point, halves rounded away from
// zero), or nothing with the reason in *error when the area is empty or not finite, or when the
// format can't hold it: a PNG has at most 2^31 - 1 pixels a side, a PDF page 3 to 14,400 points
// a side (what readers open).
std::optional<QSize> exportPictureSize(ExportFormat format, const Rect &bounds, QString *error = nullptr);
