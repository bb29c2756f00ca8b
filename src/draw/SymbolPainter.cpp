/*
 * Paints a named symbol in one colour. When theme icons are on and the name maps to a freedesktop
 * icon, it draws a tinted theme icon sized to the device's pixels; otherwise it uses this thread's
 * glyph cache, then the bundled vector drawing. A thread with an active ThemeIconScope takes theme
 * icons only from that scope's cache. Without a scope, only the application's thread gets them,
 * from a process-wide cache that loads on demand. prepareThemeIcons builds a non-loading cache for
 * scopes, and nested scopes each save and restore the thread's previous state.
 */
#include "draw/SymbolPainter.h"

#include "draw/SymbolGlyphCache.h"
#include "draw/ThemeIconCache.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include <atomic>
#include <cmath>

namespace SymbolPainter {

namespace {

// Both prepareThemeIcons and paint clamp sizes to 1..512, so a preloaded size and a requested size
// match after clamping; a 600-pixel request becomes 512.
constexpr int kMaxIconPixels = 512;

// Atomic because any painting thread reads it while another thread may set it.
std::atomic_bool g_themeIcons = true;

const QHash<QString, QString> &themeNames()
{
    // A function-local static, so it is built once and safely on first use from any thread; keys
    // are symbol names and values are freedesktop names.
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

// The icons painted on the application's thread, loaded as they are first needed.
ThemeIconCache &applicationIcons()
{
    // Loads on demand, though ThemeIconCache only loads on the application's thread.
    static ThemeIconCache cache(true);
    return cache;
}

// The icons of the innermost ThemeIconScope on this thread.
thread_local bool t_scopeActive = false;
// The flag is kept apart from the pointer so that a scope holding a null cache still bypasses the
// application cache and yields bundled drawings.
thread_local ThemeIconCache *t_scopeIcons = nullptr;

// The tinted theme icon to paint on this thread, or a null image for the bundled drawing.
QImage tintedThemeIcon(const QString &themeName, int pixels, const QColor &color)
{
    // An active scope wins even on the application's thread.
    if (t_scopeActive)
        return t_scopeIcons ? t_scopeIcons->tinted(themeName, pixels, color) : QImage();
    if (!ThemeIconCache::onApplicationThread())
        return {};
    return applicationIcons().tinted(themeName, pixels, color);
}

// One per painting thread: the pictures are small and shared by every topic drawn there.
SymbolGlyphCache &glyphCache()
{
    // Being thread_local, it needs no locking.
    thread_local SymbolGlyphCache cache;
    return cache;
}

} // namespace

QString freedesktopName(const QString &symbolName)
{
    // An unknown name gives a default-constructed, empty QString.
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

std::shared_ptr<ThemeIconCache> prepareThemeIcons(const QList<int> &pixelSizes)
{
    // A non-loading cache gives null images on a miss, so painting under a scope never loads an
    // icon.
    auto icons = std::make_shared<ThemeIconCache>(false);
    if (g_themeIcons) {
        QStringList names = themeNames().values();
        names.sort();
        QList<int> sizes;
        for (int pixels : pixelSizes)
            sizes.append(std::clamp(pixels, 1, kMaxIconPixels));
        // preload does nothing off the application's thread, which leaves the returned cache
        // empty.
        icons->preload(names, sizes);
    }
    return icons;
}

ThemeIconScope::ThemeIconScope(std::shared_ptr<ThemeIconCache> icons)
    : m_icons(std::move(icons))
    , m_previous(t_scopeIcons)
    , m_previousActive(t_scopeActive)
{
    t_scopeActive = true;
    // The raw pointer stays valid because m_icons keeps the cache alive for the scope's lifetime.
    t_scopeIcons = m_icons.get();
}

ThemeIconScope::~ThemeIconScope()
{
    // Scopes on one thread must end in reverse order of creation for this restore to be right.
    t_scopeActive = m_previousActive;
    t_scopeIcons = m_previous;
}

void paint(QPainter &painter, const QString &symbolName, const QRectF &box, const QColor &color, bool bold)
{
    const double side = std::min(box.width(), box.height());
    // The negated test also rejects NaN, not just zero or negative sides.
    if (!(side > 0))
        return;
    // Box 40x20 at the origin gives side 20 and the square (10, 0) 20x20.
    const QRectF square(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    if (g_themeIcons) {
        const QString themeName = freedesktopName(symbolName);
        if (!themeName.isEmpty()) {
            // A mirrored transform has negative m11, hence abs. Side 16 at scale 2 asks for 32
            // pixels; side 16.2 at scale 1.5 gives ceil(24.3) = 25.
            const double deviceScale = std::abs(painter.deviceTransform().m11());
            const int pixels = std::clamp(int(std::ceil(side * deviceScale)), 1, kMaxIconPixels);
            const QImage image = tintedThemeIcon(themeName, pixels, color);
            if (!image.isNull()) {
                // save and restore keep the render hint from reaching the caller's painter.
                painter.save();
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(square, image);
                painter.restore();
                return;
            }
        }
    }
    // The glyph cache returns false when it cannot paint the symbol, and then the vector drawing
    // is painted directly.
    if (!glyphCache().paint(painter, symbolName, square, color, bold))
        SymbolGlyphCache::paintVector(painter, symbolName, square, color, bold);
}

} // namespace SymbolPainter
