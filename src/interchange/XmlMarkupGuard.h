#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Refuses, before QXmlStreamReader sees them, the markup shapes the reader spends quadratic time
// on: a start tag with very many attributes (each is compared with all before it) and
// attribute-list declarations (checked the same way, and their defaults are copied into every
// element they name, so a few bytes of declaration multiply the work of each element). Outline
// files need neither; a hostile file must not hang the import.
class XmlMarkupGuard
{
public:
    static constexpr qsizetype maxAttributes = 1000;

    // Why the document is refused, starting with where ("line 3, column 1: ..."); nothing when
    // it may be read.
    static std::optional<QString> refusal(QStringView xml);
};
