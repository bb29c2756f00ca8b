/*
 * Maps symbol names to icons. A fixed table gives each known name an optional icon-theme name and
 * a colour for the bundled drawing. symbol() prefers the desktop theme's icon and falls back to
 * the drawing; a name missing from the table gives a null icon. application() registers the
 * bundled resources once, on its first call, before loading the application icon from them.
 */
#include "widgets/AppIcons.h"

#include "widgets/SymbolIcon.h"

#include <QColor>
#include <QHash>

// Outside any namespace: the resource's registration function lives in the global one.
static void initAppResources()
{
    Q_INIT_RESOURCE(corvanta_widgets);
}

namespace {

struct IconSource
{
    const char *themeName; // freedesktop icon-theme name, or nullptr
    QRgb color; // of the bundled drawing
};

constexpr QRgb grey = 0xFF6B7280;
constexpr QRgb purple = 0xFF9B51E0;

const QHash<QString, IconSource> &sources()
{
    // The table is built on first use and then shared; only "trash" has an icon-theme name, so
    // every other entry always uses the drawing.
    static const QHash<QString, IconSource> table {
        { QStringLiteral("sidebar.leading"), { nullptr, grey } },
        { QStringLiteral("sidebar.trailing"), { nullptr, grey } },
        { QStringLiteral("sparkles"), { nullptr, purple } },
        { QStringLiteral("bubble.left.and.text.bubble.right"), { nullptr, grey } },
        { QStringLiteral("circle.fill"), { nullptr, grey } },
        { QStringLiteral("arrow.right"), { nullptr, grey } },
        { QStringLiteral("trash"), { "edit-delete", grey } },
    };
    return table;
}

} // namespace

namespace AppIcons {

QIcon symbol(const QString &name)
{
    const auto it = sources().constFind(name);
    // An unknown name returns a null QIcon, not a drawing.
    if (it == sources().cend())
        return {};
    const QIcon fallback = SymbolIcon::icon(name, QColor::fromRgba(it->color), 0);
    // QIcon::fromTheme returns the fallback when the desktop theme has no icon of that name.
    return it->themeName ? QIcon::fromTheme(QLatin1StringView(it->themeName), fallback) : fallback;
}

QIcon application()
{
    // The function-local static runs the resource registration only once, on the first call, and
    // before the bundled path is used.
    static const bool loaded = [] {
        initAppResources();
        return true;
    }();
    Q_UNUSED(loaded)
    return QIcon::fromTheme(
        QStringLiteral("app.corvanta.Corvanta"), QIcon(QStringLiteral(":/corvanta/icons/corvanta.svg")));
}

} // namespace AppIcons
