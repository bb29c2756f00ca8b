#pragma once

#include <QFont>
#include <QString>

// Whether the Notes field can lay a note out while the window waits. Its text editor lays out
// every paragraph it shows whole, shapes the characters of a grapheme cluster together, and
// reads a picture for every colour glyph it shapes, so each of these is bounded: the note's
// size, its longest paragraph, its longest cluster (as the text engine itself segments the
// text) and its colour glyphs (characters the field's own font lacks and the colour emoji font
// draws, as the fonts' own character maps say). A note past any bound shows by its front, which
// is bounded in the same terms.
namespace NoteLayoutBudget {

constexpr qsizetype mostCodeUnits = 65536;
constexpr qsizetype longestParagraph = 8192;
constexpr int longestCluster = 32; // code points, as the quick look and the chat break clusters
constexpr int mostColourGlyphs = 64; // each costs Qt a picture read (some 0.2 ms) when shaped
constexpr qsizetype frontCodeUnits = 1024;

// Whether the note stays within every bound when shown in font.
bool affords(const QString &note, const QFont &font);

// What shows of a note past the bounds: its first grapheme clusters, up to frontCodeUnits code
// units and mostColourGlyphs colour glyphs, ending at the first cluster of more than
// longestCluster code points (cut to that many), and "…" after it where anything is left out.
QString front(const QString &note, const QFont &font);

} // namespace NoteLayoutBudget
