#pragma once

#include "model/MindMap.h"

#include <QString>

#include <variant>

// Why an import failed: the kind, for callers that branch on it, and a message that tells
// the user what went wrong and where (for example "line 12, column 3: ...").
struct ImportError
{
    enum class Kind {
        parseError, // the XML reader rejected the document
        invalidData, // the bytes are not UTF-8 text
        unsupportedFormat // the file is of another kind than its extension promises
    };

    Kind kind = Kind::parseError;
    QString message;

    static ImportError parseError(const QString &message) { return { Kind::parseError, message }; }
    static ImportError invalidData(const QString &message) { return { Kind::invalidData, message }; }
    static ImportError unsupportedFormat(const QString &message) { return { Kind::unsupportedFormat, message }; }

    friend bool operator==(const ImportError &, const ImportError &) = default;
};

// What every importer returns: the imported map, or the reason it could not be read.
// Use std::get_if<MindMap>(&result) / std::get_if<ImportError>(&result) to look inside.
using ImportResult = std::variant<MindMap, ImportError>;
