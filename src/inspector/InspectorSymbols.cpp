/*
 * Draws the panel's button symbols as vector paths in a 24-unit square and hands any name missing
 * from its own table to the canvas's symbol painter. A drawing is split into lines, stroked with a
 * round pen, and fills, painted solid, both in one colour. A name's paths are built once, cached,
 * then scaled into the requested box; icon renders that into a pixmap for the screen density, plus
 * a faded copy.
 */
#include "inspector/InspectorSymbols.h"

#include "canvas/draw/SymbolPainter.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

#include <functional>

namespace InspectorSymbols {

namespace {

// One drawing in a 24 x 24 design box: lines stroked 2 units wide, and filled shapes.
struct Drawing
{
    // Stroked with no brush, so a closed shape placed here shows only its outline.
    QPainterPath lines;
    // Filled with no pen, so holes cut by subtraction stay transparent.
    QPainterPath fills;
};

QPainterPath line(QPointF a, QPointF b)
{
    QPainterPath p;
    p.moveTo(a);
    p.lineTo(b);
    return p;
}

QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    bool first = true;
    for (const QPointF &q : points) {
        first ? p.moveTo(q) : p.lineTo(q);
        first = false;
    }
    return p;
}

QPainterPath roundedBar(double x, double y, double w, double h)
{
    QPainterPath p;
    p.addRoundedRect(QRectF(x, y, w, h), 1.2, 1.2);
    return p;
}

// An arrow from a to b with a head at b.
QPainterPath arrow(QPointF a, QPointF b, double head = 4.5)
{
    QPainterPath p = line(a, b);
    // The two head strokes leave b at the reversed direction plus and minus 45 degrees; from
    // (12,12) to (21,12) with a head of 4.5 they end near (17.8, 15.2) and (17.8, 8.8).
    const double angle = std::atan2(b.y() - a.y(), b.x() - a.x());
    for (double side : { -1.0, 1.0 }) {
        const double t = angle + M_PI + side * M_PI / 4;
        p.moveTo(b);
        p.lineTo(b + QPointF(std::cos(t), std::sin(t)) * head);
    }
    return p;
}

Drawing trash()
{
    Drawing d;
    d.lines = line({ 4, 6.5 }, { 20, 6.5 });
    d.lines.addPath(polyline({ { 9.5, 6.5 }, { 9.5, 3.5 }, { 14.5, 3.5 }, { 14.5, 6.5 } }));
    d.lines.addPath(polyline({ { 6, 6.5 }, { 7, 20.5 }, { 17, 20.5 }, { 18, 6.5 } }));
    d.lines.addPath(line({ 10.2, 10 }, { 10.5, 17 }));
    d.lines.addPath(line({ 13.8, 10 }, { 13.5, 17 }));
    return d;
}

Drawing photoBadgePlus()
{
    Drawing d;
    d.lines.addRoundedRect(QRectF(2.5, 5, 15, 12.5), 2, 2);
    d.lines.addPath(polyline({ { 3, 16 }, { 8, 11 }, { 11.5, 14 }, { 13.5, 12.5 }, { 17, 15.5 } }));
    QPainterPath sun;
    sun.addEllipse(QPointF(13, 8.8), 1.4, 1.4);
    d.fills = sun;
    QPainterPath badge;
    badge.addEllipse(QPointF(18.5, 17.5), 5, 5);
    QPainterPath plus = line({ 18.5, 15 }, { 18.5, 20 });
    plus.addPath(line({ 16, 17.5 }, { 21, 17.5 }));
    // The plus is cut out of the filled badge disc by subtracting its stroked outline, so it shows
    // as a transparent gap rather than as a drawn line.
    QPainterPathStroker s;
    s.setWidth(1.6);
    s.setCapStyle(Qt::RoundCap);
    d.fills.addPath(badge.subtracted(s.createStroke(plus)));
    return d;
}

Drawing arrowUpRightSquare()
{
    Drawing d;
    d.lines.addRoundedRect(QRectF(3.5, 3.5, 17, 17), 4, 4);
    d.lines.addPath(line({ 9, 15 }, { 15.5, 8.5 }));
    d.lines.addPath(polyline({ { 10, 8.5 }, { 15.5, 8.5 }, { 15.5, 14 } }));
    return d;
}

Drawing xmarkCircleFill()
{
    Drawing d;
    QPainterPath disc;
    disc.addEllipse(QPointF(12, 12), 10, 10);
    QPainterPath cross = line({ 8.5, 8.5 }, { 15.5, 15.5 });
    cross.addPath(line({ 15.5, 8.5 }, { 8.5, 15.5 }));
    QPainterPathStroker s;
    s.setWidth(2.4);
    s.setCapStyle(Qt::RoundCap);
    // The same cut-out as the photo badge: the stroked cross leaves an X-shaped hole in the disc.
    d.fills = disc.subtracted(s.createStroke(cross));
    return d;
}

Drawing paintbrushFill()
{
    Drawing d;
    QPainterPath handle;
    handle.moveTo(20.5, 2.5);
    handle.lineTo(22, 4);
    handle.lineTo(12.5, 14.5);
    handle.lineTo(10, 12);
    handle.closeSubpath();
    QPainterPath bristles;
    bristles.moveTo(9, 13);
    bristles.lineTo(11.5, 15.5);
    bristles.cubicTo(11, 19.5, 7, 22, 2, 21.5);
    bristles.cubicTo(4, 19.5, 3.5, 14.5, 9, 13);
    d.fills = handle.united(bristles);
    return d;
}

// Two bars lined up on a guide line; horizontal alignments have vertical guides.
Drawing alignment(bool horizontal, int where /* -1 start, 0 centre, 1 end */)
{
    Drawing d;
    const double guide = where < 0 ? 3.5 : (where > 0 ? 20.5 : 12);
    const auto bar = [&](double across, double length) {
        // Bars start 1.5 units past a start guide, end 1.5 before an end guide, or are centred on
        // the middle one; for a left alignment the bars span 5 to 19 and 5 to 14, and for centre 5
        // to 19 and 7.5 to 16.5.
        const double start = where < 0 ? guide + 1.5 : (where > 0 ? guide - 1.5 - length : guide - length / 2);
        return horizontal ? roundedBar(start, across, length, 5) : roundedBar(across, start, 5, length);
    };
    d.lines = horizontal ? line({ guide, 2 }, { guide, 22 }) : line({ 2, guide }, { 22, guide });
    d.fills = bar(5, 14).united(bar(14, 9));
    return d;
}

// Three bars at even steps with a guide through their centres.
Drawing distribution(bool horizontal)
{
    Drawing d;
    const double lengths[] = { 12, 18, 9 };
    for (int i = 0; i < 3; ++i) {
        // Bars start at 3, 10.5 and 18, each 3.5 thick, so the last ends at 21.5, and each length
        // is centred on 12.
        const double at = 3 + i * 7.5;
        const double l = lengths[i];
        d.fills.addPath(horizontal ? roundedBar(at, 12 - l / 2, 3.5, l) : roundedBar(12 - l / 2, at, l, 3.5));
    }
    return d;
}

Drawing arrowToLine(bool down)
{
    Drawing d;
    // Down points the arrow at a horizontal bar below it; otherwise it points right at a vertical
    // bar, with the tip 4.5 units short of the bar either way.
    if (down) {
        d.lines = arrow({ 12, 3 }, { 12, 16 });
        d.lines.addPath(line({ 4, 20.5 }, { 20, 20.5 }));
    } else {
        d.lines = arrow({ 3, 12 }, { 16, 12 });
        d.lines.addPath(line({ 20.5, 4 }, { 20.5, 20 }));
    }
    return d;
}

Drawing circleDotted()
{
    Drawing d;
    for (int i = 0; i < 12; ++i) {
        // Twelve dots at 30-degree steps on a circle of radius 9, the first at (21, 12) and the
        // fourth at (12, 21).
        const double a = i * M_PI / 6;
        d.fills.addEllipse(QPointF(12 + 9 * std::cos(a), 12 + 9 * std::sin(a)), 1.3, 1.3);
    }
    return d;
}

Drawing arrowLeftAndRight()
{
    Drawing d;
    d.lines = arrow({ 12, 12 }, { 21, 12 });
    d.lines.addPath(arrow({ 12, 12 }, { 3, 12 }));
    return d;
}

Drawing person3()
{
    Drawing d;
    const auto person = [](double cx, double cy, double scale) {
        QPainterPath p;
        p.addEllipse(QPointF(cx, cy), 2.6 * scale, 2.6 * scale);
        QPainterPath body;
        const double w = 4.6 * scale, top = cy + 3.6 * scale, h = 5.2 * scale;
        body.moveTo(cx - w, top + h);
        body.cubicTo(cx - w, top, cx + w, top, cx + w, top + h);
        body.closeSubpath();
        return p.united(body);
    };
    // Two people behind, one in front with a small gap around it.
    const QPainterPath back = person(5.5, 8, 0.8).united(person(18.5, 8, 0.8));
    const QPainterPath front = person(12, 9.5, 1.0);
    QPainterPathStroker gap;
    gap.setWidth(3);
    // The back pair loses the front figure plus a 1.5-unit margin (half of the 3-wide stroke),
    // then the front figure is added back, leaving a clear gap around it.
    d.fills = back.subtracted(front.united(gap.createStroke(front))).united(front);
    return d;
}

const QHash<QString, std::function<Drawing()>> &drawings()
{
    // Built on first use; hasOwnDrawing and paint both look names up here, and a name missing from
    // it goes to the canvas painter.
    static const QHash<QString, std::function<Drawing()>> all {
        { QStringLiteral("trash"), trash },
        { QStringLiteral("photo.badge.plus"), photoBadgePlus },
        { QStringLiteral("arrow.up.right.square"), arrowUpRightSquare },
        { QStringLiteral("xmark.circle.fill"), xmarkCircleFill },
        { QStringLiteral("paintbrush.fill"), paintbrushFill },
        { QStringLiteral("align.horizontal.left"), [] { return alignment(true, -1); } },
        { QStringLiteral("align.horizontal.center"), [] { return alignment(true, 0); } },
        { QStringLiteral("align.horizontal.right"), [] { return alignment(true, 1); } },
        { QStringLiteral("align.vertical.top"), [] { return alignment(false, -1); } },
        { QStringLiteral("align.vertical.center"), [] { return alignment(false, 0); } },
        { QStringLiteral("align.vertical.bottom"), [] { return alignment(false, 1); } },
        { QStringLiteral("distribute.horizontal.center"), [] { return distribution(true); } },
        { QStringLiteral("distribute.vertical.center"), [] { return distribution(false); } },
        { QStringLiteral("arrow.right.to.line"), [] { return arrowToLine(false); } },
        { QStringLiteral("arrow.down.to.line"), [] { return arrowToLine(true); } },
        { QStringLiteral("circle.dotted"), circleDotted },
        { QStringLiteral("arrow.left.and.right"), arrowLeftAndRight },
        { QStringLiteral("person.3"), person3 },
    };
    return all;
}

} // namespace

bool hasOwnDrawing(const QString &name)
{
    return drawings().contains(name);
}

void paint(QPainter &painter, const QString &name, const QRectF &box, const QColor &color)
{
    // A name without a drawing of its own goes entirely to the canvas's symbol painter, before any
    // size check or caching.
    const auto it = drawings().constFind(name);
    if (it == drawings().cend()) {
        SymbolPainter::paint(painter, name, box, color);
        return;
    }
    const double side = std::min(box.width(), box.height());
    // Written as !(side > 0) so that a NaN size returns along with zero and negative ones.
    if (!(side > 0))
        return;
    // Keeps each name's paths after the first paint, so each builder runs only once per name;
    // entries are never removed.
    static QHash<QString, Drawing> cache;
    auto cached = cache.constFind(name);
    if (cached == cache.cend())
        cached = cache.insert(name, (*it)());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Centres a square of the shorter side in the box and scales 24 units to it: a 32 x 16 box at
    // the origin gives side 16, origin (8, 0) and scale 2/3.
    painter.translate(box.center() - QPointF(side / 2, side / 2));
    painter.scale(side / 24.0, side / 24.0);
    // The pen width is in design units, so strokes scale with the box: 2 units become about 1.33
    // pixels at side 16.
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cached->lines);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(cached->fills);
    painter.restore();
}

QIcon icon(const QString &name, const QColor &color, int size)
{
    // Without a QGuiApplication the ratio is 1; otherwise size 16 at ratio 2 makes a 32 x 32
    // pixmap that still counts as 16 logical units.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        // The painter lives in its own scope so that it has finished before the pixmap goes into
        // the icon.
        QPainter p(&pixmap);
        paint(p, name, QRectF(0, 0, size, size), color);
    }
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Active);
    // The disabled look: the same drawing, faded.
    QPixmap faded(pixmap.size());
    faded.setDevicePixelRatio(ratio);
    faded.fill(Qt::transparent);
    {
        QPainter p(&faded);
        // Drawing the finished pixmap at 35% opacity fades the whole symbol evenly for the
        // disabled state.
        p.setOpacity(0.35);
        p.drawPixmap(0, 0, pixmap);
    }
    icon.addPixmap(faded, QIcon::Disabled);
    return icon;
}

} // namespace InspectorSymbols
