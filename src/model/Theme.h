#pragma once

#include "model/EnumText.h"

#include <QList>
#include <QString>

#include <optional>

// The group a theme is listed under in the pickers.
enum class ThemeCategory { classic, vibrant, custom };

template <> struct EnumTexts<ThemeCategory>
{
    static constexpr std::array<std::pair<ThemeCategory, const char *>, 3> cases { {
        { ThemeCategory::classic, "classic" },
        { ThemeCategory::vibrant, "vibrant" },
        { ThemeCategory::custom, "custom" },
    } };
};

// A named set of colours for a whole map: background, edge colour and one colour set per depth.
struct Theme
{
    // The colours of topics at one depth level.
    struct NodeColorSet
    {
        QString fill;
        QString stroke;
        QString textColor;
        std::optional<QString> fillGradient; // end colour of a gradient that starts at fill

        friend bool operator==(const NodeColorSet &, const NodeColorSet &) = default;
    };

    QString id;
    QString name;
    QString background;
    QString edgeColor;
    ThemeCategory category = ThemeCategory::classic;
    QList<NodeColorSet> nodeColors; // element 0 for roots, 1 for their children, ...

    // The fifteen built-in themes in picker order; built once and shared read-only.
    static const QList<Theme> &builtIn();

    // Id of the default theme, which is also the fallback of every lookup.
    static QString defaultThemeId() { return QStringLiteral("corvanta"); }

    // The first built-in theme with exactly this id; else "corvanta" (else the first built-in theme).
    static const Theme &withId(const QString &id);

    // The colour set for topics at the given depth: index min(depth, count - 1), so the last set
    // serves every deeper level. No value when the theme has no sets (topics keep their colours).
    std::optional<NodeColorSet> colorSetForDepth(qsizetype depth) const;

    friend bool operator==(const Theme &, const Theme &) = default;
};
