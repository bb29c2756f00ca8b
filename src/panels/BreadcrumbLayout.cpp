/*
 * Computes the breadcrumb geometry in the steps the bar takes. mostCrumbs caps how many crumbs are
 * fetched. leaveOutToFit folds crumbs into a gap until the titles fit. of places crumbs, chevrons
 * and counter from left to right, cutting titles through fitWidths when they still overflow.
 */
#include "panels/BreadcrumbLayout.h"

#include <algorithm>
#include <numeric>

QList<double> BreadcrumbLayout::fitWidths(const QList<double> &natural, double available)
{
    QList<double> widths = natural;
    // Negative room counts as none, so every width becomes 0.
    available = std::max(0.0, available);
    if (std::accumulate(natural.cbegin(), natural.cend(), 0.0) <= available)
        return widths;
    // Water filling: raise a common cap until the room is used up.
    QList<double> sorted = natural;
    std::sort(sorted.begin(), sorted.end());
    double room = available;
    qsizetype left = sorted.size();
    double cap = 0;
    // Example: natural widths 10, 30 and 100 in 90 points. The 10 is within its share of 30,
    // leaving 80 for two. The 30 is within 40, leaving 50 for one. The 100 exceeds 50, so the cap
    // is 50 and the widths become 10, 30 and 50.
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
    // Adding one chevron and its spacing back to the room counts the first crumb, which has no
    // chevron. Example: a 400-point bar with no counter has 376 of room and a slot of 52, so (376
    // + 16) / 52 gives 7 crumbs.
    return std::max<qsizetype>(3, qsizetype((room + chevronSize + 2 * spacing) / slot));
}

QList<Crumb> BreadcrumbLayout::leaveOutToFit(
    QList<Crumb> path, const std::function<double(const Crumb &, bool last)> &widthOf, double available)
{
    // With fewer than three crumbs there is no middle crumb to fold away.
    if (path.size() < 3)
        return path;
    const auto width = [&](qsizetype i) { return widthOf(path.at(i), i + 1 == path.size()); };
    double used = 0;
    for (qsizetype i = 0; i < path.size(); ++i)
        used += width(i) + (i > 0 ? chevronSize + 2 * spacing : 0);
    const auto gapAt = [&] { return path.at(1).gap; };
    // Ends once the titles fit, or when only the root, the gap and the last crumb remain.
    while (used > available && path.size() > (gapAt() ? 3 : 2)) {
        if (!gapAt()) {
            // The crumb after the root becomes the gap.
            used -= width(1);
            path[1] = { path.at(1).id, QStringLiteral("…"), true };
            used += width(1);
            continue;
        }
        // The shallowest crumb after the gap joins it.
        used -= width(2) + chevronSize + 2 * spacing;
        // The gap takes the id of the deeper crumb it absorbs, so it keeps naming the deepest
        // hidden topic.
        path[1].id = path.at(2).id;
        path.removeAt(2);
    }
    return path;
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
    // Each crumb but the first has a chevron with spacing on both sides.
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
