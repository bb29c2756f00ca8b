#include "inspector/NoteLayoutBudget.h"

#include "draw/CanvasFont.h"

#include <QHash>
#include <QRawFont>
#include <QTextBoundaryFinder>

namespace NoteLayoutBudget {

namespace {

// Whether the characters of a cluster starting with a code point are drawn as a colour glyph:
// the field's font lacks it and the colour emoji font has it. Asked once per code point.
class ColourGlyphs
{
public:
    explicit ColourGlyphs(const QFont &font)
        : m_own(QRawFont::fromFont(font))
        , m_colour(QRawFont::fromFont(QFont(CanvasFont::emojiFamily())))
    {
        // Without the colour font, emoji come from an ordinary font like any other character.
        m_hasColourFont = m_colour.isValid() && m_colour.familyName() == CanvasFont::emojiFamily();
    }

    bool isColour(char32_t codePoint)
    {
        if (!m_hasColourFont || codePoint < 0x80)
            return false;
        // Joiners, variation selectors and marks draw no glyph of their own.
        const QChar::Category category = QChar::category(codePoint);
        if (category == QChar::Other_Format || category == QChar::Mark_NonSpacing
            || category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing)
            return false;
        const auto known = m_known.constFind(codePoint);
        if (known != m_known.cend())
            return *known;
        const bool colour = !m_own.supportsCharacter(codePoint) && m_colour.supportsCharacter(codePoint);
        m_known.insert(codePoint, colour);
        return colour;
    }

private:
    QRawFont m_own;
    QRawFont m_colour;
    bool m_hasColourFont = false;
    QHash<char32_t, bool> m_known;
};

bool isParagraphEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator;
}

} // namespace

bool affords(const QString &note, const QFont &font)
{
    if (note.size() > mostCodeUnits)
        return false;
    ColourGlyphs glyphs(font);
    int colourGlyphs = 0;
    qsizetype paragraphStart = 0;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, note);
    qsizetype at = 0;
    for (qsizetype next = clusters.toNextBoundary(); next >= 0; next = clusters.toNextBoundary()) {
        const QStringView cluster = QStringView(note).mid(at, next - at);
        at = next;
        if (isParagraphEnd(cluster.front())) {
            paragraphStart = next;
            continue;
        }
        if (next - paragraphStart > longestParagraph)
            return false;
        int codePoints = 0;
        for (qsizetype i = 0; i < cluster.size(); ++i, ++codePoints) {
            char32_t codePoint = cluster.at(i).unicode();
            if (cluster.at(i).isHighSurrogate() && i + 1 < cluster.size() && cluster.at(i + 1).isLowSurrogate()) {
                codePoint = QChar::surrogateToUcs4(cluster.at(i), cluster.at(i + 1));
                ++i;
            }
            // Joined emoji that make no one picture are shaped one glyph each.
            if (glyphs.isColour(codePoint) && ++colourGlyphs > mostColourGlyphs)
                return false;
        }
        if (codePoints > longestCluster)
            return false;
    }
    return true;
}

} // namespace NoteLayoutBudget
