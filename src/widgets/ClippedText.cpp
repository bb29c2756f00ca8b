#include "widgets/ClippedText.h"

#include "widgets/TextCost.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace {

// The last line shown of a text that goes on: as much of its line of the text as fits, ending
// in "…", also where the line itself ends and only the lines after it are left out.
QString withEllipsis(const QString &line, const QFont &font, int width)
{
    const QFontMetricsF metrics(font);
    const QString ellipsis(QChar(0x2026));
    const QString wrapped = metrics.elidedText(line, Qt::ElideRight, width);
    if (wrapped.endsWith(ellipsis))
        return wrapped;
    QString cut = metrics.elidedText(line.trimmed(), Qt::ElideRight, width - metrics.horizontalAdvance(ellipsis));
    if (cut.endsWith(ellipsis))
        return cut;
    return cut + ellipsis;
}

} // namespace

ClippedText::ClippedText(const QString &text, int maxLines, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_maxLines(maxLines)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ClippedText::setText(const QString &text)
{
    m_text = text;
    m_linesWidth = -1;
    updateGeometry();
    update();
}

QStringList ClippedText::lines(const QString &source, const QFont &font, int width, int maxLines, qsizetype *laidOut)
{
    // Only the front of the text is laid out: a window that grows until it holds a line more
    // than is shown (the lines before it are then final), reaches the end of the text, or
    // reaches its cap, so a huge text costs no more than what the lines can show.
    const qsizetype cap = std::max(1, maxLines) * windowPerLine;
    qsizetype window = std::min<qsizetype>(source.size(), firstWindow);
    for (;;) {
        if (window < source.size() && source.at(window - 1).isHighSurrogate())
            --window; // a surrogate pair stays whole
        bool more = false;
        const bool cutOff = window < source.size();
        const bool restBlank = !cutOff || QStringView(source).mid(window).trimmed().isEmpty();
        QStringList shown = linesOf(QStringView(source).left(window), cutOff, restBlank, font, width, maxLines, &more);
        if (!more || window >= cap || window >= source.size()) {
            if (laidOut)
                *laidOut = window;
            return shown;
        }
        window = std::min({ source.size(), cap, window * 4 });
    }
}

QStringList ClippedText::linesOf(
    QStringView front, bool cutOff, bool restBlank, const QFont &font, int width, int maxLines, bool *needsMore)
{
    // Line breaks in the text end lines; long lines wrap at word boundaries. A grapheme cluster
    // of very many code points (joined emoji, endless accents) gets invisible breaks so that it
    // wraps like a word.
    QString text;
    text.reserve(front.size() + front.size() / TextCost::longestCluster + 1);
    TextCost::forEachCluster(front, [&](qsizetype, QStringView cluster) {
        if (cluster.size() == 2 && cluster.startsWith(u"\r\n")) {
            text.append(QChar::LineSeparator);
            return true;
        }
        int points = 0;
        for (qsizetype i = 0; i < cluster.size(); ++i) {
            QChar c = cluster.at(i);
            if (c.isLowSurrogate() && i > 0 && cluster.at(i - 1).isHighSurrogate()) {
                text.append(c);
                continue;
            }
            if (points++ == TextCost::longestCluster) {
                text.append(QChar(0x200B));
                points = 1;
            }
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029)
                || c == QChar(0x85))
                c = QChar::LineSeparator;
            text.append(c);
        }
        return true;
    });
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // A line more than is shown, when there is one: a line is final once the next one starts.
    QList<std::pair<int, int>> spans;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && spans.size() <= maxLines; line = layout.createLine()) {
        line.setLineWidth(width);
        spans.append({ line.textStart(), line.textLength() });
    }
    layout.endLayout();
    *needsMore = cutOff && spans.size() <= maxLines;
    QStringList lines;
    for (const auto &[start, length] : std::as_const(spans)) {
        if (lines.size() == maxLines)
            break;
        QString shown = text.mid(start, length);
        // The spaces where a line wraps, and its line break, take no room.
        while (!shown.isEmpty() && shown.back().isSpace())
            shown.chop(1);
        const bool last = lines.size() + 1 == std::min<qsizetype>(maxLines, spans.size());
        const bool goesOn = !restBlank || !QStringView(text).mid(start + length).trimmed().isEmpty();
        if (last && goesOn)
            shown = withEllipsis(text.mid(start).section(QChar::LineSeparator, 0, 0), font, width);
        lines.append(shown);
    }
    return lines;
}

QStringList ClippedText::shownLines(int width) const
{
    if (width != m_linesWidth) {
        m_lines = lines(m_text, font(), width, m_maxLines);
        m_linesWidth = width;
    }
    return m_lines;
}

int ClippedText::heightForWidth(int width) const
{
    const qsizetype n = std::max<qsizetype>(1, shownLines(width).size());
    return qCeil(QFontMetricsF(font()).lineSpacing() * n);
}

QSize ClippedText::sizeHint() const
{
    return QSize(300, heightForWidth(300));
}

QSize ClippedText::minimumSizeHint() const
{
    return QSize(50, qCeil(QFontMetricsF(font()).lineSpacing()));
}

void ClippedText::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        m_linesWidth = -1;
}

void ClippedText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const double spacing = QFontMetricsF(font()).lineSpacing();
    double y = 0;
    for (const QString &line : shownLines(width())) {
        p.drawText(QRectF(0, y, width(), spacing), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += spacing;
    }
}
