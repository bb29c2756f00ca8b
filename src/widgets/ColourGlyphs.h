#pragma once

#include <QFont>
#include <QHash>
#include <QRawFont>

// Which characters a font draws from the colour emoji font: those the colour font has and the
// font itself lacks (or all the colour font has, when the font puts it first), as the fonts' own
// character maps say. Qt reads a small picture for each such glyph it shapes. Each code point is
// looked up once.
class ColourGlyphs
{
public:
    explicit ColourGlyphs(const QFont &font);

    // How many glyphs of the colour font a grapheme cluster draws: one per emoji, a skin tone
    // or the second half of a flag joining the one before it. Characters that draw nothing of
    // their own never count.
    int in(QStringView cluster);

private:
    bool isColour(char32_t codePoint);

    QRawFont m_own;
    QRawFont m_colour;
    bool m_hasColourFont = false;
    bool m_ownIsColour = false;
    QHash<char32_t, bool> m_known;
};
