/*
 * Measures a text by walking its grapheme clusters once: of feeds each cluster, with whether
 * WordEdges puts it at a word edge, to add. add keeps per-paragraph and per-word counters and
 * feeds each code point to a TextRuns. endParagraph folds the paragraph counters into running
 * maxima and clears them. The getters also fold in the paragraph still being walked, so nothing
 * needs calling after the last cluster.
 */
#include "widgets/TextCost.h"

#include "widgets/WordEdges.h"

#include <algorithm>

TextCost TextCost::of(QStringView text, const QFont &font)
{
    TextCost cost(font);
    WordEdges wordEdges(text);
    // Returning true visits every cluster; at is the cluster's offset in text.
    forEachCluster(text, [&](qsizetype at, QStringView cluster) {
        cost.add(cluster, wordEdges.at(at, cluster));
        return true;
    });
    return cost;
}

TextCost::TextCost(const QFont &font)
    : m_colourGlyphs(font)
{
}

void TextCost::add(QStringView cluster, bool atWordEdge)
{
    m_codeUnits += cluster.size();
    // The cluster is tested by its first code unit, and front() needs a non-empty cluster. A
    // "\r\n" cluster ends one paragraph, and a paragraph end adds only to codeUnits.
    if (isParagraphEnd(cluster.front())) {
        endParagraph();
        return;
    }
    m_paragraphUnits += cluster.size();
    m_longestParagraph = std::max(m_longestParagraph, m_paragraphUnits);
    m_mostCodePoints = std::max(m_mostCodePoints, codePoints(cluster));
    m_paragraphColourGlyphs += m_colourGlyphs.in(cluster);
    m_mostColourGlyphs = std::max(m_mostColourGlyphs, m_paragraphColourGlyphs);
    const int breaksInWordsBefore = m_paragraphRuns.breaksInWords();
    bool first = true;
    for (const char32_t c : cluster.toUcs4()) {
        // Only a cluster's first code point can be at a word edge; the rest lie inside it.
        m_paragraphRuns.add(c, first && atWordEdge);
        first = false;
    }
    // A break inside a word is never at its first cluster: one found there is the word's before.
    m_wordRunBreaks += m_paragraphRuns.breaksInWords() - breaksInWordsBefore;
    // The edge cluster's breaks went to the word it ends, just above, but its units, added after
    // endWord, start the next word.
    if (atWordEdge)
        endWord();
    m_wordUnits += cluster.size();
}

int TextCost::mostRunBreaksInAParagraph() const
{
    return std::max(m_mostRunBreaks, m_paragraphRuns.breaks());
}

int TextCost::mostRunBreaksInWordsOfAParagraph() const
{
    return std::max(m_mostRunBreaksInWords, m_paragraphRuns.breaksInWords());
}

int TextCost::mostRunBreaksInLongWordsOfAParagraph() const
{
    return std::max(m_mostRunBreaksInLongWords, breaksInLongWords());
}

int TextCost::breaksInLongWords() const
{
    // The word's count can fall below zero when the paragraph's direction switches which Levels
    // breaksInWords reads, or when a pending break at trailing neutrals is not confirmed; such a
    // count is taken as none. A 33-unit word with 2 breaks adds 2; a 32-unit one adds 0.
    return m_paragraphBreaksInLongWords + (m_wordUnits > longestShortWord ? std::max(0, m_wordRunBreaks) : 0);
}

void TextCost::endWord()
{
    m_paragraphBreaksInLongWords = breaksInLongWords();
    m_wordUnits = 0;
    m_wordRunBreaks = 0;
}

void TextCost::endParagraph()
{
    // endWord comes first, so the last word's long-word breaks join the paragraph total before
    // that total joins the maximum.
    endWord();
    m_mostRunBreaksInLongWords = std::max(m_mostRunBreaksInLongWords, m_paragraphBreaksInLongWords);
    m_paragraphBreaksInLongWords = 0;
    m_paragraphUnits = 0;
    m_paragraphColourGlyphs = 0;
    // These are read before the runs are reset below.
    m_mostRunBreaks = std::max(m_mostRunBreaks, m_paragraphRuns.breaks());
    m_mostRunBreaksInWords = std::max(m_mostRunBreaksInWords, m_paragraphRuns.breaksInWords());
    m_paragraphRuns.endParagraph();
}

bool TextCost::drawsNothing(char32_t codePoint)
{
    const QChar::Category category = QChar::category(codePoint);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing || category == QChar::Other_Format;
}

bool TextCost::drawsNothing(QStringView part)
{
    for (qsizetype i = 0; i < part.size(); ++i) {
        char32_t c = part[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < part.size() && part[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(part[i], part[i + 1]);
            ++i;
        }
        if (!drawsNothing(c))
            return false;
    }
    return true;
}

bool TextCost::isParagraphEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator;
}

int TextCost::codePoints(QStringView part)
{
    int points = 0;
    // A pair of surrogates counts as one code point: "a" followed by an emoji outside the BMP is 3
    // code units and 2 code points, while a lone surrogate counts as one.
    for (qsizetype i = 0; i < part.size(); ++i, ++points)
        if (part[i].isHighSurrogate() && i + 1 < part.size() && part[i + 1].isLowSurrogate())
            ++i;
    return points;
}
