#pragma once

#include <QString>
#include <QTextBoundaryFinder>

// The edges of the words Qt's text engine measures one whole at a time when it wraps a paragraph:
// white space the engine breaks at (tabs too; a no-break space is none), and every other place a
// line may start: after such white space, whatever follows it, and where Unicode's line breaking
// allows (as QTextBoundaryFinder finds it, but with Korean letters taken as Latin ones: the engine
// keeps a Korean word whole and wraps it at white space). Wrapping a line, the engine walks the
// runs of the word it ends in up to the word's end: the runs of a long word are walked again for
// every line.
class WordEdges
{
public:
    explicit WordEdges(QStringView text);
    // Whether the grapheme cluster at `at` starts a word or is white space between words, the
    // text's clusters asked in order.
    bool at(qsizetype at, QStringView cluster);

private:
    QString m_text; // Korean letters as "a"
    QTextBoundaryFinder m_lineBreaks;
    bool m_afterWhiteSpace = false;
};
