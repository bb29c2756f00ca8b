/*
 * Keeps the badge picker's rows in one list built on the first call, with the "No Badge" row first
 * and the badges after it. rowOfTag maps a stored tag back to its row by a linear scan.
 */
#include "inspector/BadgeChoices.h"

#include <QCoreApplication>

namespace BadgeChoices {

const QList<BadgeChoice> &all()
{
    // The labels are translated only once, when this static list is first built.
    static const QList<BadgeChoice> rows {
        { std::nullopt, QString(), QCoreApplication::translate("BadgeChoices", "No Badge"), QString() },
        { Badge::priority1, QStringLiteral("p1"), QCoreApplication::translate("BadgeChoices", "P1 - Critical"),
            QStringLiteral("exclamationmark.3") },
        { Badge::priority2, QStringLiteral("p2"), QCoreApplication::translate("BadgeChoices", "P2 - High"),
            QStringLiteral("exclamationmark.2") },
        { Badge::priority3, QStringLiteral("p3"), QCoreApplication::translate("BadgeChoices", "P3 - Medium"),
            QStringLiteral("exclamationmark") },
        { Badge::done, QStringLiteral("done"), QCoreApplication::translate("BadgeChoices", "Done"),
            QStringLiteral("checkmark.circle.fill") },
        { Badge::inProgress, QStringLiteral("in-progress"), QCoreApplication::translate("BadgeChoices", "In Progress"),
            QStringLiteral("arrow.triangle.2.circlepath") },
        { Badge::blocked, QStringLiteral("blocked"), QCoreApplication::translate("BadgeChoices", "Blocked"),
            QStringLiteral("xmark.octagon.fill") },
    };
    return rows;
}

qsizetype rowOfTag(const QString &tag)
{
    const QList<BadgeChoice> &rows = all();
    // The scan starts at row 1, so no tag can match the "No Badge" row inside the loop. Any
    // unknown tag, the empty one included, falls through to row 0. For example, "done" gives 4 and
    // "p9" gives 0.
    for (qsizetype i = 1; i < rows.size(); ++i)
        if (rows.at(i).tag == tag)
            return i;
    return 0;
}

} // namespace BadgeChoices
