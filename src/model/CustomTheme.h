#pragma once

#include "model/Theme.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// A theme made by the user, in the form it is stored in the settings.
struct CustomTheme
{
    // The colours of topics at one depth level.
    struct NodeColor
    {
        QString fill;
        QString stroke;
        QString textColor;
        std::optional<QString> fillGradient; // end colour of a gradient that starts at fill

        friend bool operator==(const NodeColor &, const NodeColor &) = default;
    };

    QString id;
    QString name;
    QString background;
    QString edgeColor;
    QList<NodeColor> nodeColors; // element 0 for roots

    // The theme as the pickers list it: id "custom_" + id, category custom.
    Theme toTheme() const;

    // The JSON object; "fillGradient" is written only when present.
    QJsonObject toJson() const;
    // Strict reading: every required key present with the right JSON type ("fillGradient" may be
    // missing or null); unknown keys are ignored. No value when anything does not match.
    static std::optional<CustomTheme> fromJson(const QJsonValue &json);

    // The compact UTF-8 JSON text of an array of themes, in list order.
    static QByteArray encodeList(const QList<CustomTheme> &themes);
    // The themes of a JSON array; no value when the text is not JSON or any element does not match.
    static std::optional<QList<CustomTheme>> decodeList(const QByteArray &utf8Json);

    friend bool operator==(const CustomTheme &, const CustomTheme &) = default;
};
