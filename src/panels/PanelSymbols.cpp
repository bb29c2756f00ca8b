/*
 * Paints named symbols as tinted images built from small SVG documents. A table of drawings, built
 * once, maps each name to a complete SVG document, with a separate "#cut" entry for symbols that
 * erase lines out of a solid shape. coverage renders a name at a pixel size into a cached alpha
 * mask, drawing the body first and erasing the cut after it. paint sizes that mask to the box's
 * device pixels, fills it with the brush and draws it. Names outside the table go to
 * SymbolPainter, and icon builds 1x and 2x pixmaps through paint.
 */
#include "panels/PanelSymbols.h"

#include "canvas/draw/SymbolPainter.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cmath>

namespace {

// A drawing in a 24 x 24 box: `body` is drawn, then `cut` is erased from it (the ".fill"
// symbols with lines cut out of a solid shape). Both are SVG elements; unfilled lines by default.
struct Drawing
{
    // SVG markup for the shape, without the surrounding svg element.
    const char *body;
    // Null when nothing is erased; otherwise markup removed from the body after the body is drawn.
    const char *cut = nullptr;
};

// The four-pointed star of the sparkle symbols, centred at (x, y) with the given radius.
QByteArray sparklePath(double x, double y, double r)
{
    // The star's four tips sit at distance r straight up, right, down and left of the centre.
    // Quadratic curves join them, with control points only k = 0.12 r off the centre diagonally,
    // which pinches the sides inward; e.g. r = 8 gives k = 0.96.
    const double k = r * 0.12;
    return QStringLiteral(
        "<path fill='#000' stroke='none' d='M%1 %2Q%3 %4 %5 %6Q%3 %7 %1 %8Q%9 %7 %10 %6Q%9 %4 %1 %2z'/>")
        .arg(x)
        .arg(y - r)
        .arg(x + k)
        .arg(y - k)
        .arg(x + r)
        .arg(y)
        .arg(y + k)
        .arg(y + r)
        .arg(x - k)
        .arg(x - r)
        .toUtf8();
}

const QHash<QString, QByteArray> &drawings()
{
    // Built by the lambda on the first call; later calls return the same table.
    static const QHash<QString, QByteArray> table = [] {
        QHash<QString, Drawing> d {
            { "magnifyingglass", { "<circle cx='10' cy='10' r='6.5'/><path d='M15 15l6 6'/>" } },
            { "chevron.right", { "<path d='M9 4.5l7.5 7.5-7.5 7.5'/>" } },
            { "chevron.down", { "<path d='M4.5 9l7.5 7.5 7.5-7.5'/>" } },
            { "note.text", { "<rect x='4' y='3' width='16' height='18' rx='2'/><path d='M8 8h8M8 12h8M8 16h5'/>" } },
            { "bubble.left.and.text.bubble.right",
                { "<path d='M4 3h9a2 2 0 0 1 2 2v5a2 2 0 0 1-2 2H8l-4 3v-3a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2z'/>"
                  "<path d='M18 8h2a2 2 0 0 1 2 2v5a2 2 0 0 1-2 2v3l-4-3h-5a2 2 0 0 1-2-2v-1'/>"
                  "<path d='M5.5 7.5h6'/>" } },
            { "list.bullet.indent",
                { "<path d='M3 5h18M9 12h12M9 19h12'/>"
                  "<circle cx='5' cy='12' r='1.4' fill='#000' stroke='none'/>"
                  "<circle cx='5' cy='19' r='1.4' fill='#000' stroke='none'/>" } },
            { "list.bullet",
                { "<circle cx='4.5' cy='6' r='1.5' fill='#000' stroke='none'/>"
                  "<circle cx='4.5' cy='12' r='1.5' fill='#000' stroke='none'/>"
                  "<circle cx='4.5' cy='18' r='1.5' fill='#000' stroke='none'/><path d='M9 6h12M9 12h12M9 18h12'/>" } },
            { "square", { "<rect x='4' y='4' width='16' height='16' rx='3'/>" } },
            { "doc.on.clipboard",
                { "<path d='M9 4H7a2 2 0 0 0-2 2v13a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V6a2 2 0 0 0-2-2h-2'/>"
                  "<rect x='9' y='2.5' width='6' height='3.5' rx='1'/><path d='M9 11h6M9 15h4'/>" } },
            { "doc.badge.plus",
                { "<path d='M12 21H7a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2h6l5 5v3'/><path d='M13 3v5h5'/>"
                  "<path d='M18 14v7M14.5 17.5h7'/>" } },
            { "plus.circle", { "<circle cx='12' cy='12' r='9'/><path d='M12 8v8M8 12h8'/>" } },
            { "plus.circle.fill",
                { "<circle cx='12' cy='12' r='10' fill='#000' stroke='none'/>", "<path d='M12 7.5v9M7.5 12h9'/>" } },
            { "arrow.right", { "<path d='M4 12h16M14 6l6 6-6 6'/>" } },
            { "doc.on.doc",
                { "<rect x='8' y='7' width='12' height='14' rx='2'/>"
                  "<path d='M16 7V5a2 2 0 0 0-2-2H6a2 2 0 0 0-2 2v11a2 2 0 0 0 2 2h2'/>" } },
            { "trash",
                { "<path d='M4 6h16M9 6V4h6v2M6 6l1 14a1 1 0 0 0 1 1h8a1 1 0 0 0 1-1l1-14M10 10v7M14 10v7'/>" } },
            { "arrow.up.left.and.arrow.down.right", { "<path d='M4 10V4h6M4 4l6 6M20 14v6h-6M20 20l-6-6'/>" } },
            { "play.rectangle",
                { "<rect x='2.5' y='5' width='19' height='14' rx='3'/>"
                  "<path d='M10 9l5 3-5 3z' fill='#000' stroke-width='1'/>" } },
            { "play.rectangle.fill",
                { "<rect x='2' y='4' width='20' height='16' rx='3.5' fill='#000' stroke='none'/>",
                    "<path d='M10 8.5l5.5 3.5-5.5 3.5z' fill='#000'/>" } },
            { "paintbrush.pointed",
                { "<path d='M20 4L11 13'/><path d='M11 13c-2-1-4 0-4.5 2S5 19 3 20c3 1 7 0 8.5-2.5S12 14 11 13z'/>" } },
            { "paintpalette",
                { "<path d='M12 3a9 9 0 1 0 0 18c1.5 0 2-1 2-2s-1-1.5-1-2.5 1-1.5 2-1.5h2a4 4 0 0 0 "
                  "4-4c0-4.5-4-8-9-8z'/>"
                  "<circle cx='7.5' cy='11.5' r='1.4' fill='#000' stroke='none'/>"
                  "<circle cx='10' cy='7.5' r='1.4' fill='#000' stroke='none'/>"
                  "<circle cx='15' cy='7.5' r='1.4' fill='#000' stroke='none'/>" } },
            { "arrow.right.to.line", { "<path d='M3 12h12M10 7l5 5-5 5M20 4v16'/>" } },
            { "arrow.down.to.line", { "<path d='M12 3v12M7 10l5 5 5-5M4 20h16'/>" } },
            { "circle.dotted", { "<circle cx='12' cy='12' r='8.5' stroke-dasharray='0.1 4.35' stroke-width='2.6'/>" } },
            { "arrow.left.and.right", { "<path d='M3 12h18M7 8l-4 4 4 4M17 8l4 4-4 4'/>" } },
            { "person.3",
                { "<circle cx='12' cy='8' r='3'/><path d='M6.5 20a5.5 5.5 0 0 1 11 0'/>"
                  "<circle cx='4.5' cy='10' r='2'/><path d='M1 18.5a3.5 3.5 0 0 1 4.5-3.3'/>"
                  "<circle cx='19.5' cy='10' r='2'/><path d='M23 18.5a3.5 3.5 0 0 0-4.5-3.3'/>" } },
            { "arrow.uturn.backward", { "<path d='M9 14L4 9l5-5'/><path d='M4 9h10a6 6 0 0 1 0 12h-3'/>" } },
            { "arrow.uturn.forward", { "<path d='M15 14l5-5-5-5'/><path d='M20 9H10a6 6 0 0 0 0 12h3'/>" } },
            { "square.and.arrow.down",
                { "<path d='M8 9H6a2 2 0 0 0-2 2v8a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2v-8a2 2 0 0 0-2-2h-2'/>"
                  "<path d='M12 3v11M8 10l4 4 4-4'/>" } },
            { "square.and.arrow.up",
                { "<path d='M8 9H6a2 2 0 0 0-2 2v8a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2v-8a2 2 0 0 0-2-2h-2'/>"
                  "<path d='M12 15V3M8 7l4-4 4 4'/>" } },
            { "folder",
                { "<path d='M3 6.5a2 2 0 0 1 2-2h4l2 2.5h8a2 2 0 0 1 2 2V18a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z'/>" } },
            { "tree.fill",
                { "<path d='M12 1.5l6.5 8.5h-3l5 7H3.5l5-7h-3z' fill='#000' stroke='none'/>"
                  "<rect x='10.3' y='16' width='3.4' height='6.5' rx='0.8' fill='#000' stroke='none'/>" } },
            { "rectangle.3.group",
                { "<rect x='2.5' y='3' width='8.5' height='7' rx='1.5'/><rect x='13' y='3' width='8.5' height='7' "
                  "rx='1.5'/><rect x='7.75' y='14' width='8.5' height='7' rx='1.5'/>" } },
            { "command", { "<path d='M9 9V6a3 3 0 1 0-3 3h12a3 3 0 1 0-3-3v12a3 3 0 1 0 3-3H6a3 3 0 1 0 3 3z'/>" } },
            { "command.circle.fill",
                { "<circle cx='12' cy='12' r='10.5' fill='#000' stroke='none'/>",
                    "<path transform='translate(6.2 6.2) scale(0.48)' stroke-width='3.6' "
                    "d='M9 9V6a3 3 0 1 0-3 3h12a3 3 0 1 0-3-3v12a3 3 0 1 0 3-3H6a3 3 0 1 0 3 3z'/>" } },
            { "arrow.turn.down.right", { "<path d='M5 4v8a3 3 0 0 0 3 3h12M16 11l4 4-4 4'/>" } },
            { "arrow.up.and.down.and.arrow.left.and.right",
                { "<path d='M12 3v18M3 12h18M9 6l3-3 3 3M9 18l3 3 3-3M6 9l-3 3 3 3M18 9l3 3-3 3'/>" } },
            { "hand.draw.fill",
                { "<path fill='#000' d='M9 21.5c-2.5-1.5-5-5-5-8v-2a1.5 1.5 0 0 1 3 0V13V5a1.5 1.5 0 0 1 3 0v6V3.5a1.5 "
                  "1.5 0 0 1 3 0V11V5a1.5 1.5 0 0 1 3 0v6.5V8a1.5 1.5 0 0 1 3 0v6c0 4-2.5 7.5-6 7.5z' "
                  "stroke-width='1'/>" } },
            { "text.bubble.fill",
                { "<path fill='#000' stroke='none' d='M5 3h14a3 3 0 0 1 3 3v9a3 3 0 0 1-3 3h-7l-5.5 4v-4H5a3 3 0 0 "
                  "1-3-3V6a3 3 0 0 1 3-3z'/>",
                    "<path d='M7 8.5h10M7 12.5h6.5'/>" } },
            { "wand.and.stars", { "<path d='M3.5 20.5L14 10M12 8l4 4'/>" } },
            { "arrow.branch", { "<path d='M7 3v18M7 15c0-5 4-7 11-7M15 5l3 3-3 3'/>" } },
            { "doc.plaintext", { "<path d='M6 2.5h8l5 5V21.5H6z'/><path d='M9.5 11h6M9.5 14.5h6M9.5 18h4'/>" } },
            { "checklist", { "<path d='M3 6l2 2 3.5-4M3 15l2 2 3.5-4M12 6.5h9M12 15.5h9'/>" } },
            { "book",
                { "<path d='M12 6c-2-2-5-2.5-9-2v15c4-.5 7 0 9 2 2-2 5-2.5 9-2V4c-4-.5-7 0-9 2z'/><path d='M12 "
                  "6v15'/>" } },
            { "lightbulb",
                { "<path d='M9 18h6M10 21h4M12 2.5a6 6 0 0 0-3.5 10.9c.6.5 1 1.2 1 2.1h5c0-.9.4-1.6 1-2.1A6 6 0 0 0 12 "
                  "2.5z'/>" } },
            { "star", { "<path d='M12 3l2.7 5.6 6.1.9-4.4 4.3 1 6.1L12 17l-5.4 2.9 1-6.1-4.4-4.3 6.1-.9z'/>" } },
            { "xmark", { "<path d='M6 6l12 12M18 6L6 18'/>" } },
        };
        // Open the drawings' SVG documents once; the sparkle symbols are built from star shapes.
        const auto svg = [](const QByteArray &body) {
            // Wraps body markup in a 24 by 24 document whose defaults are black, unfilled, 2-unit
            // round strokes; elements that need solid shapes override fill or stroke.
            return QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='#000' "
                              "stroke-width='2' stroke-linecap='round' stroke-linejoin='round'>")
                + body + QByteArray("</svg>");
        };
        QHash<QString, QByteArray> out;
        for (auto it = d.cbegin(); it != d.cend(); ++it) {
            out.insert(it.key(), svg(it.value().body));
            // Cut markup gets its own document under the name plus "#cut", which coverage looks up
            // and isKnown hides.
            if (it.value().cut)
                out.insert(it.key() + QStringLiteral("#cut"), svg(it.value().cut));
        }
        out.insert(QStringLiteral("sparkles"),
            svg(sparklePath(9.5, 13.5, 8) + sparklePath(18.5, 5, 3.5) + sparklePath(19, 18.5, 2.5)));
        out.insert(QStringLiteral("sparkle"), svg(sparklePath(12, 12, 10.5)));
        // Strips the closing "</svg>", six characters, so stars can be appended to the stored wand
        // before the document is closed again.
        out[QStringLiteral("wand.and.stars")].chop(6);
        out[QStringLiteral("wand.and.stars")]
            += sparklePath(18, 4.5, 3) + sparklePath(20, 13.5, 2) + sparklePath(9.5, 4, 2) + QByteArray("</svg>");
        return out;
    }();
    return table;
}

// The symbol's coverage at a pixel size: opaque where the symbol is drawn, clear elsewhere.
QImage coverage(const QString &name, int pixels)
{
    // Keyed by name and pixel size, e.g. "trash@18", so each size is rendered once.
    static QHash<QString, QImage> cache;
    const QString key = name + QLatin1Char('@') + QString::number(pixels);
    if (const auto it = cache.constFind(key); it != cache.cend())
        return *it;
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // Starts fully transparent, so only what the SVG draws becomes coverage.
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer body(drawings().value(name));
        // The SVG's 24-unit box is stretched over the whole image.
        body.render(&p, QRectF(0, 0, pixels, pixels));
        const auto cut = drawings().constFind(name + QStringLiteral("#cut"));
        if (cut != drawings().cend()) {
            // DestinationOut clears the destination wherever the cut paints, so the cut's strokes
            // become holes in the solid body.
            p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            QSvgRenderer lines(*cut);
            lines.render(&p, QRectF(0, 0, pixels, pixels));
        }
    }
    // Past 1024 entries, the whole cache is dropped at once rather than evicting single masks.
    if (cache.size() > 1024)
        cache.clear();
    cache.insert(key, image);
    return image;
}

} // namespace

namespace PanelSymbols {

bool isKnown(const QString &symbolName)
{
    // Names with "#" are cut entries and never count as symbols of their own.
    return drawings().contains(symbolName) && !symbolName.contains(QLatin1Char('#'));
}

void paint(QPainter &painter, const QString &symbolName, const QRectF &box, const QBrush &brush)
{
    const double side = std::min(box.width(), box.height());
    // The negated test also returns for NaN sizes, which compare false with everything, besides
    // zero and negative ones.
    if (!(side > 0))
        return;
    // The symbol is drawn square and centred in the box; e.g. a 20 by 12 box gives a 12-pixel
    // square inset 4 from the left and right.
    const QRectF square(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    if (!isKnown(symbolName)) {
        // Only brush.color() is passed on, so a gradient's stops do not reach the fallback.
        SymbolPainter::paint(painter, symbolName, square, brush.color());
        return;
    }
    // The horizontal scale of the device transform, at least 1, gives device pixels per unit; e.g.
    // a 9-unit box on a 2x device rasterises at 18 pixels. The size is then clamped to 1 through
    // 1024.
    const double scale = std::max(1.0, std::abs(painter.deviceTransform().m11()));
    const int pixels = std::clamp(int(std::ceil(side * scale)), 1, 1024);
    // The cached QImage is implicitly shared, so painting on it detaches a copy and leaves the
    // cached mask untouched.
    QImage tinted = coverage(symbolName, pixels);
    {
        QPainter p(&tinted);
        // SourceIn keeps the mask's alpha and takes the colour from the brush, so the brush shows
        // only where the symbol is drawn.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // A gradient brush is given in the box's coordinates; map it onto the picture.
        p.scale(pixels / side, pixels / side);
        // With the scale and this translation, the square maps exactly onto the image; e.g. a
        // square at (10, 20) with side 9 and 18 pixels sends (10, 20) to (0, 0) and (19, 29) to
        // (18, 18).
        p.translate(-square.topLeft());
        p.fillRect(square, brush);
    }
    painter.save();
    // The mask was rounded up to whole pixels, so drawing it into the square can scale it
    // slightly; smooth filtering keeps its edges soft when that happens.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(square, tinted);
    painter.restore();
}

QIcon icon(const QString &symbolName, const QColor &color, int size)
{
    QIcon result;
    for (const int scale : { 1, 2 }) {
        QPixmap pixmap(size * scale, size * scale);
        // At ratio 2 the painter's device transform doubles, so paint rasterises the mask at twice
        // the size and the icon gets a sharp pixmap for high-density screens.
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint(p, symbolName, QRectF(0, 0, size, size), color);
        // The painter has to finish before the pixmap is added to the icon.
        p.end();
        result.addPixmap(pixmap);
    }
    return result;
}

} // namespace PanelSymbols
