/*
 * Joins title, optional bullet, dash and count: for example "Plan", dirty, 3 gives "Plan • — 3
 * topics".
 */
#include "app/WindowTitle.h"

QString windowTitleText(const QString &documentTitle, bool dirty, qsizetype topicCount)
{
    QString title = documentTitle;
    if (dirty)
        title += QStringLiteral(" \u2022");
    title += QStringLiteral(" \u2014 ");
    title += QString::number(topicCount);
    title += QStringLiteral(" topics");
    return title;
}
