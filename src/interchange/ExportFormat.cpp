/*
 * Maps each export format to the name shown for it, which is its enum text, and to its file
 * extension. Only Markdown's extension differs from its lower-cased name.
 */
#include "interchange/ExportFormat.h"

QString displayName(ExportFormat format)
{
    return enumToText(format);
}

QString fileExtension(ExportFormat format)
{
    switch (format) {
    case ExportFormat::json:
        return QStringLiteral("json");
    case ExportFormat::png:
        return QStringLiteral("png");
    case ExportFormat::pdf:
        return QStringLiteral("pdf");
    case ExportFormat::svg:
        return QStringLiteral("svg");
    case ExportFormat::opml:
        return QStringLiteral("opml");
    case ExportFormat::markdown:
        return QStringLiteral("md");
    }
    // This is reached only for a value outside the enum, which gets an empty extension.
    return {};
}
