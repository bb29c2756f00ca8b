/*
 * Converts CustomTheme to and from JSON objects and a compact JSON array text, and turns it into
 * the Theme the pickers list. Reading is all-or-nothing: requiredString and optionalString report
 * a wrong type as no value, a single failing node colour fails its theme, and a single failing
 * theme fails the whole list. Writing produces exactly the shape fromJson accepts, so encodeList
 * followed by decodeList returns an equal list.
 */
#include "model/CustomTheme.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

// A required string member; no value when it is missing or not a string.
std::optional<QString> requiredString(const QJsonObject &object, QLatin1StringView key)
{
    // A missing key yields an undefined value, which is not a string, so absence and a wrong type
    // fail alike.
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// An optional string member: missing or null is "none" (inner no value); any other non-string
// type fails (outer no value).
std::optional<std::optional<QString>> optionalString(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    // Missing and null both mean no gradient; a number or an object instead gives the outer no
    // value and fails the level.
    if (value.isUndefined() || value.isNull())
        return std::optional<QString>();
    if (!value.isString())
        return std::nullopt;
    return std::optional<QString>(value.toString());
}

QJsonObject nodeColorToJson(const CustomTheme::NodeColor &color)
{
    QJsonObject object {
        { QStringLiteral("fill"), color.fill },
        { QStringLiteral("stroke"), color.stroke },
        { QStringLiteral("textColor"), color.textColor },
    };
    // Leaving the key out when there is no gradient lets optionalString read it back as no value,
    // so the round trip stays equal.
    if (color.fillGradient)
        object.insert(QStringLiteral("fillGradient"), *color.fillGradient);
    return object;
}

std::optional<CustomTheme::NodeColor> nodeColorFromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    const auto fill = requiredString(object, QLatin1StringView("fill"));
    const auto stroke = requiredString(object, QLatin1StringView("stroke"));
    const auto textColor = requiredString(object, QLatin1StringView("textColor"));
    const auto fillGradient = optionalString(object, QLatin1StringView("fillGradient"));
    // Any one of the four failing rejects the whole level, including a fillGradient of the wrong
    // type.
    if (!fill || !stroke || !textColor || !fillGradient)
        return std::nullopt;
    return CustomTheme::NodeColor { *fill, *stroke, *textColor, *fillGradient };
}

} // namespace

Theme CustomTheme::toTheme() const
{
    // Example: id "abc" gives theme id "custom_abc", the prefix resolve looks for. The node
    // colours are filled in below, in level order.
    Theme theme { QStringLiteral("custom_") + id, name, background, edgeColor, ThemeCategory::custom, {} };
    theme.nodeColors.reserve(nodeColors.size());
    for (const NodeColor &color : nodeColors)
        theme.nodeColors.append({ color.fill, color.stroke, color.textColor, color.fillGradient });
    return theme;
}

QJsonObject CustomTheme::toJson() const
{
    QJsonArray levels;
    for (const NodeColor &color : nodeColors)
        levels.append(nodeColorToJson(color));
    return QJsonObject {
        { QStringLiteral("id"), id },
        { QStringLiteral("name"), name },
        { QStringLiteral("background"), background },
        { QStringLiteral("edgeColor"), edgeColor },
        { QStringLiteral("nodeColors"), levels },
    };
}

std::optional<CustomTheme> CustomTheme::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    const auto id = requiredString(object, QLatin1StringView("id"));
    const auto name = requiredString(object, QLatin1StringView("name"));
    const auto background = requiredString(object, QLatin1StringView("background"));
    const auto edgeColor = requiredString(object, QLatin1StringView("edgeColor"));
    const QJsonValue levels = object.value(QLatin1StringView("nodeColors"));
    // nodeColors must be an array but may be empty, which gives a theme with no levels.
    if (!id || !name || !background || !edgeColor || !levels.isArray())
        return std::nullopt;
    CustomTheme theme { *id, *name, *background, *edgeColor, {} };
    const QJsonArray array = levels.toArray();
    theme.nodeColors.reserve(array.size());
    for (const QJsonValue &level : array) {
        auto color = nodeColorFromJson(level);
        // One bad level discards the whole theme rather than returning it with that level dropped.
        if (!color)
            return std::nullopt;
        theme.nodeColors.append(std::move(*color));
    }
    return theme;
}

QByteArray CustomTheme::encodeList(const QList<CustomTheme> &themes)
{
    QJsonArray array;
    for (const CustomTheme &theme : themes)
        array.append(theme.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<CustomTheme>> CustomTheme::decodeList(const QByteArray &utf8Json)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(utf8Json, &error);
    // Any parse error, or valid JSON whose top level is an object, gives no value.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray array = document.array();
    QList<CustomTheme> themes;
    themes.reserve(array.size());
    for (const QJsonValue &element : array) {
        auto theme = fromJson(element);
        // One bad element makes the whole list fail, so a caller never receives part of what was
        // stored.
        if (!theme)
            return std::nullopt;
        themes.append(std::move(*theme));
    }
    return themes;
}
