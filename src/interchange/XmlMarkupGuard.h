#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Refuses, before QXmlStreamReader sees them, the markup shapes the reader spends quadratic time
// on: a start tag with very many attributes (each is compared with all before it) and
// attribute-list declarations (checked the same way, and their defaults are copied into every
// element they name, so a few bytes of declaration multiply the work of each element). Also
// bounds the uses of the document's own entities: the reader limits what one use expands to,
// not how often a long entity is used, so a small file could expand to gigabytes. Parameter
// entities are refused too: their text becomes declarations, so they could bring in attribute
// lists that the scan of the raw text never sees. Outline files need none of this; a hostile
// file must not hang the import or exhaust memory.
class XmlMarkupGuard
{
public:
    static constexpr qsizetype maxAttributes = 1000;
    // With the reader's limit of 4096 characters per use, at most 16M characters of expansion.
    static constexpr qsizetype maxEntityReferences = 4096;

    // Why the document is refused, starting with where ("line 3, column 1: ..."); nothing when
    // it may be read.
    static std::optional<QString> refusal(QStringView xml);
};
