/*
 * Maps symbol names to icons through a fixed table: each name has a bundled SVG in the
 * application's resources and may also have a desktop icon-theme name, which is tried first with
 * the bundled file as its fallback. The compiled-in resource data is registered lazily, once, just
 * before the first bundled icon is made, so looking up a name never depends on setup done
 * elsewhere.
 */
#include "app/AppIcons.h"

#include <QHash>

// Outside any namespace: the resource's registration function lives in the global one.
static void initAppResources()
{
    Q_INIT_RESOURCE(corvanta_app);
}

namespace {

struct IconSource
{
    const char *themeName; // freedesktop icon-theme name, or nullptr
    const char *bundled; // file under :/corvanta/icons
};

const QHash<QString, IconSource> &sources()
{
    // Built on the first call as a function-local static. Only "trash" has a theme name, so it is
    // the only symbol that follows the desktop's icon theme.
    static const QHash<QString, IconSource> table {
        { QStringLiteral("sidebar.leading"), { nullptr, "sidebar-leading.svg" } },
        { QStringLiteral("sidebar.trailing"), { nullptr, "sidebar-trailing.svg" } },
        { QStringLiteral("sparkles"), { nullptr, "sparkles.svg" } },
        { QStringLiteral("bubble.left.and.text.bubble.right"), { nullptr, "chat-bubbles.svg" } },
        { QStringLiteral("circle.fill"), { nullptr, "circle-fill.svg" } },
        { QStringLiteral("arrow.right"), { nullptr, "arrow-right.svg" } },
        { QStringLiteral("trash"), { "edit-delete", "trash.svg" } },
    };
    return table;
}

void loadResources()
{
    // The static's initialiser runs its lambda only once, so the resource is registered on the
    // first bundled icon and never again.
    static const bool loaded = [] {
        initAppResources();
        return true;
    }();
    Q_UNUSED(loaded)
}

QIcon bundled(const char *file)
{
    loadResources();
    return QIcon(QStringLiteral(":/corvanta/icons/") + QLatin1StringView(file));
}

} // namespace

namespace AppIcons {

QIcon symbol(const QString &name)
{
    const auto it = sources().constFind(name);
    // An unknown name gives a null QIcon rather than a guessed file.
    if (it == sources().cend())
        return {};
    const QIcon fallback = bundled(it->bundled);
    // For example, "trash" asks the theme for "edit-delete" and gets trash.svg when the theme has
    // no such icon.
    return it->themeName ? QIcon::fromTheme(QLatin1StringView(it->themeName), fallback) : fallback;
}

QIcon application()
{
    return QIcon::fromTheme(QStringLiteral("app.corvanta.Corvanta"), bundled("corvanta.svg"));
}

} // namespace AppIcons
