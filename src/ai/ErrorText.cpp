/*
 * Cuts error texts to a bound counted both in grapheme clusters and in UTF-16 code units. prefix
 * walks grapheme boundaries over at most units + 1 code units. bounded applies maximumLength to
 * both counts, and atWord backs a prefix up to a space.
 */
#include "ai/ErrorText.h"

#include <QTextBoundaryFinder>

namespace ErrorText {

QString prefix(const QString &text, qsizetype characters, qsizetype units)
{
    if (text.size() <= characters && text.size() <= units)
        return text; // never more characters than code units
    // One code unit past the bound tells whether a character ends exactly at it.
    const bool whole = text.size() <= units;
    // With units 400 and a text of 1000 units, front holds 401 units. The finder can then tell
    // whether position 400 is a boundary or falls inside a combining sequence.
    const QString front = whole ? text : text.left(units + 1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, front);
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < characters; ++taken) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0 || next > units)
            break;
        end = next;
    }
    // If no whole character fits (a first cluster of 500 units against 400), the cut is made by
    // code units instead.
    if (end == 0 && units > 0 && !text.isEmpty()) {
        end = std::min(units, text.size());
        if (end < text.size() && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
            --end; // a surrogate pair stays whole
    }
    return text.left(end);
}

QString bounded(const QString &text)
{
    if (text.size() <= maximumLength)
        return text;
    return prefix(text, maximumLength, maximumLength) + QChar(0x2026);
}

QString atWord(const QString &text, qsizetype characters)
{
    if (text.size() <= characters)
        return text;
    const QString front = prefix(text, characters, characters);
    if (front.size() == text.size())
        return text;
    const qsizetype space = front.lastIndexOf(QLatin1Char(' '));
    // A space counts only in the second half: in a 400-character front whose last space is at 120,
    // all 400 characters are kept.
    const QString kept = space > front.size() / 2 ? front.left(space) : front;
    return kept.trimmed() + QChar(0x2026);
}

} // namespace ErrorText
