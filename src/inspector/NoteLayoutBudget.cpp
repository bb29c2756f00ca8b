#include "inspector/NoteLayoutBudget.h"

#include "draw/CanvasFont.h"

#include <QHash>
#include <QList>
#include <QRawFont>
#include <QTextBoundaryFinder>

namespace NoteLayoutBudget {

namespace {

// Whether a code point is drawn as a colour glyph: the colour emoji font has it, and the field's
// font lacks it or is that font. The fonts are asked once per code point.
class ColourGlyphs
{
public:
    explicit ColourGlyphs(const QFont &font)
        : m_own(QRawFont::fromFont(font))
        , m_colour(QRawFont::fromFont(QFont(CanvasFont::emojiFamily())))
    {
        // Without the colour font, emoji come from an ordinary font like any other character.
        m_hasColourFont = m_colour.isValid() && m_colour.familyName() == CanvasFont::emojiFamily();
        m_ownIsColour = m_own.familyName() == CanvasFont::emojiFamily();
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
        const bool colour
            = m_colour.supportsCharacter(codePoint) && (m_ownIsColour || !m_own.supportsCharacter(codePoint));
        m_known.insert(codePoint, colour);
        return colour;
    }

private:
    QRawFont m_own;
    QRawFont m_colour;
    bool m_hasColourFont = false;
    bool m_ownIsColour = false; // a field font that puts the colour font first
    QHash<char32_t, bool> m_known;
};

bool isParagraphEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator;
}

// Walks the grapheme clusters of a text as the text engine finds them, each as its code points.
template <typename Visit> void forEachCluster(QStringView text, Visit visit)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    QList<char32_t> codePoints;
    qsizetype at = 0;
    for (qsizetype next = clusters.toNextBoundary(); next >= 0; next = clusters.toNextBoundary()) {
        const QStringView cluster = text.mid(at, next - at);
        codePoints.clear();
        for (qsizetype i = 0; i < cluster.size(); ++i) {
            if (cluster.at(i).isHighSurrogate() && i + 1 < cluster.size() && cluster.at(i + 1).isLowSurrogate()) {
                codePoints.append(QChar::surrogateToUcs4(cluster.at(i), cluster.at(i + 1)));
                ++i;
            } else {
                codePoints.append(cluster.at(i).unicode());
            }
        }
        if (!visit(at, cluster, codePoints))
            return;
        at = next;
    }
}

} // namespace

bool affords(const QString &note, const QFont &font)
{
    if (note.size() > mostCodeUnits)
        return false;
    ColourGlyphs glyphs(font);
    int colourGlyphs = 0;
    qsizetype paragraphStart = 0;
    bool within = true;
    forEachCluster(note, [&](qsizetype at, QStringView cluster, const QList<char32_t> &codePoints) {
        if (isParagraphEnd(cluster.front())) {
            paragraphStart = at + cluster.size();
            return true;
        }
        // Joined emoji that make no one picture are shaped one glyph each.
        for (const char32_t codePoint : codePoints)
            if (glyphs.isColour(codePoint))
                ++colourGlyphs;
        within = at + cluster.size() - paragraphStart <= longestParagraph && codePoints.size() <= longestCluster
            && colourGlyphs <= mostColourGlyphs;
        return within;
    });
    return within;
}

QString front(const QString &note, const QFont &font)
{
    qsizetype window = std::min(note.size(), frontCodeUnits);
    if (window < note.size() && window > 0 && note.at(window - 1).isHighSurrogate())
        --window; // a surrogate pair stays whole
    ColourGlyphs glyphs(font);
    int colourGlyphs = 0;
    QString shown;
    qsizetype taken = 0; // how much of the note shows whole
    forEachCluster(
        QStringView(note).left(window), [&](qsizetype at, QStringView cluster, const QList<char32_t> &codePoints) {
            qsizetype units = 0;
            for (qsizetype i = 0; i < codePoints.size(); ++i) {
                if (i == longestCluster || (glyphs.isColour(codePoints.at(i)) && ++colourGlyphs > mostColourGlyphs)) {
                    shown.append(cluster.left(units));
                    return false;
                }
                units += codePoints.at(i) > 0xFFFF ? 2 : 1;
            }
            shown.append(cluster);
            taken = at + cluster.size();
            return true;
        });
    if (taken < note.size())
        shown.append(QChar(0x2026));
    return shown;
}

} // namespace NoteLayoutBudget
