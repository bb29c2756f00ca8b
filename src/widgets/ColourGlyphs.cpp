#include "widgets/ColourGlyphs.h"

#include "draw/CanvasFont.h"
#include "widgets/TextCost.h"

namespace {

bool isSkinTone(char32_t c)
{
    return c >= 0x1F3FB && c <= 0x1F3FF;
}

bool isRegionalIndicator(char32_t c)
{
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

} // namespace

ColourGlyphs::ColourGlyphs(const QFont &font)
    : m_own(QRawFont::fromFont(font))
    , m_colour(QRawFont::fromFont(QFont(CanvasFont::emojiFamily())))
{
    // Without the colour font, emoji come from an ordinary font like any other character.
    m_hasColourFont = m_colour.isValid() && m_colour.familyName() == CanvasFont::emojiFamily();
    m_ownIsColour = m_own.familyName() == CanvasFont::emojiFamily();
}

int ColourGlyphs::in(QStringView cluster)
{
    if (!m_hasColourFont)
        return 0;
    int glyphs = 0;
    char32_t previous = 0;
    for (const char32_t c : cluster.toUcs4()) {
        // The colour font draws a flag and an emoji with its skin tone as one picture.
        const bool joinsPrevious
            = (isSkinTone(c) && previous != 0) || (isRegionalIndicator(c) && isRegionalIndicator(previous));
        if (!joinsPrevious && isColour(c))
            ++glyphs;
        previous = joinsPrevious ? 0 : c;
    }
    return glyphs;
}

bool ColourGlyphs::isColour(char32_t codePoint)
{
    if (codePoint < 0x80 || TextCost::drawsNothing(codePoint))
        return false;
    const auto known = m_known.constFind(codePoint);
    if (known != m_known.cend())
        return *known;
    const bool colour = m_colour.supportsCharacter(codePoint) && (m_ownIsColour || !m_own.supportsCharacter(codePoint));
    m_known.insert(codePoint, colour);
    return colour;
}
