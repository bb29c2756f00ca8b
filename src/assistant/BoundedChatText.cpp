#include "assistant/BoundedChatText.h"

#include "widgets/TextCost.h"

#include <algorithm>

BoundedChatText::BoundedChatText(const QString &text)
    : m_text(text)
{
    qsizetype window = std::min(text.size(), layoutBudget);
    if (window < text.size() && text.at(window - 1).isHighSurrogate())
        --window; // a surrogate pair stays whole
    const QStringView kept = QStringView(text).left(window);
    m_shown.reserve(window + window / longestWord + 16);

    qsizetype end = 0; // how much of the text shows
    qsizetype run = 0; // units since the last white space or break
    qsizetype invisible = 0; // units shown since the last piece that draws
    TextCost::forEachCluster(kept, [&](qsizetype clusterStart, QStringView cluster) {
        const bool space = cluster.front().isSpace();
        // A long cluster goes in pieces of TextCost::longestCluster code points, a break between them.
        for (qsizetype from = 0, to = 0; from < cluster.size(); from = to) {
            for (int points = 0; to < cluster.size() && points < TextCost::longestCluster; ++points) {
                const bool pair = cluster.at(to).isHighSurrogate() && to + 1 < cluster.size()
                    && cluster.at(to + 1).isLowSurrogate();
                to += pair ? 2 : 1;
            }
            const QStringView piece = cluster.mid(from, to - from);
            const bool nothing = TextCost::drawsNothing(piece);
            end = clusterStart + to;
            // Past the front of a run that draws nothing, the rest of it would draw nothing either.
            if (nothing && invisible + piece.size() > longestInvisibleRun) {
                hide(piece.size());
                continue;
            }
            if (from > 0 || (!space && run > 0 && run + piece.size() > longestWord)) {
                addBreak();
                run = 0;
            }
            add(piece);
            run = space ? 0 : run + piece.size();
            invisible = nothing ? invisible + piece.size() : 0;
        }
        return true;
    });
    if (end < text.size()) {
        if (run >= longestWord)
            addBreak();
        m_cutAt = m_shown.size();
        m_shown.append(QChar(0x2026));
    }
}

void BoundedChatText::add(QStringView part)
{
    // A text document reads "\r\n" as one paragraph break.
    qsizetype from = 0;
    for (qsizetype i = part.indexOf(u"\r\n"); i >= 0; i = part.indexOf(u"\r\n", i + 2)) {
        m_shown.append(part.mid(from, i - from));
        m_marks.append(m_shown.size());
        m_shift.append((m_shift.isEmpty() ? 0 : m_shift.last()) + 1);
        m_shown.append(QLatin1Char('\n'));
        from = i + 2;
    }
    m_shown.append(part.mid(from));
}

void BoundedChatText::addBreak()
{
    m_marks.append(m_shown.size());
    m_shift.append((m_shift.isEmpty() ? 0 : m_shift.last()) - 1);
    m_shown.append(QChar(addedBreak));
}

void BoundedChatText::hide(qsizetype units)
{
    // The last character shown stands for them too.
    const qsizetype last = m_shown.size() - 1;
    if (m_marks.isEmpty() || m_marks.last() != last) {
        m_marks.append(last);
        m_shift.append(m_shift.isEmpty() ? 0 : m_shift.last());
    }
    m_shift.last() += units;
}

qsizetype BoundedChatText::textPosition(qsizetype shown) const
{
    if (m_cutAt >= 0 && shown > m_cutAt)
        return m_text.size();
    const auto before = std::lower_bound(m_marks.cbegin(), m_marks.cend(), shown);
    return shown + (before == m_marks.cbegin() ? 0 : m_shift.at(before - m_marks.cbegin() - 1));
}

qsizetype BoundedChatText::shownPosition(qsizetype position) const
{
    // The first shown position that stands for the character at position or one after it.
    qsizetype low = 0;
    qsizetype high = m_cutAt >= 0 ? m_cutAt : m_shown.size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (textPosition(middle) < position)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

QString BoundedChatText::textOf(qsizetype start, qsizetype end) const
{
    start = std::clamp<qsizetype>(start, 0, m_shown.size());
    end = std::clamp<qsizetype>(end, start, m_shown.size());
    const qsizetype from = textPosition(start);
    return m_text.mid(from, textPosition(end) - from);
}
