#include "panels/BreadcrumbLayout.h"

#include <algorithm>
#include <numeric>

QList<double> BreadcrumbLayout::fitWidths(const QList<double> &natural, double available)
{
    QList<double> widths = natural;
    available = std::max(0.0, available);
    if (std::accumulate(natural.cbegin(), natural.cend(), 0.0) <= available)
        return widths;
    // Water filling: raise a common cap until the room is used up.
    QList<double> sorted = natural;
    std::sort(sorted.begin(), sorted.end());
    double room = available;
    qsizetype left = sorted.size();
    double cap = 0;
    for (const double w : sorted) {
        const double share = room / double(left);
        if (w > share) {
            cap = share;
            break;
        }
        room -= w;
        --left;
        cap = w;
    }
    for (double &w : widths)
        w = std::min(w, cap);
    return widths;
}

qsizetype BreadcrumbLayout::mostCrumbs(double counterWidth, double barWidth)
{
    const double room = barWidth - 2 * horizontalInset - (counterWidth > 0 ? counterWidth + spacing : 0);
    const double slot = minimumCrumbWidth + chevronSize + 2 * spacing; // a crumb and the chevron before it
    return std::max<qsizetype>(3, qsizetype((room + chevronSize + 2 * spacing) / slot));
}

BreadcrumbLayout BreadcrumbLayout::of(
    const QList<double> &crumbWidths, double counterWidth, double barWidth, double contentHeight)
{
    BreadcrumbLayout layout;
    const double top = verticalInset;
    const double right = barWidth - horizontalInset;
    double crumbRight = right;
    if (counterWidth > 0) {
        layout.counter = QRectF(right - counterWidth, top, counterWidth, contentHeight);
        crumbRight = layout.counter.left() - spacing;
    }
    const qsizetype n = crumbWidths.size();
    const double fixed = n > 0 ? (n - 1) * (chevronSize + 2 * spacing) : 0;
    const QList<double> widths = fitWidths(crumbWidths, crumbRight - horizontalInset - fixed);
    double x = horizontalInset;
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0) {
            x += spacing;
            layout.chevrons.append(QRectF(x, top + (contentHeight - chevronSize) / 2, chevronSize, chevronSize));
            x += chevronSize + spacing;
        }
        layout.crumbs.append(QRectF(x, top, widths.at(i), contentHeight));
        x += widths.at(i);
    }
    return layout;
}
