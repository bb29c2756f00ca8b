#include "inspector/NoteLayoutBudget.h"

#include "widgets/TextCost.h"
#include "widgets/WordEdges.h"

namespace NoteLayoutBudget {

namespace {

bool within(const TextCost &cost)
{
    return cost.longestParagraph() <= longestParagraph && cost.mostCodePointsInACluster() <= TextCost::longestCluster
        && cost.mostColourGlyphsInAParagraph() <= mostColourGlyphs
        && cost.mostRunBreaksInLongWordsOfAParagraph() <= mostRunBreaksInLongWords;
}

} // namespace

bool affords(const QString &note, const QFont &font)
{
    if (note.size() > mostCodeUnits)
        return false;
    TextCost cost(font);
    WordEdges wordEdges(note);
    bool fits = true;
    TextCost::forEachCluster(note, [&](qsizetype at, QStringView cluster) {
        cost.add(cluster, wordEdges.at(at, cluster));
        fits = within(cost);
        return fits;
    });
    return fits;
}

bool affordsEdit(const QString &edited, qsizetype from, qsizetype to, const QFont &font)
{
    if (edited.size() > mostCodeUnits)
        return false;
    // Every figure but the size is a paragraph's, and the paragraphs outside the range are as
    // they were.
    while (from > 0 && !TextCost::isParagraphEnd(edited.at(from - 1)))
        --from;
    while (to < edited.size() && !TextCost::isParagraphEnd(edited.at(to)))
        ++to;
    return affords(edited.mid(from, to - from), font);
}

QString front(const QString &note, const QFont &font)
{
    qsizetype window = std::min(note.size(), frontCodeUnits);
    if (window < note.size() && window > 0 && note.at(window - 1).isHighSurrogate())
        --window; // a surrogate pair stays whole
    // The front is weighed as one paragraph, whatever breaks it holds; of its cost, only colour
    // glyphs and run breaks inside long words count (it is too short for anything else to matter).
    TextCost cost(font);
    WordEdges wordEdges(QStringView(note).left(window));
    QString shown;
    qsizetype taken = 0; // how much of the note shows whole
    TextCost::forEachCluster(QStringView(note).left(window), [&](qsizetype at, QStringView cluster) {
        const bool tooLong = TextCost::codePoints(cluster) > TextCost::longestCluster;
        QStringView piece = cluster;
        if (tooLong) {
            qsizetype units = 0;
            for (int points = 0; points < TextCost::longestCluster; ++points)
                units += cluster.at(units).isHighSurrogate() ? 2 : 1;
            piece = cluster.left(units);
        }
        const bool atWordEdge = wordEdges.at(at, cluster);
        cost.add(TextCost::isParagraphEnd(cluster.front()) ? QStringView(u" ") : piece, atWordEdge);
        if (cost.mostColourGlyphsInAParagraph() > frontColourGlyphs
            || cost.mostRunBreaksInLongWordsOfAParagraph() > frontRunBreaksInLongWords)
            return false;
        shown.append(piece);
        taken = at + piece.size();
        return !tooLong;
    });
    if (taken < note.size())
        shown.append(QChar(0x2026));
    return shown;
}

} // namespace NoteLayoutBudget
