#pragma once

#include "model/EnumText.h"

#include <QString>

// The formats a map can be exported to, in menu order. The raw value (enumToText) is also
// the name shown to the user; enumFromText reads it back exactly, case-sensitively.
enum class ExportFormat { json, png, pdf, svg, opml, markdown };

template <> struct EnumTexts<ExportFormat>
{
    static constexpr std::array<std::pair<ExportFormat, const char *>, 6> cases { {
        { ExportFormat::json, "JSON" },
        { ExportFormat::png, "PNG" },
        { ExportFormat::pdf, "PDF" },
        { ExportFormat::svg, "SVG" },
        { ExportFormat::opml, "OPML" },
        { ExportFormat::markdown, "Markdown" },
    } };
};

// The name shown in pickers and menus ("JSON", ..., "Markdown").
QString displayName(ExportFormat format);

// The file name extension without a dot ("json", "png", "pdf", "svg", "opml", "md").
QString fileExtension(ExportFormat format);
