#pragma once

#include "interchange/ImportError.h"

#include <QByteArray>
#include <QString>

#include <variant>

// Decodes file bytes as UTF-8 and refuses anything that is not well-formed UTF-8
// (Qt's own decoder would silently put replacement characters in).
class StrictUtf8
{
public:
    // The text, without a leading byte order mark, or an invalidData error naming the line
    // of the first bad byte.
    static std::variant<QString, ImportError> decode(const QByteArray &bytes);

    // Offset of the first byte that does not belong to a well-formed sequence, or -1.
    static qsizetype firstInvalidByte(const QByteArray &bytes);
};
