/*
 * Splits pasted text into lines at each line-break character, taken one at a time. keptLines() and
 * hasIndentation() both read that split.
 */
#include "editor/SmartPasteText.h"

namespace {

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x000A && u <= 0x000D) || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

} // namespace

namespace SmartPasteText {

QStringList lines(const QString &text)
{
    QStringList out;
    qsizetype start = 0;
    // The loop runs one step past the end so the last line is emitted. "a\nb" gives "a" and "b",
    // "a\n" gives "a" and "", and an empty text gives one empty line.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text.at(i)))
            continue;
        out.append(text.mid(start, i - start));
        start = i + 1;
    }
    return out;
}

QStringList keptLines(const QString &text)
{
    QStringList kept;
    for (const QString &line : lines(text))
        // Within a line, QString's trimming removes exactly the space separators and tabs.
        if (!QStringView(line).trimmed().isEmpty())
            kept.append(line);
    return kept;
}

bool hasIndentation(const QString &text)
{
    for (const QString &line : lines(text))
        if (line.startsWith(QLatin1String("  ")) || line.startsWith(QLatin1Char('\t'))
            || line.startsWith(QLatin1String("- ")))
            return true;
    return false;
}

} // namespace SmartPasteText
