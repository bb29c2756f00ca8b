#pragma once

#include <QList>
#include <QString>

// What a chat bubble lays out of a text, bounded so that no text, however it is built, costs
// the layout more than a moment: the front of the text up to a layout budget and "…" after it
// (a code unit costs one, a pictograph, drawn from a colour emoji font, far more); and an
// invisible break (a zero-width space) inside every grapheme cluster of more than
// longestCluster code points (emoji joined by zero-width joiners, a letter under endless
// accents) and into every run of more than longestWord code units without white space, so no
// cluster and no unbreakable run is long. The text itself never changes: a selection of the
// shown text maps back to the part of the text it shows, which is what copying gives.
class BoundedChatText
{
public:
    // Some 3,000 words of prose, or 80 pictographs: little enough to lay out twice within a
    // frame (once to measure, once to show).
    static constexpr qsizetype layoutBudget = 20000;
    static constexpr qsizetype pictographCost = 250;
    static constexpr int longestCluster = 32;
    static constexpr qsizetype longestWord = 200;
    static constexpr char16_t addedBreak = 0x200B;

    explicit BoundedChatText(const QString &text = QString());

    // The text the bubble stands for, whole.
    const QString &text() const { return m_text; }
    // What the bubble lays out: a text document's plain text, one position per character (a
    // carriage return and line feed show as one paragraph break).
    const QString &shown() const { return m_shown; }
    // Where the character at position of the text shows (the end of the shown text for one that
    // is cut off).
    qsizetype shownPosition(qsizetype position) const;
    // The part of the text that the shown characters from start to end stand for: an added
    // break stands for nothing, the closing "…" for all that is cut off.
    QString textOf(qsizetype start, qsizetype end) const;

private:
    void add(QStringView part);
    void addBreak();
    qsizetype textPosition(qsizetype shown) const;

    QString m_text;
    QString m_shown;
    // The shown positions of characters that stand for other than one unit of the text (an
    // added break for none, a paragraph break for "\r\n"), and the sum of the differences up
    // to and including each.
    QList<qsizetype> m_marks;
    QList<qsizetype> m_shift;
    qsizetype m_cutAt = -1; // the shown position of the closing "…", or -1
};
