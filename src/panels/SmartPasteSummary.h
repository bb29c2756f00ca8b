#pragma once

#include <QList>
#include <QString>

// What the smart-paste sheet shows of a pasted text: the number of non-blank lines, whether
// any line is indented or a list item, the preview, and the paste modes it offers.
struct SmartPasteSummary
{
    static constexpr int previewLength = 200; // user-perceived characters

    int lineCount = 0;
    bool hasIndentation = false;
    QString preview;
    QList<int> modes; // 0 single topic, 1 one topic per line, 2 nested outline; in row order

    static SmartPasteSummary of(const QString &text);

    // The first previewLength characters, followed by "..." when the text is longer.
    static QString previewOf(const QString &text);
};
