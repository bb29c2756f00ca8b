#pragma once

#include <QStringView>

#include <optional>

// The named character references of HTML 4 (the 252 of its DTDs) and &apos;.
namespace HtmlEntities {

// The character a name stands for ("eacute" without "&" and ";"), or nothing for a name HTML 4
// does not define. Names compare case-sensitively, as in HTML ("Eacute" differs from "eacute").
std::optional<char32_t> character(QStringView name);

// The longest name in the set, so a scanner knows how far to look for the ";".
constexpr qsizetype maxNameLength = 8;

} // namespace HtmlEntities
