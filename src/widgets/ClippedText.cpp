#include "widgets/ClippedText.h"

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

QStringList ClippedText::lines(const QString &source, const QFont &font, int width, int maxLines)
{
    // Line breaks in the text end lines; long lines wrap at word boundaries.
    QString text = source;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar &c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029)
            || c == QChar(0x85))
            c = QChar::LineSeparator;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    QTextLine line = layout.createLine();
    while (line.isValid() && lines.size() < maxLines) {
        line.setLineWidth(width);
        const int end = line.textStart() + line.textLength();
        QString shown = text.mid(line.textStart(), line.textLength());
        // The spaces where a line wraps, and its line break, take no room.
        while (!shown.isEmpty() && shown.back().isSpace())
            shown.chop(1);
        if (lines.size() + 1 == maxLines && !QStringView(text).mid(end).trimmed().isEmpty())
            shown = withEllipsis(text.mid(line.textStart()).section(QChar::LineSeparator, 0, 0), font, width);
        lines.append(shown);
        line = layout.createLine();
    }
    layout.endLayout();
    return lines;
}

QStringList ClippedText::shownLines(int width) const
{
    return lines(m_text, font(), width, m_maxLines);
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
