#pragma once

#include <QFont>
#include <QStringView>
#include <QTextBoundaryFinder>

#include "widgets/ColourGlyphs.h"
#include "widgets/TextRuns.h"

// What a text costs Qt's text engine to lay out, found in one walk over its grapheme clusters
// (as the engine itself segments the text). The engine lays a paragraph out whole; in it, it
// shapes the code points of a cluster together, shapes every run (of one bidi level and one
// script, TextRuns) alone, and reads a picture for every colour glyph, each time it shapes the
// paragraph (Qt keeps no colour glyph's advance, so a glyph that repeats costs as much as one that
// doesn't). Wrapping it, the engine measures each word (WordEdges) whole, walking its runs again
// for every line that ends in it. So the figures are per paragraph where the engine's work is: the
// most colour glyphs, run breaks and run breaks inside words (and inside long words) in one.
class TextCost
{
public:
    // The most code points of a cluster any view shapes together: a longer one (emoji joined
    // without end, a letter under endless accents) is cut or broken into pieces this long.
    static constexpr int longestCluster = 32;
    // The most code units of a word whose run breaks cost little however they lie: it spans a
    // line or two of a narrow field, so the engine walks its runs once or twice. Words of 32
    // letters broken at every letter, filling a paragraph, lay out as fast as Japanese prose.
    static constexpr qsizetype longestShortWord = 32;

    // The figures of text shown in font (which decides what comes from the colour emoji font).
    static TextCost of(QStringView text, const QFont &font);

    explicit TextCost(const QFont &font);
    // Counts one more grapheme cluster of the text, and whether it is at the edge of a word.
    void add(QStringView cluster, bool atWordEdge);

    qsizetype codeUnits() const { return m_codeUnits; }
    qsizetype longestParagraph() const { return m_longestParagraph; } // code units
    int mostCodePointsInACluster() const { return m_mostCodePoints; }
    int mostColourGlyphsInAParagraph() const { return m_mostColourGlyphs; }
    // Places where a paragraph's next run starts, of another bidi level (digits beside
    // right-to-left letters too) or script, or at a tab or an explicit embedding or isolate.
    int mostRunBreaksInAParagraph() const;
    // Those of them inside words.
    int mostRunBreaksInWordsOfAParagraph() const;
    // Those of them inside words longer than longestShortWord, which the engine walks again for
    // every line the word spans.
    int mostRunBreaksInLongWordsOfAParagraph() const;

    // Whether a character draws nothing of its own and takes no room: a combining mark, or a
    // format character (a zero-width space or joiner, a direction mark, a variation selector, a
    // tag).
    static bool drawsNothing(char32_t codePoint);
    static bool drawsNothing(QStringView part);
    static bool isParagraphEnd(QChar c);
    static int codePoints(QStringView part);

    // Walks the grapheme clusters of text as the text engine finds them: visit(at, cluster)
    // returns whether to go on.
    template <typename Visit> static void forEachCluster(QStringView text, Visit visit)
    {
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.data(), text.size());
        qsizetype at = 0;
        for (qsizetype next = clusters.toNextBoundary(); next >= 0; next = clusters.toNextBoundary()) {
            if (!visit(at, text.mid(at, next - at)))
                return;
            at = next;
        }
    }

private:
    void endParagraph();
    void endWord();
    int breaksInLongWords() const; // of the paragraph being walked

    ColourGlyphs m_colourGlyphs;
    qsizetype m_codeUnits = 0;
    qsizetype m_longestParagraph = 0;
    int m_mostCodePoints = 0;
    int m_mostColourGlyphs = 0;
    int m_mostRunBreaks = 0; // of the paragraphs before
    int m_mostRunBreaksInWords = 0;
    int m_mostRunBreaksInLongWords = 0;
    // The paragraph being walked.
    qsizetype m_paragraphUnits = 0;
    int m_paragraphColourGlyphs = 0;
    TextRuns m_paragraphRuns;
    int m_paragraphBreaksInLongWords = 0; // of its words before the one being walked
    // The word being walked. A break found only after the neutral characters following it counts
    // for the word where it is found: at most one break a word moves so.
    qsizetype m_wordUnits = 0;
    int m_wordRunBreaks = 0;
};
