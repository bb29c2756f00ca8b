#pragma once

#include "panels/BreadcrumbPath.h"

#include <QList>
#include <QRectF>

#include <functional>

// Where the breadcrumb bar's crumbs, the chevrons between them and the presentation counter
// sit in a bar of a given width. Crumbs that do not all fit share the room: short ones keep
// their width and the longer ones are cut to an equal share; a path with more crumbs than can
// show at a readable width is shortened first (BreadcrumbPath::shortened).
struct BreadcrumbLayout
{
    static constexpr double horizontalInset = 12;
    static constexpr double verticalInset = 4;
    static constexpr double spacing = 4;
    static constexpr double chevronSize = 8;
    static constexpr double minimumCrumbWidth = 36; // a few letters and the ellipsis

    QList<QRectF> crumbs;
    QList<QRectF> chevrons; // one before every crumb but the first
    QRectF counter; // empty outside the presentation mode

    // crumbWidths: the natural widths of the titles; counterWidth: 0 when there is no counter.
    static BreadcrumbLayout of(
        const QList<double> &crumbWidths, double counterWidth, double barWidth, double contentHeight);

    // How many crumbs fit in a bar of barWidth, each at least minimumCrumbWidth wide (never
    // fewer than 3: the root, a gap and the selected topic).
    static qsizetype mostCrumbs(double counterWidth, double barWidth);

    // The path with as few crumbs left out as lets the others show whole in available points:
    // the root and the last crumb stay, and the crumbs nearest the root give way to a gap (whose
    // id is the deepest crumb it stands for). widthOf gives a crumb's natural width. A path that
    // cannot fit even so is left for fitWidths to cut.
    static QList<Crumb> leaveOutToFit(
        QList<Crumb> path, const std::function<double(const Crumb &, bool last)> &widthOf, double available);

    // Widths no larger than the natural ones that add up to at most available: every width
    // under the fair share is kept, the rest get equal shares of what remains.
    static QList<double> fitWidths(const QList<double> &natural, double available);
};
