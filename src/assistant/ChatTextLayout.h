#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

#include <vector>

// Where the lines of a chat bubble's text break at a width, found without laying the text out:
// each grapheme cluster's advance is measured once (a cluster that repeats costs nothing more),
// the first alwaysMeasured different ones whatever that takes (a reply's letters and signs, the
// font loading), the others for up to measuringBudget of time, after which the clusters not yet
// measured are estimated a
// line's height wide per character they draw (wider than any glyph, so lines only break early:
// only a text far beyond a reply has that many different costly clusters); and lines break greedily at the places the
// line-breaking rules allow, inside a word only when it is wider than the line. So the height of any text at any width
// costs a walk over numbers, and only the lines that show need to be laid out (ChatText lays out those), whatever the
// characters are. Line breaks ("\n", U+2028, U+2029) end lines; their lines are as tall as the
// font's line spacing; tabs stop every tabStop pixels, as a text layout's do. A paragraph runs to
// a paragraph break ("\n", "\r", U+2029) and goes right to left when its first strong character
// does, as in a text document.
class ChatTextLayout
{
public:
    struct Line
    {
        qsizetype start = 0; // shown position of its first character
        qsizetype length = 0; // characters, its trailing white space and line break included
        qreal width = 0; // of its characters but the trailing white space
        bool broken = false; // ended by a line break rather than wrapped
    };

    static constexpr qreal tabStop = 80;
    static constexpr int measuringBudget = 30; // ms
    static constexpr qsizetype alwaysMeasured = 256;

    ChatTextLayout() = default;
    // The text in font, the characters from boldStart on, boldLength of them, in bold.
    ChatTextLayout(const QString &text, const QFont &font, qsizetype boldStart = 0, qsizetype boldLength = 0,
        int measuringMs = measuringBudget);

    const QString &text() const { return m_text; }
    qreal lineSpacing() const { return m_lineSpacing; }
    // The lines at this width (cached for the last widths asked about).
    const std::vector<Line> &linesAt(int width) const;
    // Whether the text in font at this position is bold.
    bool isBold(qsizetype position) const { return position >= m_boldStart && position < m_boldEnd; }
    qsizetype boldStart() const { return m_boldStart; }
    qsizetype boldEnd() const { return m_boldEnd; }
    // Whether the paragraph holding the character at this position goes right to left.
    bool isRightToLeft(qsizetype position) const;
    // How many clusters were estimated rather than measured.
    qsizetype estimatedClusters() const { return m_estimated; }

private:
    struct Cluster
    {
        qsizetype end = 0; // shown position after it
        float advance = 0;
        bool space = false; // white space, which takes no room at the end of a line
        bool breakAfter = false; // a line may break after it
        bool lineEnd = false; // a line break
        bool tab = false; // advances to the next tab stop
    };

    qreal advanceOf(QStringView cluster, bool bold);
    qreal estimateOf(QStringView cluster) const;

    QString m_text;
    QFont m_font;
    QFont m_bold;
    qreal m_lineSpacing = 0;
    qsizetype m_boldStart = 0;
    qsizetype m_boldEnd = 0;
    qreal m_estimate = 0; // per character drawn of a cluster not measured
    QElapsedTimer m_clock;
    qint64 m_measuringNs = 0;
    qsizetype m_measured = 0;
    qsizetype m_estimated = 0;
    std::vector<Cluster> m_clusters;
    // Where the paragraphs' direction changes, from left to right at the start: few entries
    // however many paragraphs there are.
    std::vector<qsizetype> m_directionChanges;
    QHash<char16_t, qreal> m_unitAdvances[2]; // of clusters of one code unit, regular and bold
    QHash<QString, qreal> m_advances[2]; // of the others, by cluster
    mutable QList<std::pair<int, std::vector<Line>>> m_linesByWidth; // newest first
};
