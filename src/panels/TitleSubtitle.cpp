/*
 * Measures and draws a stacked title and subtitle. The total height comes from both fonts' line
 * heights plus the spacing, and paint centres that block on the given y. Each line is elided at
 * the right to fit the given width.
 */
#include "panels/TitleSubtitle.h"

#include <QFontMetricsF>
#include <QPainter>

double TitleSubtitle::height() const
{
    return QFontMetricsF(titleFont).height() + lineSpacing + QFontMetricsF(subtitleFont).height();
}

void TitleSubtitle::paint(QPainter &painter, double left, double right, double centreY, const QString &title,
    const QColor &titleColor, const QString &subtitle, const QColor &subtitleColor) const
{
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF subtitleMetrics(subtitleFont);
    // A right edge left of the left edge gives width 0 instead of a negative box.
    const double width = std::max(0.0, right - left);
    const double top = centreY - height() / 2;
    painter.setFont(titleFont);
    painter.setPen(titleColor);
    painter.drawText(QRectF(left, top, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(title, Qt::ElideRight, width));
    painter.setFont(subtitleFont);
    painter.setPen(subtitleColor);
    painter.drawText(QRectF(left, top + titleMetrics.height() + lineSpacing, width, subtitleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, subtitleMetrics.elidedText(subtitle, Qt::ElideRight, width));
}
