#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>

// Every enumeration of the document has a fixed text value per case (what the JSON
// document stores). Each enumeration specialises EnumTexts with its cases in declared order.
template <typename E> struct EnumTexts; // static constexpr std::array<std::pair<E, const char *>, N> cases;

// The stored text of a case.
template <typename E> QString enumToText(E value)
{
    for (const auto &[e, text] : EnumTexts<E>::cases)
        if (e == value)
            return QString::fromLatin1(text);
    return {};
}

// The case whose text value equals the text exactly (case-sensitive), or no value.
template <typename E> std::optional<E> enumFromText(QStringView text)
{
    for (const auto &[e, t] : EnumTexts<E>::cases)
        if (text == QLatin1StringView(t))
            return e;
    return std::nullopt;
}

// All cases in declared order.
template <typename E> constexpr auto enumCases()
{
    std::array<E, EnumTexts<E>::cases.size()> out {};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = EnumTexts<E>::cases[i].first;
    return out;
}
