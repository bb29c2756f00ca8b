/*
 * Splits a text once into grapheme clusters, each with its advance, whether it is white space, a
 * tab or a line end, and whether a line may break after it. It also records where paragraph
 * direction flips. linesAt breaks those clusters into lines for any width by adding advances,
 * without QTextLayout, and keeps the results for the six widths used last. Advances are measured
 * and cached per weight until a time budget runs out; after that, clusters not already cached are
 * estimated.
 */
#include "assistant/ChatTextLayout.h"

#include "widgets/TextCost.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

bool isLineEnd(QStringView cluster)
{
    // A CR LF pair is one grapheme cluster, so testing its first unit catches it.
    const QChar c = cluster.front();
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator;
}

// The direction of the paragraph starting at start, by its first strong character (text inside
// isolates left out), and where the paragraph ends: after its paragraph break or at the end.
std::pair<bool, qsizetype> paragraphAt(QStringView text, qsizetype start)
{
    std::optional<bool> rightToLeft;
    int isolates = 0;
    qsizetype at = start;
    while (at < text.size()) {
        char32_t c = text[at].unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[at], text[at + 1]);
            units = 2;
        }
        at += units;
        const QChar::Direction direction = QChar::direction(c);
        if (c == U'\n' || c == U'\r' || c == QChar::ParagraphSeparator) {
            if (c == U'\r' && at < text.size() && text[at] == QLatin1Char('\n'))
                ++at; // one break
            break;
        }
        // Once the direction is known, the scan only looks for the paragraph's end. A
        // LineSeparator does not end a paragraph.
        if (rightToLeft)
            continue;
        // Isolates nest, a PDI never takes the depth below zero, and strong characters count only
        // at depth zero.
        if (direction == QChar::DirLRI || direction == QChar::DirRLI || direction == QChar::DirFSI)
            ++isolates;
        else if (direction == QChar::DirPDI)
            isolates = std::max(0, isolates - 1);
        else if (isolates == 0 && direction == QChar::DirL)
            rightToLeft = false;
        else if (isolates == 0 && (direction == QChar::DirR || direction == QChar::DirAL))
            rightToLeft = true;
    }
    return { rightToLeft.value_or(false), at };
}

// How many widths keep their lines: the layouts ask for the same few over and over.
constexpr qsizetype keptWidths = 6;

} // namespace

ChatTextLayout::ChatTextLayout(
    const QString &text, const QFont &font, qsizetype boldStart, qsizetype boldLength, int measuringMs)
    : m_text(text)
    , m_font(font)
    , m_bold(font)
    , m_boldStart(boldStart)
    , m_boldEnd(boldLength > 0 ? boldStart + boldLength : boldStart)
{
    m_bold.setWeight(QFont::Bold);
    m_clock.start();
    m_measuringNs = qint64(measuringMs) * 1000000;
    // Once the budget is spent, each drawn code point of a new cluster is taken as wide as the
    // taller font's height.
    m_estimate = std::max(QFontMetricsF(m_font).height(), QFontMetricsF(m_bold).height());
    m_lineSpacing = QFontMetricsF(m_font).lineSpacing();
    if (m_boldEnd > m_boldStart)
        m_lineSpacing = std::max(m_lineSpacing, QFontMetricsF(m_bold).lineSpacing());

    // Directions start at left to right, and each flip is recorded: paragraphs at 0 (left to
    // right), 20 (right to left) and 35 (left to right) record 20 and 35.
    bool rightToLeft = false;
    for (qsizetype at = 0; at < m_text.size();) {
        const auto [paragraphRightToLeft, end] = paragraphAt(m_text, at);
        if (paragraphRightToLeft != rightToLeft) {
            m_directionChanges.push_back(at);
            rightToLeft = paragraphRightToLeft;
        }
        at = end;
    }

    // Where lines may break: after the clusters that end at a break opportunity.
    std::vector<qsizetype> breaks;
    QTextBoundaryFinder lineBreaks(QTextBoundaryFinder::Line, m_text);
    for (qsizetype at = lineBreaks.toNextBoundary(); at >= 0; at = lineBreaks.toNextBoundary())
        breaks.push_back(at);
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, m_text);
    qsizetype start = 0;
    auto nextBreak = breaks.cbegin();
    for (qsizetype end = clusters.toNextBoundary(); end >= 0; end = clusters.toNextBoundary()) {
        const QStringView cluster = QStringView(m_text).mid(start, end - start);
        Cluster c;
        c.end = end;
        c.lineEnd = isLineEnd(cluster);
        c.space = c.lineEnd || cluster.front().isSpace();
        c.tab = cluster.front() == QLatin1Char('\t');
        // A line end takes no width, and a tab's width depends on where it lands on the line.
        c.advance = c.lineEnd || c.tab ? 0 : float(advanceOf(cluster, isBold(start)));
        // Both lists ascend, so one pass walks the break positions alongside the clusters.
        while (nextBreak != breaks.cend() && *nextBreak < end)
            ++nextBreak;
        c.breakAfter = nextBreak != breaks.cend() && *nextBreak == end;
        m_clusters.push_back(c);
        start = end;
    }
}

bool ChatTextLayout::isRightToLeft(qsizetype position) const
{
    // An odd count of flips at or before the position means right to left. With flips at 20 and
    // 35, positions 20 to 34 are right to left.
    const auto after = std::upper_bound(m_directionChanges.cbegin(), m_directionChanges.cend(), position);
    return (after - m_directionChanges.cbegin()) % 2 == 1;
}

qreal ChatTextLayout::estimateOf(QStringView cluster) const
{
    // Joiners, selectors, tags and marks over a letter draw nothing of their own.
    qsizetype drawn = 0;
    for (const char32_t c : cluster.toUcs4())
        drawn += !TextCost::drawsNothing(c);
    // A cluster made only of non-drawing code points still gets one estimate's width.
    return m_estimate * qreal(std::max<qsizetype>(1, drawn));
}

qreal ChatTextLayout::advanceOf(QStringView cluster, bool bold)
{
    // The first alwaysMeasured clusters are measured regardless of time, and later ones only while
    // under the budget. Cached advances are used either way, and estimates are never cached.
    const bool inTime = m_measured < alwaysMeasured || m_clock.nsecsElapsed() < m_measuringNs;
    if (cluster.size() == 1) {
        // Single-unit clusters are looked up by their code unit without building a QString. Index
        // 1 holds the bold font's advances.
        QHash<char16_t, qreal> &single = m_unitAdvances[bold ? 1 : 0];
        const char16_t unit = cluster.front().unicode();
        if (const auto it = single.constFind(unit); it != single.cend())
            return *it;
        if (!inTime) {
            ++m_estimated;
            return estimateOf(cluster);
        }
        ++m_measured;
        const qreal advance = QFontMetricsF(bold ? m_bold : m_font).horizontalAdvance(cluster.front());
        single.insert(unit, advance);
        return advance;
    }
    QHash<QString, qreal> &known = m_advances[bold ? 1 : 0];
    const QString key = cluster.toString();
    if (const auto it = known.constFind(key); it != known.cend())
        return *it;
    if (!inTime) {
        ++m_estimated;
        return estimateOf(cluster);
    }
    ++m_measured;
    const qreal advance = QFontMetricsF(bold ? m_bold : m_font).horizontalAdvance(key);
    known.insert(key, advance);
    return advance;
}

const std::vector<ChatTextLayout::Line> &ChatTextLayout::linesAt(int width) const
{
    for (qsizetype i = 0; i < m_linesByWidth.size(); ++i) {
        if (m_linesByWidth.at(i).first == width) {
            // Moving a found width to the front keeps the list in order of use, so the width
            // dropped is always the one used least recently.
            if (i > 0)
                m_linesByWidth.move(i, 0);
            return m_linesByWidth.front().second;
        }
    }
    std::vector<Line> lines;
    const qreal room = std::max(1, width);
    const qsizetype count = qsizetype(m_clusters.size());
    qsizetype first = 0; // the line's first cluster
    // The lines.empty() test gives an empty text one empty line.
    while (first < count || lines.empty()) {
        Line line;
        line.start = first == 0 ? 0 : m_clusters[std::size_t(first - 1)].end;
        // The clusters that fit, up to the last break after which the line may end.
        qreal used = 0; // up to the last cluster taken, its trailing white space included
        qreal inked = 0; // without the trailing white space
        qsizetype taken = first;
        qsizetype lastBreak = -1; // index after the last cluster a break may follow
        qreal inkedAtBreak = 0;
        bool ended = false;
        for (qsizetype i = first; i < count; ++i) {
            const Cluster &c = m_clusters[std::size_t(i)];
            if (c.lineEnd) {
                taken = i + 1;
                ended = true;
                break;
            }
            // A tab runs to the next multiple of tabStop: with 50 used and a tabStop of 40, it
            // advances 30.
            const qreal advance = c.tab ? tabStop - std::fmod(used, tabStop) : qreal(c.advance);
            // White space never overflows, and a line always takes at least one cluster, so a
            // cluster wider than the room sits alone on its line.
            if (!c.space && used + advance > room && taken > first) {
                // At room 50 with ten-pixel letters and a five-pixel space, "aaa bbb" reaches 55
                // at the second b. The line then goes back to the break after the space and ends
                // as "aaa " with width 30. A line with no such break ends before the overflowing
                // cluster instead.
                if (lastBreak > first) {
                    taken = lastBreak;
                    inked = inkedAtBreak;
                }
                break;
            }
            used += advance;
            if (!c.space)
                inked = used;
            taken = i + 1;
            if (c.breakAfter) {
                lastBreak = i + 1;
                inkedAtBreak = inked;
            }
        }
        // White space after the last cluster taken stays on this line and takes no room.
        while (!ended && taken < count && m_clusters[std::size_t(taken)].space) {
            ended = m_clusters[std::size_t(taken)].lineEnd;
            ++taken;
        }
        line.length = (taken == 0 ? 0 : m_clusters[std::size_t(taken - 1)].end) - line.start;
        line.width = inked;
        line.broken = ended;
        lines.push_back(line);
        if (taken >= count) {
            // A text ending in a line break has an empty line after it.
            if (ended && taken == count && count > 0)
                lines.push_back(Line { m_text.size(), 0, 0 });
            break;
        }
        first = taken;
    }
    m_linesByWidth.prepend({ width, std::move(lines) });
    if (m_linesByWidth.size() > keptWidths)
        m_linesByWidth.removeLast();
    return m_linesByWidth.front().second;
}
