#pragma once

#include "panels/OutlineRowGeometry.h"

#include <QStyledItemDelegate>

// Paints one row of the outline from the model's roles: selection tint, indentation, chevron,
// colour dot, title (semibold for root rows) and note mark.
class OutlineRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The title font of a row at depth.
    static QFont titleFont(int depth);
    // The layout of the row of index drawn in rect.
    static OutlineRowGeometry geometry(const QModelIndex &index, const QRectF &rect);
    // Height of every row.
    static int rowHeight();
    // The colour behind a row of a list drawn with palette.
    static QColor rowBackground(const QPalette &palette, bool selected);
    // The ring around a colour dot of fill on a row's background: none (invalid) when the fill
    // stands out on its own, so a dot is never lost on a background of its own shade.
    static QColor dotEdge(const QColor &fill, const QColor &background, const QPalette &palette);
};
