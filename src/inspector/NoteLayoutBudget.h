#pragma once

#include <QFont>
#include <QString>

// Whether the Notes field can lay a note out while the window waits, by what its text engine
// does (TextCost): it lays out every paragraph it shows whole, shaping the code points of a
// cluster together, every run (of one bidi level and script) alone, walking the runs of a word
// (WordEdges) again for each line that ends in it, and reading a picture for every colour glyph,
// so each of these is bounded per paragraph, and the note's size. A note past any bound shows by
// its front, which is bounded in the same terms. The bounds are where a paragraph still lays out
// and paints in a frame or two, as measured on such a field (the README gives figures).
namespace NoteLayoutBudget {

constexpr qsizetype mostCodeUnits = 65536;
constexpr qsizetype longestParagraph = 8192;
// A paragraph of 128 lays out in some 30 ms, one of 256 (two hundred flags on a line) in 120 to
// 240 ms: slow, but once, for a line people do write.
constexpr int mostColourGlyphs = 256;
// Run breaks (by direction, digits beside right-to-left letters or script) inside words:
// a word of 8,176 letters broken 1,536 times lays out in 40 to 140 ms, by where the breaks lie, one
// broken at every letter in 250 to 310 ms. Breaks at the edges of words cost a few microseconds
// each, so they count for nothing: Japanese prose changes script every two or three characters,
// and a paragraph of Han and Hiragana taking turns at every character lays out in 25 to 35 ms.
constexpr int mostRunBreaksInWords = 1536;
constexpr qsizetype frontCodeUnits = 1024;
// The front shows at once: its one paragraph holds half the colour glyphs a note may.
constexpr int frontColourGlyphs = 128;

// Whether the note stays within every bound when shown in font.
bool affords(const QString &note, const QFont &font);

// Whether a note that stays within every bound still does once the range [from, to) of edited
// is new: only the paragraphs that range touches are weighed again, with the note's size.
bool affordsEdit(const QString &edited, qsizetype from, qsizetype to, const QFont &font);

// What shows of a note past the bounds: its first grapheme clusters, up to frontCodeUnits code
// units and frontColourGlyphs colour glyphs, ending at the first cluster longer than
// TextCost::longestCluster code points (cut to that many), and "…" after it where anything is
// left out.
QString front(const QString &note, const QFont &font);

} // namespace NoteLayoutBudget
