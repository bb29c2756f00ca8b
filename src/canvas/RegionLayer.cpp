/*
 * Draws regions, finds the region part under a point, and does the arithmetic of moves and
 * resizes. displayRect is the shared step: it applies the Drag in progress to a region's stored
 * rectangle. Both hitAt and paint derive the label and handle rectangles from its result, so
 * during a drag what can be hit matches what is drawn.
 */
#include "canvas/RegionLayer.h"

#include "draw/CanvasFont.h"
#include "draw/SoftShadow.h"
#include "model/Color.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace RegionLayer {

namespace {

QFont labelFont()
{
    return CanvasFont::system(11, QFont::DemiBold);
}

QColor withAlpha(QColor c, double a)
{
    c.setAlphaF(float(a));
    return c;
}

QPainterPath rounded(const QRectF &r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

} // namespace

const QStringList &palette()
{
    static const QStringList colors { "#7C4DFF", "#FF7043", "#26A69A", "#FFCA28", "#EC407A", "#42A5F5", "#9CCC65",
        "#AB47BC" };
    return colors;
}

Point toCanvasDistance(QPointF t, double zoom)
{
    // A zero or negative zoom would divide badly. E.g. a translation of (10, 4) at zoom 2 gives
    // (5, 2).
    const double z = std::max(zoom, 0.01);
    return Point(t.x() / z, t.y() / z);
}

Rect moved(const Rect &stored, Point delta)
{
    return Rect(stored.origin + delta, stored.size);
}

Rect resized(const Rect &stored, Point delta)
{
    // The origin stays put and each side is floored on its own; e.g. 100×70 with delta (−40, 5)
    // gives 80×75.
    return Rect(stored.origin,
        Size(std::max(stored.size.width + delta.x, minWidth), std::max(stored.size.height + delta.y, minHeight)));
}

QRectF displayRect(const Region &region, const Drag &drag)
{
    Rect r = region.rect;
    // The null checks keep an idle Drag (both ids null) from matching. A region that is both
    // moving and resizing gets both changes.
    if (!drag.movingId.isNull() && drag.movingId == region.id)
        r = moved(r, drag.moveOffset);
    if (!drag.resizingId.isNull() && drag.resizingId == region.id)
        r = resized(r, drag.resizeDelta);
    return r.toQRectF();
}

QString labelText(const QString &label)
{
    return QStringLiteral("\u22EE\u22EE  ") + label;
}

QRectF labelRect(const Region &region, const QRectF &display)
{
    const QFontMetricsF m = CanvasFont::metrics(labelFont());
    // The 16 is 8 points on each side, which paint takes off again before drawing the text. The
    // width is capped at the region width less padding on both sides, and never below zero.
    const double w = m.horizontalAdvance(labelText(region.label)) + 16;
    const double h = m.height() + 6;
    return QRectF(display.left() + padding, display.top() + padding,
        std::min(w, std::max(0.0, display.width() - 2 * padding)), h);
}

QRectF resizeHandleRect(const QRectF &display)
{
    // The handle is centred padding points in from the bottom-right corner.
    const QPointF c(display.right() - padding, display.bottom() - padding);
    return QRectF(c - QPointF(handleDiameter / 2, handleDiameter / 2), QSizeF(handleDiameter, handleDiameter));
}

Hit hitAt(const SharedList<Region> &regions, const QUuid &selected, const Drag &drag, QPointF p)
{
    // Walks backwards because paint draws in list order, so the last region is on top and must
    // win.
    for (qsizetype i = regions.size() - 1; i >= 0; --i) {
        const Region &r = regions.at(i);
        const QRectF d = displayRect(r, drag);
        if (!selected.isNull() && r.id == selected) {
            const QRectF handle = resizeHandleRect(d);
            // The handle counts within a radius of 7 + 2 = 9 points. It is tested before the
            // rounded body, so the slack around it hits even outside the region's shape.
            if (QLineF(p, handle.center()).length() <= handleDiameter / 2 + 2)
                return { r.id, Part::resizeHandle };
        }
        if (!rounded(d, cornerRadius).contains(p))
            continue;
        return { r.id, labelRect(r, d).contains(p) ? Part::label : Part::body };
    }
    return {};
}

void paint(QPainter &painter, const SharedList<Region> &regions, const QUuid &selected, const Drag &drag,
    const QRectF &visible, const QUuid &renamingId)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Region &r : regions) {
        const QRectF d = displayRect(r, drag);
        // The 8-point margin still paints a region lying just outside visible.
        if (!d.adjusted(-8, -8, 8, 8).intersects(visible))
            continue;
        const QColor color = Color::fromHex(r.color);
        const bool isSelected = !selected.isNull() && r.id == selected;
        painter.fillPath(rounded(d, cornerRadius), withAlpha(color, 0.12));
        const double width = isSelected ? 3 : 1.5;
        QPen border(withAlpha(color, isSelected ? 0.9 : 0.55), width, isSelected ? Qt::SolidLine : Qt::CustomDashLine,
            Qt::FlatCap, Qt::MiterJoin);
        border.setMiterLimit(10);
        // Qt's dash lengths are in pen widths, so dividing by width keeps the dashes at 6 points
        // on and 4 off.
        if (!isSelected)
            border.setDashPattern({ 6 / width, 4 / width }); // in pen widths
        // The outline is inset by half the pen width, and its radius cut to match, so the stroke
        // stays inside the fill.
        painter.strokePath(
            rounded(d.adjusted(width / 2, width / 2, -width / 2, -width / 2), cornerRadius - width / 2), border);
        if (renamingId != r.id) {
            const QRectF label = labelRect(r, d);
            painter.fillPath(rounded(label, label.height() / 2), withAlpha(color, 0.95));
            painter.setPen(Qt::white);
            painter.setFont(CanvasFont::forDevice(labelFont(), painter.device()));
            painter.drawText(label.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, labelText(r.label));
        }
        if (isSelected) {
            const QRectF handle = resizeHandleRect(d);
            QPainterPath disc;
            disc.addEllipse(handle);
            // The shadow is painted before the fill so it lies under the disc.
            SoftShadow::paint(painter, disc, withAlpha(Qt::black, 0.2), 2, QPointF());
            painter.fillPath(disc, color);
            painter.setPen(QPen(Qt::white, 2));
            painter.setBrush(Qt::NoBrush);
            // Inset by one point so the 2-point white ring sits inside the disc.
            painter.drawEllipse(handle.adjusted(1, 1, -1, -1));
        }
    }
    painter.restore();
}

} // namespace RegionLayer
