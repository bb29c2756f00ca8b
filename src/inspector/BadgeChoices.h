#pragma once

#include "model/Badge.h"

#include <QList>
#include <QString>

#include <optional>

// One row of the badge picker.
struct BadgeChoice
{
    std::optional<Badge> badge;
    QString tag; // the badge's stored text, "" for none
    QString label;
    QString symbol; // empty for the "No Badge" row
};

// The rows of the badge picker: "No Badge", then every badge in its declared order.
namespace BadgeChoices {

const QList<BadgeChoice> &all();
// The row of a tag; a text that is no badge's stored text stands for no badge (row 0).
qsizetype rowOfTag(const QString &tag);

} // namespace BadgeChoices
