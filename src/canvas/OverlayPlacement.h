#pragma once

#include <QRect>
#include <QSize>

// Where the canvas's overlays sit: each is given its content size (at most the canvas less its
// insets) and aligned to one side of the canvas with an inset.
namespace OverlayPlacement {

constexpr int searchBarInset = 8; // below the top edge
constexpr int bannerInset = 12; // above the bottom edge
constexpr int miniMapInset = 8; // from the bottom and trailing edges
constexpr int quickLookInset = 30; // below the top edge

QRect topCentre(QSize area, QSize content, int inset);
// Top centre of what lies below a band of height `band` across the top (the breadcrumb bar while
// it shows), so nothing placed at the top hides under the band.
QRect topCentreBelow(QSize area, int band, QSize content, int inset);
QRect bottomCentre(QSize area, QSize content, int inset);
QRect bottomTrailing(QSize area, QSize content, int inset);
// A band across the whole width against the top edge.
QRect topBand(QSize area, int height);

} // namespace OverlayPlacement
