/*
 * Marks the word edges Qt's text engine wraps by, one grapheme cluster at a time in text order: a
 * copy of the text with Korean letters replaced feeds a line-break finder, and a flag carries
 * whether the previous cluster was breakable white space.
 */
#include "widgets/WordEdges.h"

namespace {

// Hangul syllables and jamo, and compatibility jamo: the engine breaks lines around them as
// around Latin letters.
bool isKoreanLetter(char16_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F)
        || (c >= 0xAC00 && c <= 0xD7FF);
}

bool isBreakableWhiteSpace(QChar c)
{
    return c.isSpace() && c.decompositionTag() != QChar::NoBreak;
}

} // namespace

WordEdges::WordEdges(QStringView text)
    : m_text(text.toString())
{
    // Replacing one code unit with one code unit keeps every position in the copy aligned with the
    // caller's text.
    for (QChar &c : m_text)
        if (isKoreanLetter(c.unicode()))
            c = QLatin1Char('a');
    m_lineBreaks = QTextBoundaryFinder(QTextBoundaryFinder::Line, m_text);
}

bool WordEdges::at(qsizetype at, QStringView cluster)
{
    const bool whiteSpace = isBreakableWhiteSpace(cluster.front());
    bool edge = whiteSpace || m_afterWhiteSpace;
    if (!edge && at > 0) {
        m_lineBreaks.setPosition(at);
        edge = m_lineBreaks.isAtBoundary();
    }
    m_afterWhiteSpace = whiteSpace;
    return edge;
}
