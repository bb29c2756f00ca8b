/*
 * Writes an icon theme under root: an index.theme with one scalable 64x64 actions directory and
 * three identical PNG icons. It then points Qt's theme search paths at root and selects that
 * theme. removeTestIconTheme only clears the theme name and leaves the files and search paths in
 * place.
 */
#include "TestIconTheme.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>

bool installTestIconTheme(const QString &root)
{
    const QString theme = QDir(root).filePath(QStringLiteral("corvanta-test"));
    if (!QDir().mkpath(theme + QStringLiteral("/64x64/actions")))
        return false;
    QFile index(theme + QStringLiteral("/index.theme"));
    if (!index.open(QIODevice::WriteOnly))
        return false;
    // Scalable, with sizes 1 to 512, so the one 64-pixel file answers any requested size in that
    // range.
    index.write("[Icon Theme]\nName=Corvanta test\nDirectories=64x64/actions\n\n"
                "[64x64/actions]\nSize=64\nMinSize=1\nMaxSize=512\nType=Scalable\n");
    index.close();
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    for (int y = 8; y < 56; ++y)
        for (int x = 8; x < 56; ++x)
            icon.setPixel(x, y, qRgba(0, 0, 0, (x + y) % 3 ? 255 : 80));
    for (const char *name : { "emblem-ok-symbolic", "insert-link-symbolic", "starred-symbolic" }) {
        if (!icon.save(theme + QStringLiteral("/64x64/actions/") + QLatin1String(name) + QStringLiteral(".png")))
            return false;
    }
    QIcon::setThemeSearchPaths({ root });
    QIcon::setThemeName(QStringLiteral("corvanta-test"));
    return true;
}

void removeTestIconTheme()
{
    QIcon::setThemeName(QString());
}
