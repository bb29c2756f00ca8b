/*
 * Draws a preview of a theme draft: a rounded box filled with the background colour, holding one
 * centred sample per level, titled "Root Topic", "Level 1" and so on, stacked top to bottom.
 * setDraft copies the colours and asks for a relayout only when the number of levels changes,
 * since the height depends only on that count, then repaints. sizeHint and paintEvent both measure
 * each level with sampleSize, so the hint and the drawing agree.
 */
#include "settings/ThemeBuilderPreview.h"

#include "widgets/UiStyle.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr double margin = 11; // the toolkit's default margin
constexpr double spacing = 10;
// The box height is clamped between these two values, whatever the number of levels.
constexpr double minimumBoxHeight = 160;
constexpr double maximumBoxHeight = 280;

QFont sampleFont()
{
    return UiStyle::fontOfSize(12, QFont::Medium);
}

} // namespace

ThemeBuilderPreview::ThemeBuilderPreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("themePreview"));
    // The fixed vertical policy makes the height follow sizeHint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString ThemeBuilderPreview::sampleTitle(qsizetype index)
{
    // For example, index 2 gives "Level 2".
    return index == 0 ? QStringLiteral("Root Topic") : QStringLiteral("Level %1").arg(index);
}

void ThemeBuilderPreview::setDraft(const ThemeDraft &draft)
{
    // The sizes are compared before m_levels is overwritten.
    const bool resized = draft.levels.size() != m_levels.size();
    m_background = draft.background;
    m_levels = draft.levels;
    if (resized)
        updateGeometry();
    update();
}

QStringList ThemeBuilderPreview::sampleTitles() const
{
    QStringList titles;
    for (qsizetype i = 0; i < m_levels.size(); ++i)
        titles.append(sampleTitle(i));
    return titles;
}

QSizeF ThemeBuilderPreview::sampleSize(qsizetype index) const
{
    const QFontMetricsF metrics(sampleFont());
    // The width is the title's advance plus 24, which is 12 of padding on each side, and the
    // height is the font height plus 10.
    return { metrics.horizontalAdvance(sampleTitle(index)) + 24, metrics.height() + 10 };
}

QSize ThemeBuilderPreview::sizeHint() const
{
    double height = 2 * margin;
    for (qsizetype i = 0; i < m_levels.size(); ++i)
        height += sampleSize(i).height() + (i > 0 ? spacing : 0);
    return { 220, int(std::clamp(height, minimumBoxHeight, maximumBoxHeight)) };
}

QSize ThemeBuilderPreview::minimumSizeHint() const
{
    // The minimum equals the hint, so a layout never shrinks the box below it.
    return sizeHint();
}

void ThemeBuilderPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // The half-pixel inset puts the 1-pixel outline on pixel centres.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(box, m_background);
    // Clipping cuts off samples that overflow the box at its rounded edge.
    p.setClipPath(box);

    // For example, a 160-high box with 126 of content starts at y = 17, while 300 of content
    // starts at the margin, 11.
    double content = 0;
    for (qsizetype i = 0; i < m_levels.size(); ++i)
        content += sampleSize(i).height() + (i > 0 ? spacing : 0);
    // The stack is centred; when it is taller than the box, it starts at the top margin.
    double y = std::max(margin, (height() - content) / 2);
    p.setFont(sampleFont());
    for (qsizetype i = 0; i < m_levels.size(); ++i) {
        const ThemeDraft::Level &level = m_levels.at(i);
        const QSizeF size = sampleSize(i);
        const QRectF sample(QPointF((width() - size.width()) / 2, y), size);
        QPainterPath shape;
        shape.addRoundedRect(sample, 6, 6);
        // The gradient runs diagonally, from fill at the top-left to gradientEnd at the
        // bottom-right.
        if (level.useGradient) {
            QLinearGradient gradient(sample.topLeft(), sample.bottomRight());
            gradient.setColorAt(0, level.fill);
            gradient.setColorAt(1, level.gradientEnd);
            p.fillPath(shape, gradient);
        } else {
            p.fillPath(shape, level.fill);
        }
        // A 1.5-point border inside the shape's edge.
        QPainterPath inner;
        // The path is inset by half the 1.5 pen width so the stroke stays inside the fill, and its
        // radius is reduced from 6 to 5.25 to stay concentric.
        inner.addRoundedRect(sample.adjusted(0.75, 0.75, -0.75, -0.75), 5.25, 5.25);
        p.setPen(QPen(level.stroke, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(inner);
        // Setting a colour as the pen draws the title in level.text.
        p.setPen(level.text);
        p.drawText(sample, Qt::AlignCenter, sampleTitle(i));
        y += size.height() + spacing;
    }

    // Clipping is turned off first, because the clip path is the same box and would cut away the
    // outer half of the outline's stroke.
    p.setClipping(false);
    QColor outline = palette().color(QPalette::WindowText);
    // The outline is the palette's WindowText colour at 20% opacity.
    outline.setAlphaF(0.2f);
    p.setPen(QPen(outline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(box);
}
