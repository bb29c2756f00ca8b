#include "assistant/FlowArrangement.h"

#include <algorithm>

FlowArrangement::Result FlowArrangement::arrange(const QList<QSizeF> &sizes, double maxWidth, double spacing)
{
    Result result;
    result.positions.reserve(sizes.size());
    double x = 0;
    double y = 0;
    double rowHeight = 0;
    for (const QSizeF &size : sizes) {
        // The first child of a row stays even when it is too wide; one that ends exactly at
        // the width stays too.
        if (x > 0 && x + size.width() > maxWidth) {
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        result.positions.append(QPointF(x, y));
        rowHeight = std::max(rowHeight, size.height());
        x += size.width() + spacing;
    }
    result.size = QSizeF(maxWidth, y + rowHeight);
    return result;
}
