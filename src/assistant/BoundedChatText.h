#pragma once

#include <QList>
#include <QString>

// What a chat bubble shows of a text: all of any reply a model can send (a reply of the most
// tokens asked for is some 30,000 characters), and of a text far longer the front up to a
// budget and "…" after it, so that finding its lines takes a moment whatever it is; and an
// invisible break (a zero-width space) inside every grapheme cluster of more than
// TextCost::longestCluster code points (emoji joined by zero-width joiners, a letter under endless
// accents) and into every run of more than longestWord code units without white space, so no
// cluster and no unbreakable run is long. Of a run of characters that draw nothing of their own
// (TextCost::drawsNothing: combining marks, format characters such as zero-width spaces, joiners
// and tags) it shows the first longestInvisibleRun code units only: they take no room, so no width
// would ever end a line of them, and shaping one costs as much as the run is long; the rest would
// draw nothing either (marks past the first stack over the same letter), so what shows looks the
// same. The text
// itself never changes: a selection of the shown text maps back to the part of the text it
// shows, which is what copying gives.
class BoundedChatText
{
public:
    // Four times the longest reply: only the lines that show are laid out, so the budget only
    // bounds the walk that finds where the lines break.
    static constexpr qsizetype layoutBudget = 131072;
    static constexpr qsizetype longestWord = 200;
    static constexpr qsizetype longestInvisibleRun = 64;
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
    // break stands for nothing, the last shown character of a run that draws nothing for the
    // rest of the run too, the closing "…" for all that is cut off.
    QString textOf(qsizetype start, qsizetype end) const;

private:
    void add(QStringView part);
    void addBreak();
    // Leaves units of the text out of what shows.
    void hide(qsizetype units);
    qsizetype textPosition(qsizetype shown) const;

    QString m_text;
    QString m_shown;
    // The shown positions of characters that stand for other than one unit of the text (an
    // added break for none, a paragraph break for "\r\n", the last shown character of a long run
    // that draws nothing for the rest of the run too), and the sum of the differences up to and
    // including each.
    QList<qsizetype> m_marks;
    QList<qsizetype> m_shift;
    qsizetype m_cutAt = -1; // the shown position of the closing "…", or -1
};
