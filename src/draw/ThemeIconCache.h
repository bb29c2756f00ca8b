#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

// Desktop theme icons as tinted pictures, kept per theme name, pixel size and colour. Icons are
// loaded only on the application's thread (the icon theme machinery is not thread-safe); a cache
// that was filled there beforehand can then be read from any thread.
class ThemeIconCache
{
public:
    // Whether a miss loads the icon from the desktop theme (on the application's thread only) or
    // gives nothing, so painting from a prepared cache never depends on the thread or the timing.
    explicit ThemeIconCache(bool loadsOnDemand);

    // Loads the icons of themeNames at each pixel size, when called on the application's thread.
    void preload(const QStringList &themeNames, const QList<int> &pixelSizes);

    // The icon tinted with color; a null image when the theme has none or it was not loaded.
    QImage tinted(const QString &themeName, int pixels, const QColor &color);

    // Whether the calling thread is the application's, the only one that may load icons.
    static bool onApplicationThread();

private:
    QImage untinted(const QString &themeName, int pixels); // with m_mutex held

    const bool m_loadsOnDemand;
    QMutex m_mutex;
    QHash<QString, QImage> m_untinted; // "name/pixels"; null where the theme has none
    QHash<QString, QImage> m_tinted; // "name/pixels/rgba"; cleared when it grows large
};
