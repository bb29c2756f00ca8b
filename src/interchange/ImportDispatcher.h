#pragma once

#include "interchange/ImportError.h"

#include <QByteArray>
#include <QString>

// Picks the importer for a file by its extension, compared in lower case:
// "md" Markdown, "opml" OPML, "mm" FreeMind, "json" the map's own document (a document
// that fails to decode is a parseError with the decoder's message). Any other extension
// is unsupportedFormat.
class ImportDispatcher
{
public:
    // The file's bytes imported by the importer its name's extension selects.
    static ImportResult importData(const QByteArray &bytes, const QString &fileName);

    // Whether a file with this name has an importer.
    static bool canImport(const QString &fileName);
};
