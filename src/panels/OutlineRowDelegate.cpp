/*
 * Draws each outline row from the model's roles and gives the view its height and layout. geometry
 * measures the title in its depth's font and passes that width to OutlineRowGeometry::of. paint
 * draws from that layout, and OutlineTreeView hit-tests with the same layout, so clicks land where
 * the parts are drawn. paint saves and restores the painter around its work.
 */
#include "panels/OutlineRowDelegate.h"

#include "panels/OutlineModel.h"
#include "panels/OutlineRowGeometry.h"
#include "widgets/ColorContrast.h"
#include "widgets/PanelStyle.h"
#include "widgets/SymbolIcon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

QFont OutlineRowDelegate::titleFont(int depth)
{
    return depth == 0 ? PanelStyle::font(13, QFont::DemiBold) : PanelStyle::font(12);
}

int OutlineRowDelegate::rowHeight()
{
    // Measured with the root font, the larger of the two, so one height fits every row; e.g. a
    // font 15.2 pixels tall gives 16 + 2 × 4 = 24.
    return qCeil(QFontMetricsF(titleFont(0)).height()) + 2 * int(OutlineRowGeometry::verticalInset);
}

OutlineRowGeometry OutlineRowDelegate::geometry(const QModelIndex &index, const QRectF &rect)
{
    const int depth = index.data(OutlineModel::DepthRole).toInt();
    const double width = QFontMetricsF(titleFont(depth)).horizontalAdvance(index.data().toString());
    return OutlineRowGeometry::of(rect, depth, width, index.data(OutlineModel::HasNotesRole).toBool());
}

QColor OutlineRowDelegate::rowBackground(const QPalette &palette, bool selected)
{
    const QColor base = palette.color(QPalette::Base);
    // Selected rows get the accent at 12% of its opacity, combined with the base by
    // ColorContrast::over; other rows get the base itself.
    return selected ? ColorContrast::over(PanelStyle::withAlpha(PanelStyle::accent(palette), 0.12), base) : base;
}

QColor OutlineRowDelegate::dotEdge(const QColor &fill, const QColor &background, const QPalette &palette)
{
    if (ColorContrast::ratio(fill, background) >= ColorContrast::minimumForMarks)
        return {};
    return ColorContrast::standingOut(PanelStyle::secondary(palette), background);
}

QSize OutlineRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), rowHeight());
}

void OutlineRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QPalette &palette = option.palette;
    const bool selected = index.data(OutlineModel::SelectedRole).toBool();
    const int depth = index.data(OutlineModel::DepthRole).toInt();
    const QRectF rect = option.rect;
    const OutlineRowGeometry g = geometry(index, rect);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Unselected rows draw nothing here and show the view's own background.
    if (selected)
        painter->fillRect(rect, rowBackground(palette, true));

    const QColor secondary = PanelStyle::secondary(palette);
    if (index.data(OutlineModel::HasChildrenRole).toBool()) {
        const bool expanded = index.data(OutlineModel::ExpandedRole).toBool();
        const QRectF glyph(g.chevron.center() - QPointF(4.5, 4.5), QSizeF(9, 9));
        SymbolIcon::paint(
            *painter, expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"), glyph, secondary);
    }

    const QColor fill = index.data(OutlineModel::FillColorRole).value<QColor>();
    // The contrast is judged against the background the row really shows, selected or not.
    const QColor edge = dotEdge(fill, rowBackground(palette, selected), palette);
    painter->setPen(edge.isValid() ? QPen(edge, 1) : QPen(Qt::NoPen));
    painter->setBrush(fill);
    // With a ring, the ellipse shrinks by half a pixel on each side, so the 1-pixel pen stays
    // inside the dot's rectangle.
    painter->drawEllipse(edge.isValid() ? g.dot.adjusted(0.5, 0.5, -0.5, -0.5) : g.dot);

    const QFont font = titleFont(depth);
    painter->setFont(font);
    painter->setPen(selected ? PanelStyle::accent(palette) : PanelStyle::primary(palette));
    const QString title
        = QFontMetricsF(font).elidedText(index.data().toString(), Qt::ElideRight, g.title.width() + 0.5);
    painter->drawText(g.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);

    if (!g.noteMark.isEmpty())
        SymbolIcon::paint(*painter, QStringLiteral("note.text"), g.noteMark.adjusted(0.5, 0.5, -0.5, -0.5), secondary);
    painter->restore();
}
