/*
 * Draws named symbols from a built-in table of SVG fragments. Each fragment is wrapped into a 24
 * by 24 SVG document, rendered into an alpha mask once per pixel size and cached, then tinted with
 * the requested colour when painted. paint hands names that are not in the table to PanelSymbols,
 * so callers may pass any symbol name. icon builds a 1x and a 2x pixmap through paint.
 */
#include "ai/views/AISymbols.h"

#include "panels/PanelSymbols.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace {

// A drawing in a 24 x 24 box: `body` is drawn, then `cut` is erased from it (the ".fill"
// symbols with lines cut out of a solid shape). SVG elements; unfilled lines by default.
struct Drawing
{
    const char *body;
    // Null means nothing is erased; only drawings with a cut get the second, erasing render pass.
    const char *cut = nullptr;
};

const QHash<QString, Drawing> &drawings()
{
    // Built on first use and kept for the whole run; its keys are the names isKnown and paint look
    // up.
    static const QHash<QString, Drawing> table {
        { QStringLiteral("bubble.left"),
            { "<path d='M5 3.5h14a2.5 2.5 0 0 1 2.5 2.5v8.5a2.5 2.5 0 0 1-2.5 2.5h-8.5l-4.5 3.5V17H5a2.5 2.5 0 0 "
              "1-2.5-2.5V6A2.5 2.5 0 0 1 5 3.5z'/>" } },
        { QStringLiteral("apple.logo"),
            { "<path fill='#000' stroke='none' d='M12 8.2c-1.3-1-2.6-1.4-3.9-1.2-2.6.4-4.3 2.9-4.1 6.1.2 3.6 2.4 "
              "7.4 4.6 8.2 1.1.4 2.2-.3 3.4-.3s2.3.7 3.4.3c2.2-.8 4.4-4.6 4.6-8.2.2-3.2-1.5-5.7-4.1-6.1-1.3-.2-2.6.2"
              "-3.9 1.2z'/><path fill='#000' stroke='none' d='M12.3 6.6c-.2-2 1-3.8 3.2-4.3.2 2-1 3.8-3.2 4.3z'/>" } },
        { QStringLiteral("c.circle.fill"),
            { "<circle cx='12' cy='12' r='10.5' fill='#000' stroke='none'/>",
                "<path stroke-width='2.4' d='M15.2 8.9a4.4 4.4 0 1 0 0 6.2'/>" } },
        { QStringLiteral("circle.hexagongrid.fill"),
            { "<circle cx='12' cy='12' r='10.5' fill='#000' stroke='none'/>",
                "<g fill='#000' stroke='none'><circle cx='12' cy='12' r='1.7'/><circle cx='16.4' cy='12' "
                "r='1.7'/><circle cx='7.6' cy='12' r='1.7'/><circle cx='14.2' cy='8.2' r='1.7'/><circle cx='9.8' "
                "cy='8.2' r='1.7'/><circle cx='14.2' cy='15.8' r='1.7'/><circle cx='9.8' cy='15.8' r='1.7'/></g>" } },
        { QStringLiteral("exclamationmark.triangle.fill"),
            { "<path fill='#000' stroke-width='2.5' d='M10.3 4.2a2 2 0 0 1 3.4 0l7.6 13.2a2 2 0 0 1-1.7 3H4.4a2 2 "
              "0 0 1-1.7-3z'/>",
                "<path stroke-width='2.3' d='M12 8.8v5'/><circle cx='12' cy='17' r='1.3' fill='#000' "
                "stroke='none'/>" } },
        { QStringLiteral("stop.circle.fill"),
            { "<circle cx='12' cy='12' r='10.5' fill='#000' stroke='none'/>",
                "<rect x='8.3' y='8.3' width='7.4' height='7.4' rx='1.4' fill='#000' stroke='none'/>" } },
        { QStringLiteral("arrow.up.circle.fill"),
            { "<circle cx='12' cy='12' r='10.5' fill='#000' stroke='none'/>",
                "<path stroke-width='2.3' d='M12 17V7.5M7.6 11.6 12 7.2l4.4 4.4'/>" } },
        { QStringLiteral("play.fill"), { "<path fill='#000' stroke-width='1.5' d='M7 4.5v15l12.5-7.5z'/>" } },
        { QStringLiteral("briefcase.fill"),
            { "<path d='M9 7V5.2a1.7 1.7 0 0 1 1.7-1.7h2.6A1.7 1.7 0 0 1 15 5.2V7'/><rect x='2.5' y='7' "
              "width='19' height='13.5' rx='2.5' fill='#000' stroke='none'/>",
                "<path stroke-width='1.6' d='M2.5 13h19'/>" } },
        { QStringLiteral("book.fill"),
            { "<path fill='#000' stroke-width='1.5' d='M12 6c-2-2-5-2.5-9-2v15c4-.5 7 0 9 2 2-2 5-2.5 9-2V4c-4-.5-7 "
              "0-9 2z'/>",
                "<path stroke-width='1.4' d='M12 6.5v14'/>" } },
        { QStringLiteral("questionmark.circle"),
            { "<circle cx='12' cy='12' r='9.5'/><path d='M9.4 9.4a2.7 2.7 0 1 1 3.8 2.5c-.8.4-1.2 1-1.2 1.8v.4'/>"
              "<circle cx='12' cy='17.2' r='1.2' fill='#000' stroke='none'/>" } },
        // Bolder than the panels' chevron: it is shown at 8 pixels.
        { QStringLiteral("chevron.down"), { "<path stroke-width='3.4' d='M4.5 8.5l7.5 7.5 7.5-7.5'/>" } },
        { QStringLiteral("arrow.left.arrow.right"), { "<path d='M4 8h15M15 4l4 4-4 4M20 16H5M9 12l-4 4 4 4'/>" } },
    };
    return table;
}

QByteArray svg(const char *elements)
{
    // The wrapper supplies the defaults every fragment relies on: no fill, and a black 2-unit
    // stroke with round caps and joins in a 24 by 24 view box. An element that needs a solid shape
    // sets its own fill and stroke.
    return QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='#000' "
                      "stroke-width='2' stroke-linecap='round' stroke-linejoin='round'>")
        + elements + QByteArray("</svg>");
}

// The symbol's coverage at a pixel size: opaque where the symbol is drawn, clear elsewhere.
// Only the application's thread paints these views, so the cache needs no lock.
QImage coverage(const QString &name, int pixels)
{
    static QHash<QString, QImage> cache;
    // Each name and size gets its own entry, for example "play.fill@16" and "play.fill@32".
    const QString key = name + QLatin1Char('@') + QString::number(pixels);
    if (const auto it = cache.constFind(key); it != cache.cend())
        return *it;
    // paint calls this only for names isKnown accepts, so a drawing is always found here.
    const Drawing &drawing = drawings()[name];
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(svg(drawing.body)).render(&p, QRectF(0, 0, pixels, pixels));
        if (drawing.cut) {
            // DestinationOut clears the body's pixels wherever the cut is opaque, leaving holes
            // through which the background shows.
            p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            QSvgRenderer(svg(drawing.cut)).render(&p, QRectF(0, 0, pixels, pixels));
        }
    }
    // Past 512 entries the cache is emptied all at once, which bounds its memory when many sizes
    // are asked for.
    if (cache.size() > 512)
        cache.clear();
    cache.insert(key, image);
    return image;
}

} // namespace

namespace AISymbols {

bool isKnown(const QString &symbolName)
{
    return drawings().contains(symbolName);
}

void paint(QPainter &painter, const QString &symbolName, const QRectF &box, const QColor &color)
{
    if (!isKnown(symbolName)) {
        PanelSymbols::paint(painter, symbolName, box, color);
        return;
    }
    const double side = std::min(box.width(), box.height());
    // The negated test also rejects a NaN side, along with zero and negative ones.
    if (!(side > 0))
        return;
    const QRectF square(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    // The device transform's horizontal scale gives device pixels per logical unit, never below 1,
    // so the mask matches the screen's density. For example, a 16-unit box at scale 2 renders at
    // 32 pixels, and the clamp keeps any size between 1 and 1024.
    const double scale = std::max(1.0, std::abs(painter.deviceTransform().m11()));
    const int pixels = std::clamp(int(std::ceil(side * scale)), 1, 1024);
    // The image is implicitly shared with the cache, so painting on it detaches a copy and the
    // cached mask stays untinted.
    QImage tinted = coverage(symbolName, pixels);
    {
        QPainter p(&tinted);
        // SourceIn keeps the mask's alpha and replaces its colour, so antialiased edges take the
        // new colour at their partial opacity.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), color);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(square, tinted);
    painter.restore();
}

QIcon icon(const QString &symbolName, const QColor &color, int size)
{
    QIcon result;
    // Each pixmap carries its device pixel ratio, so QIcon can pick the sharper one on
    // high-density screens. paint still works in logical units of size.
    for (const int scale : { 1, 2 }) {
        QPixmap pixmap(size * scale, size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint(p, symbolName, QRectF(0, 0, size, size), color);
        p.end();
        result.addPixmap(pixmap);
    }
    return result;
}

} // namespace AISymbols
