#pragma once

#include <QChar>

// Where Qt's text engine breaks a paragraph into the runs it shapes one by one, followed one code
// point at a time. The engine breaks it where the bidi level changes (by the Unicode bidi
// algorithm: digits beside right-to-left letters take a level of their own), where the script
// changes from one letter to the next (spaces, punctuation, digits and accents take the script of
// the letters before them, so they never start a run), around every tab and line separator, and,
// as counted here, at every explicit embedding or isolate. A paragraph's direction is that of its
// first strong letter, as the Notes field takes it. Left out, as they move a break by a character
// or add one at most: brackets taking the direction of what they enclose, explicit embeddings
// changing the levels of what they hold, and the engine's cut of a run every 4,096 characters.
// Breaks at the edges of the engine's words (WordEdges) are counted apart: those cost it little.
class TextRuns
{
public:
    // A code point, and whether it is at the edge of a word (WordEdges).
    void add(char32_t codePoint, bool atWordEdge);
    // Places in the paragraph so far where a run starts after another, the neutral characters at
    // its end taken as ending it.
    int breaks() const;
    // Those of them inside a word, which the engine measures whole.
    int breaksInWords() const;
    // Starts a new paragraph.
    void endParagraph();

private:
    // Run breaks as the bidi algorithm places them in a paragraph of one direction.
    class Levels
    {
    public:
        explicit Levels(int paragraphLevel)
            : m_paragraphLevel(paragraphLevel)
        {
        }
        // A code point of the bidi class, whether a run starts there whatever the levels (a
        // change of script, a tab...) and whether it is at the edge of a word.
        void add(QChar::Direction direction, bool breaksRun, bool atWordEdge);
        int breaks() const;
        int breaksInWords() const;

    private:
        enum class Number { none, european, arabic };

        void addNeutral(QChar::Direction direction, bool breaksRun, bool atWordEdge);
        void addResolved(bool leftToRight, int level, Number number, bool breaksRun, bool atWordEdge);
        void addBreak(bool atWordEdge);
        bool endsInABreak() const; // the neutrals at the paragraph's end
        int levelOf(bool leftToRight) const { return leftToRight ? (m_paragraphLevel + 1) & ~1 : 1; }

        int m_paragraphLevel;
        int m_breaks = 0;
        int m_breaksInWords = 0;
        bool m_any = false; // a code point seen
        QChar::Direction m_lastStrong = QChar::DirON; // none yet: the paragraph's own direction
        // The last character that is not neutral.
        bool m_hasPrevious = false;
        int m_previousLevel = 0;
        bool m_previousLeftToRight = true;
        Number m_previousNumber = Number::none;
        bool m_previousEndsInTerminator = false; // a "%" after it, which a separator can't join
        // The neutral characters since then, whose level the next such character decides.
        int m_neutrals = 0;
        bool m_firstNeutralBreaksRun = false;
        bool m_firstNeutralAtWordEdge = false;
        QChar::Direction m_firstNeutral = QChar::DirON;
        QChar::Direction m_lastNeutral = QChar::DirON;
        int m_trailingTerminators = 0; // currency signs, "%"... that join a European number after them
        bool m_firstTerminatorAtWordEdge = false;
    };

    void followLevels(QChar::Direction direction, bool breaksRun, bool atWordEdge);

    Levels m_leftToRight { 0 };
    Levels m_rightToLeft { 1 };
    // The paragraph's direction once a strong letter outside isolates says it.
    enum class Direction { unknown, leftToRight, rightToLeft } m_direction = Direction::unknown;
    int m_isolates = 0;
    QChar::Script m_script = QChar::Script_Common;
    enum class Separator { none, tab, line } m_separator = Separator::none;
    bool m_any = false;
};
