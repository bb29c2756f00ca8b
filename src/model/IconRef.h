#pragma once

#include "model/EnumText.h"

#include <QString>

// A topic's icon: a named system symbol, or an embedded image drawn as a generic photo symbol.
struct IconRef
{
    enum class IconType { sfSymbol, embedded };

    IconType type = IconType::sfSymbol;
    QString value;

    friend bool operator==(const IconRef &, const IconRef &) = default;
};

template <> struct EnumTexts<IconRef::IconType>
{
    static constexpr std::array<std::pair<IconRef::IconType, const char *>, 2> cases { {
        { IconRef::IconType::sfSymbol, "sf-symbol" },
        { IconRef::IconType::embedded, "embedded" },
    } };
};
