/*
 * Paints a named symbol in one colour into a square. When theme icons are enabled and the name
 * maps to a freedesktop icon the theme provides, it draws a tinted, cached bitmap of that icon.
 * Otherwise it uses the per-thread glyph cache, or the vector drawing when that cache does not
 * paint. The switch is one flag shared by every caller, and the name table is built once on first
 * use.
 */
#include "SymbolPainter.h"

#include "SymbolGlyphCache.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace SymbolPainter {

namespace {

bool g_themeIcons = true;

const QHash<QString, QString> &themeNames()
{
    static const QHash<QString, QString> names {
        { QStringLiteral("plus"), QStringLiteral("list-add-symbolic") },
        { QStringLiteral("chevron.right"), QStringLiteral("go-next-symbolic") },
        { QStringLiteral("chevron.down"), QStringLiteral("go-down-symbolic") },
        { QStringLiteral("link"), QStringLiteral("insert-link-symbolic") },
        { QStringLiteral("note.text"), QStringLiteral("text-x-generic-symbolic") },
        { QStringLiteral("photo"), QStringLiteral("image-x-generic-symbolic") },
        { QStringLiteral("checkmark"), QStringLiteral("object-select-symbolic") },
        { QStringLiteral("checkmark.circle.fill"), QStringLiteral("emblem-ok-symbolic") },
        { QStringLiteral("xmark.octagon.fill"), QStringLiteral("process-stop-symbolic") },
        { QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("view-refresh-symbolic") },
        { QStringLiteral("star"), QStringLiteral("non-starred-symbolic") },
        { QStringLiteral("star.fill"), QStringLiteral("starred-symbolic") },
        { QStringLiteral("heart.fill"), QStringLiteral("emblem-favorite-symbolic") },
        { QStringLiteral("flag"), QStringLiteral("flag-symbolic") },
        { QStringLiteral("lightbulb"), QStringLiteral("dialog-information-symbolic") },
    };
    return names;
}

// Tinted theme icons, kept per name, pixel size and colour so a redraw renders none.
QImage tintedThemeIcon(const QString &themeName, int pixels, const QColor &color)
{
    static QHash<QString, QImage> cache;
    // The key holds the name, the pixel size and the colour's ARGB in hex, so each tint and size
    // is rendered once.
    const QString key
        = themeName + QLatin1Char('/') + QString::number(pixels) + QLatin1Char('/') + QString::number(color.rgba(), 16);
    const auto it = cache.constFind(key);
    if (it != cache.cend())
        return *it;
    // Stays null when the theme lacks the icon, and that null result is cached too, so a missing
    // icon is not looked up again on every redraw.
    QImage image;
    const QIcon icon = QIcon::fromTheme(themeName);
    if (!icon.isNull()) {
        image = icon.pixmap(pixels, pixels).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (!image.isNull()) {
            QPainter p(&image);
            // SourceIn keeps the icon's alpha and replaces every colour with color, making the
            // icon one flat tint.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(image.rect(), color);
        }
    }
    // Past 2048 entries the whole cache is dropped rather than trimmed, which bounds its memory.
    if (cache.size() > 2048)
        cache.clear();
    cache.insert(key, image);
    return image;
}

// One per painting thread: the pictures are small and shared by every topic drawn there.
SymbolGlyphCache &glyphCache()
{
    thread_local SymbolGlyphCache cache;
    return cache;
}

} // namespace

QString freedesktopName(const QString &symbolName)
{
    return themeNames().value(symbolName);
}

void setThemeIconsEnabled(bool enabled)
{
    g_themeIcons = enabled;
}

bool themeIconsEnabled()
{
    return g_themeIcons;
}

void paint(QPainter &painter, const QString &symbolName, const QRectF &box, const QColor &color, bool bold)
{
    const double side = std::min(box.width(), box.height());
    // The negated test also rejects a NaN side, not only zero and negative ones.
    if (!(side > 0))
        return;
    const QRectF square(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    if (g_themeIcons) {
        const QString themeName = freedesktopName(symbolName);
        if (!themeName.isEmpty()) {
            // The bitmap is made at the device's horizontal scale: a 16-point box at scale 2 asks
            // for 32 pixels, kept between 1 and 512.
            const double deviceScale = std::abs(painter.deviceTransform().m11());
            const int pixels = std::clamp(int(std::ceil(side * deviceScale)), 1, 512);
            const QImage image = tintedThemeIcon(themeName, pixels, color);
            // A null image, from a theme without the icon, falls through to the bundled drawings.
            if (!image.isNull()) {
                painter.save();
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(square, image);
                painter.restore();
                return;
            }
        }
    }
    if (!glyphCache().paint(painter, symbolName, square, color, bold))
        SymbolGlyphCache::paintVector(painter, symbolName, square, color, bold);
}

} // namespace SymbolPainter
