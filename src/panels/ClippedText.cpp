/*
 * Wraps text to the widget's width and shows at most m_maxLines lines, the last elided when text
 * remains. shownLines does the layout, and both heightForWidth and paintEvent call it, so the
 * height asked for matches the lines painted.
 */
#include "panels/ClippedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

ClippedText::ClippedText(const QString &text, int maxLines, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_maxLines(maxLines)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QStringList ClippedText::shownLines(int width) const
{
    // Line breaks in the text end lines; long lines wrap at word boundaries.
    QString text = m_text;
    // CRLF becomes a single newline first; the per-character pass would otherwise turn it into two
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Every kind of line break becomes QChar::LineSeparator, which QTextLayout takes as a forced
    // break.
    for (QChar &c : text)
        if (c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0x85))
            c = QChar::LineSeparator;
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    QTextLine line = layout.createLine();
    while (line.isValid()) {
        line.setLineWidth(width);
        QString shown = text.mid(line.textStart(), line.textLength());
        // The separator that ended a line is dropped from its text so it is not drawn.
        while (!shown.isEmpty() && shown.back() == QChar::LineSeparator)
            shown.chop(1);
        // Since lines starts empty, an m_maxLines of 0 or less never matches and all lines are
        // shown.
        if (lines.size() + 1 == m_maxLines) {
            const bool more = line.textStart() + line.textLength() < text.size();
            if (more) {
                // The remaining text, with its breaks turned to spaces, is elided into this last
                // line, so the cut shows as an ellipsis.
                const QString rest = text.mid(line.textStart()).replace(QChar::LineSeparator, QLatin1Char(' '));
                shown = QFontMetricsF(font()).elidedText(rest, Qt::ElideRight, width);
            }
            lines.append(shown);
            break;
        }
        lines.append(shown);
        line = layout.createLine();
    }
    layout.endLayout();
    return lines;
}

int ClippedText::heightForWidth(int width) const
{
    // Empty text still reserves one line's height.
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
