/*
 * Case and trimming helpers for the offline generator's text. The case changes work on the first
 * grapheme cluster, found with QTextBoundaryFinder, so a letter carrying combining marks or a
 * surrogate pair is upper-cased as one unit. Trimming walks whole code points in from each end and
 * stops at the first one the chosen predicate keeps.
 */
#include "ai/OfflineText.h"

#include <QTextBoundaryFinder>

#include <functional>

namespace OfflineText {

namespace {

// Length of the first user-perceived character.
qsizetype firstClusterLength(const QString &text)
{
    // An empty text has no first character, so upperFirst and sentenceCase return "" without
    // building a boundary finder.
    if (text.isEmpty())
        return 0;
    // Only the first 64 code units go to the finder, so a long text is never scanned whole. A
    // first cluster longer than that ends at 64.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.left(64));
    const qsizetype end = finder.toNextBoundary();
    // A result of -1, meaning no later boundary, counts the whole text as one character.
    return end > 0 ? end : text.size();
}

bool isBlank(char32_t c)
{
    // Tab is listed on its own because its category is a control, not Separator_Space. Line breaks
    // are not blanks here.
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

bool isPunctuation(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
        return true;
    default:
        return false;
    }
}

bool isSpaceOrNewline(char32_t c)
{
    return QChar::isSpace(c) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Trims code points that `drop` accepts from both ends, whole code points at a time.
QString trimWhere(const QString &text, const std::function<bool(char32_t)> &drop)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end) {
        // A surrogate pair is read as one code point, so a non-BMP character is judged and dropped
        // whole. A lone surrogate is judged by its own unit.
        const bool pair = end - begin >= 2 && text.at(begin).isHighSurrogate() && text.at(begin + 1).isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text.at(begin), text.at(begin + 1)) : text.at(begin).unicode();
        if (!drop(c))
            break;
        begin += pair ? 2 : 1;
    }
    while (end > begin) {
        // From the back the low half comes first, so the pair is checked in reverse order.
        const bool pair = end - begin >= 2 && text.at(end - 1).isLowSurrogate() && text.at(end - 2).isHighSurrogate();
        const char32_t c
            = pair ? QChar::surrogateToUcs4(text.at(end - 2), text.at(end - 1)) : text.at(end - 1).unicode();
        if (!drop(c))
            break;
        end -= pair ? 2 : 1;
    }
    // When every code point is dropped, begin meets end and the result is empty.
    return text.mid(begin, end - begin);
}

} // namespace

QString upperFirst(const QString &text)
{
    const qsizetype n = firstClusterLength(text);
    // A decomposed "e" plus combining acute followed by "clair" gives a cluster length of 2, so
    // the accented letter is upper-cased as a whole.
    return text.left(n).toUpper() + text.mid(n);
}

QString sentenceCase(const QString &text)
{
    const qsizetype n = firstClusterLength(text);
    return text.left(n).toUpper() + text.mid(n).toLower();
}

QString capitalizeWords(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // White space is copied as it stands, so runs of spaces and line breaks survive. For
        // example, "hELLO  wORLD" becomes "Hello  World".
        if (text.at(i).isSpace()) {
            out.append(text.at(i++));
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        out.append(sentenceCase(text.mid(i, end - i)));
        i = end;
    }
    return out;
}

QString trimBlanks(const QString &text)
{
    return trimWhere(text, isBlank);
}

QString trimSpaceAndPunctuation(const QString &text)
{
    // Line breaks and punctuation are dropped together, so "  (Intro)\n" gives "Intro".
    return trimWhere(text, [](char32_t c) { return isSpaceOrNewline(c) || isPunctuation(c); });
}

QString trimPunctuation(const QString &text)
{
    return trimWhere(text, isPunctuation);
}

} // namespace OfflineText
