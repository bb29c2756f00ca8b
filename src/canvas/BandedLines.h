#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QRectF>

class QPainter;

// Draws many one-pixel lines that cross a large part of the view (a map zoomed out with its edges
// running everywhere) in horizontal bands on several cores, each band into a picture of its own
// laid over the target afterwards. The picture is that of drawing the lines straight onto it, but
// for lines cut at a band's edge, which Qt may step a fraction of a pixel aside.
namespace BandedLines {

struct Batch
{
    QColor color;
    QList<QLineF> lines; // in the painter's current coordinates
};

// Draws the batches in order, each line one device pixel wide. area: the part of the painter's
// device the lines may reach, in its logical pixels; with few lines they are drawn straight on.
void draw(QPainter &painter, const QList<Batch> &batches, const QRect &area);

// The same, always in this many bands (for tests).
void drawInBands(QPainter &painter, const QList<Batch> &batches, const QRect &area, int bands);

} // namespace BandedLines
