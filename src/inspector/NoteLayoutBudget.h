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
// Run breaks (by direction, digits beside right-to-left letters or script) inside words longer
// than TextCost::longestShortWord: the engine walks them again for every line such a word spans,
// so a word of 8,176 letters broken 160 times at its end lays out and paints in some 30 ms in the
// field, 35 ms in one 150 px wide, 55 ms there in letters as wide as "W" (320 breaks took 80 to
// 90 ms so). Breaks inside shorter words, or at the edges of words, cost a few microseconds each,
// so they count for nothing: words of 32 letters broken at every letter fill a paragraph of 8,176
// letters that lays out in 20 to 30 ms, and Arabic or Hebrew prose writing dates and prices
// ("ב-12/05/2024,", "(15%)") edits up to the paragraph bound, as Japanese prose does.
constexpr int mostRunBreaksInLongWords = 160;
constexpr qsizetype frontCodeUnits = 1024;
// The front shows at once: its one paragraph holds half the colour glyphs and half the run breaks
// inside long words a note may (the "…" after it adds a break at most).
constexpr int frontColourGlyphs = 128;
constexpr int frontRunBreaksInLongWords = 80;

// Whether the note stays within every bound when shown in font.
bool affords(const QString &note, const QFont &font);

// Whether a note that stays within every bound still does once the range [from, to) of edited
// is new: only the paragraphs that range touches are weighed again, with the note's size.
bool affordsEdit(const QString &edited, qsizetype from, qsizetype to, const QFont &font);

// What shows of a note past the bounds: its first grapheme clusters, up to frontCodeUnits code
// units, frontColourGlyphs colour glyphs and frontRunBreaksInLongWords run breaks inside long words,
// ending at the first cluster longer than TextCost::longestCluster code points (cut to that
// many), and "…" after it where anything is left out.
QString front(const QString &note, const QFont &font);

} // namespace NoteLayoutBudget
